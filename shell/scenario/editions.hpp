// scenario/editions: the runner set up for the application's edition scenes, as the
// maasto-scenario program, the render tests and the scenario tests all use it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/scenario/runner.hpp"

namespace scenario {

// Registers the application's behaviours and the retained-UI types (once) and returns
// options whose scene builder makes the edition scenes.
RunOptions editionRunOptions();

struct ScriptOutput {
  bool ok = false;
  std::string error;                // the parse or run error, naming the line
  std::vector<nlohmann::json> dumps;  // one parsed object per dump line
};

// Parses and runs a whole script on the edition scenes.
ScriptOutput runEditionScript(const std::string& script, RunOptions opts = editionRunOptions());
// The same for a script file; the files it names are found beside it.
ScriptOutput runEditionScriptFile(const std::string& path);

}  // namespace scenario
