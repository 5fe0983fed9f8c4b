/*
 * Runs scenario scripts against the app's edition scenes: the text is parsed, a Runner executes
 * the commands and writes to a string stream, and that output is read back as JSON dumps.
 */
#include "shell/scenario/editions.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/ui/ui_system.hpp"

namespace scenario {

RunOptions editionRunOptions() {
  // Component types are registered before the options are handed out, ahead of any scene built
  // through them.
  engine::registerUiComponents();
  registerAppComponents();
  RunOptions opts;
  opts.buildScene = [](engine::Scene& scene, const std::string& tag, std::string* error) {
    return buildEditionScene(scene, tag, error);
  };
  opts.buildStartScene = [](engine::Scene& scene, std::string* error) { return buildStartScene(scene, error); };
  return opts;
}

ScriptOutput runEditionScript(const std::string& script, RunOptions opts) {
  ScriptOutput r;
  // A script that does not parse returns its error here, and none of its commands run.
  ParseResult parsed = parseScript(script);
  if (!parsed.ok()) {
    r.error = parsed.error;
    return r;
  }
  std::ostringstream out;
  Runner runner(std::move(opts), out);
  r.ok = runner.run(parsed.commands);
  r.error = runner.error();
  std::istringstream in(out.str());
  // The runner's output holds one JSON document per line; blank lines are skipped.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) r.dumps.push_back(nlohmann::json::parse(line));
  return r;
}

ScriptOutput runEditionScriptFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    ScriptOutput r;
    r.error = "cannot read " + path;
    return r;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  RunOptions o = editionRunOptions();
  // Taken from the script's own folder: "runs/a.txt" gives "runs", and a bare file name gives an
  // empty string.
  o.baseDir = std::filesystem::path(path).parent_path().string();
  return runEditionScript(ss.str(), std::move(o));
}

}  // namespace scenario
