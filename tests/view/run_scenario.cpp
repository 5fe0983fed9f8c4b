/*
 * Bridges the view tests to the scenario runner: it loads a script, runs it and picks numbers out
 * of the dump lines.
 */
#include "tests/view/run_scenario.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/scenario/editions.hpp"

namespace viewtest {

std::vector<nlohmann::json> ajaSkenaario(const std::string& script) {
  scenario::ScriptOutput r = scenario::runEditionScript(script);
  // Failures are recorded without stopping, since ASSERT cannot be used in a function that returns
  // a value. Callers therefore check the number of lines before indexing them.
  EXPECT_TRUE(r.ok) << r.error;
  return r.dumps;
}

std::string skenaarioTiedosto(const std::string& nimi) {
  std::ifstream in(std::string(MAASTO_CONTENT_DIR) + "/../tests/view/scenarios/" + nimi);
  EXPECT_TRUE(in.good()) << nimi;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::array<float, 3> v3(const nlohmann::json& line, const std::string& name) {
  const auto& v = line.at("values").at(name);
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float f(const nlohmann::json& line, const std::string& name) { return line.at("values").at(name).get<float>(); }

}  // namespace viewtest
