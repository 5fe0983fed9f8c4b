// Markers through the scenario runner against the sample server: the record fields on each
// marker's behaviour, taps, the crosshair, and what the marker step does on screen.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "shell/scenario/editions.hpp"
#include "tests/marker/sample_data.hpp"

namespace {

std::vector<nlohmann::json> aja(const std::string& skripti) {
  scenario::ScriptOutput r = scenario::runEditionScript(skripti);
  EXPECT_TRUE(r.ok) << r.error;
  return r.dumps;
}

TEST(MarkerScenario, RecordFieldsLiveOnEachMarkersBehaviour) {
  const auto d = aja(
      marker_test::palvelin("Vaaro") + "setting-int kieli 1\nwait 3\n"
      "dump spritekoe1/Spritehiiri.geonimi spritekoe1/Spritehiiri.maaraindeksi spritekoe300/Spritehiiri.maaraindeksi\n");
  ASSERT_EQ(d.size(), 1u);
  const auto& v = d[0]["values"];
  EXPECT_EQ(v["spritekoe1/Spritehiiri.geonimi"], "Lastenhissi 1");
  EXPECT_EQ(v["spritekoe1/Spritehiiri.maaraindeksi"], 1);
  EXPECT_EQ(v["spritekoe300/Spritehiiri.maaraindeksi"], 1000) << "a marker without a record stays unnumbered";
}

}  // namespace

namespace {

TEST(MarkerScenario, AMenuPressClosesTheOpenPopup) {
  const auto d = aja(
      marker_test::palvelin("Vaaro") + "device android 540 960 210\nsetting-int kieli 1\nwait 6\n"
      "set spritekoe1/Spritehiiri.hpinfoteksti \"Lastenhissi 1\"\n"
      "set Spritehiiri.hotspotJolleTekstiEsilla \"spritekoe1\"\n"
      "dump Testi.kotipainikekoordinaatit spritekoe1/Spritehiiri.hpinfoteksti\n"
      "mouse-down 0 105 78\nstep 1\nmouse-up 0\nstep 1\n"
      "dump Testi.painettupainike spritekoe1/Spritehiiri.hpinfoteksti Spritehiiri.hotspotJolleTekstiEsilla\n");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["values"]["Testi.kotipainikekoordinaatit"], nlohmann::json::parse("[60, 837, 90, 90]"));
  EXPECT_EQ(d[0]["values"]["spritekoe1/Spritehiiri.hpinfoteksti"], "Lastenhissi 1");
  EXPECT_EQ(d[1]["values"]["spritekoe1/Spritehiiri.hpinfoteksti"], "");
  EXPECT_EQ(d[1]["values"]["Spritehiiri.hotspotJolleTekstiEsilla"], "");
}

}  // namespace
