// The category list through the scenario runner: a tap on the bar, a click on a list button
// as the runner's click-ui issues it, and the flight starting in the next frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "shell/scenario/runner.hpp"

namespace {

std::vector<nlohmann::json> aja(const std::string& tiedosto) {
  registerAppComponents();
  std::ifstream in(std::string(MAASTO_CONTENT_DIR) + "/../tests/status_menu/scenarios/" + tiedosto);
  EXPECT_TRUE(in.good()) << tiedosto;
  std::ostringstream ss;
  ss << in.rdbuf();
  auto parsed = scenario::parseScript(ss.str());
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  std::ostringstream out;
  scenario::RunOptions opts;
  opts.buildScene = [](engine::Scene& s, const std::string& tag, std::string* err) {
    return buildEditionScene(s, tag, err);
  };
  scenario::Runner r(opts, out);
  EXPECT_TRUE(r.run(parsed.commands)) << r.error();
  std::vector<nlohmann::json> lines;
  std::istringstream rivit(out.str());
  for (std::string l; std::getline(rivit, l);)
    if (!l.empty()) lines.push_back(nlohmann::json::parse(l));
  return lines;
}

TEST(CategoryMenuScenario, GeoparkListTapAndPlaceClickStartTheFlight) {
  const auto d = aja("geopark_list_flight.txt");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["values"]["Testi.valittukategoria"], 1);
  EXPECT_EQ(d[0]["values"]["Testi.kategoriaalku"], 3);
  // The tap lands on the first list row only if the bar sits where the script expects it.
  const auto& r = d[0]["values"]["Testi.Kategoriapainalluskoordinaatit"];
  ASSERT_NEAR(r[0].get<float>(), 216, 1);
  ASSERT_NEAR(r[1].get<float>(), 32.5f, 1);
  EXPECT_EQ(d[1]["values"]["Testi.scrollteksti"], 1);
  EXPECT_EQ(d[1]["values"]["Testi.scrolltekstiMille"], 1);
  EXPECT_EQ(d[1]["values"]["3DCanvas/Canvas.enabled"], true);
  EXPECT_FALSE(d[1]["values"]["Text/UiText.text"].get<std::string>().empty());
  EXPECT_EQ(d[2]["values"]["Testi.buttonajo"], -1);
  EXPECT_TRUE(d[2]["values"]["Testi.buttonajohotspot"].get<std::string>().starts_with("spritekoe"));
  EXPECT_EQ(d[3]["values"]["Testi.malliajo"], 5);
  EXPECT_EQ(d[3]["values"]["Testi.paikannusajoOnOff"], true);
}

}  // namespace
