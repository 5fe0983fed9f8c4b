#include "tests/view/run_scenario.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "shell/scenario/runner.hpp"

namespace viewtest {

std::vector<nlohmann::json> ajaSkenaario(const std::string& script) {
  registerAppComponents();
  auto parsed = scenario::parseScript(script);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  std::ostringstream out;
  scenario::RunOptions opts;
  opts.buildScene = [](engine::Scene& s, const std::string& tag, std::string* err) {
    return buildEditionScene(s, tag, err);
  };
  scenario::Runner r(opts, out);
  EXPECT_TRUE(r.run(parsed.commands)) << r.error();
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) lines.push_back(nlohmann::json::parse(l));
  return lines;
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
