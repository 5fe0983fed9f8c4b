// The category list through the scenario runner: a tap on the bar, a click on a list button
// as the runner's click-ui issues it, and the flight starting in the next frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/scenario/editions.hpp"

namespace {

std::vector<nlohmann::json> aja(const std::string& tiedosto) {
  std::ifstream in(std::string(MAASTO_CONTENT_DIR) + "/../tests/status_menu/scenarios/" + tiedosto);
  EXPECT_TRUE(in.good()) << tiedosto;
  std::ostringstream ss;
  ss << in.rdbuf();
  scenario::ScriptOutput r = scenario::runEditionScript(ss.str());
  EXPECT_TRUE(r.ok) << r.error;
  return r.dumps;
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
