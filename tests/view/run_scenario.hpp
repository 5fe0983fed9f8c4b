// Runs a scenario script in-process on the real edition scenes and returns its dump lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace viewtest {

// One parsed dump line per element; fails the current test on a script or run error.
std::vector<nlohmann::json> ajaSkenaario(const std::string& script);
// The file under tests/view/scenarios/.
std::string skenaarioTiedosto(const std::string& nimi);
// values[name] of a dump line as a vector.
std::array<float, 3> v3(const nlohmann::json& line, const std::string& name);
float f(const nlohmann::json& line, const std::string& name);

}  // namespace viewtest
