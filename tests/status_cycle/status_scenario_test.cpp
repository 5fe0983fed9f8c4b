// The status cycle against a misbehaving server, through the scenario runner and its loopback
// server: a failed slot keeps what it showed, fewer records hide what they no longer fill, a
// dropped record leaves nothing behind, a bad time costs its own record only, the geopark's
// copy survives pages that are not hotspot files, and server periods have a floor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "shell/scenario/editions.hpp"

namespace {

const std::string kKansio = std::string(MAASTO_CONTENT_DIR) + "/../tests/status_cycle/scenarios";

std::vector<nlohmann::json> aja(const std::string& tiedosto) {
  scenario::ScriptOutput r = scenario::runEditionScriptFile(kKansio + "/" + tiedosto);
  EXPECT_TRUE(r.ok) << r.error;
  std::vector<nlohmann::json> arvot;
  for (const auto& d : r.dumps) arvot.push_back(d["values"]);
  return arvot;
}

TEST(StatusScenario, SelkoSlotFailuresFewerRecordsAndBadRecords) {
  engine::LogCapture log(true);
  const auto d = aja("selko_status_faults.txt");
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0]["Hotspotit.hotspotmaara"], 28);
  EXPECT_EQ(d[0]["spritekoe25/Spritehiiri.geonimi"], "Webcam 1");
  EXPECT_TRUE(d[0]["setting:hotspottiedosto"].is_null());  // a ski edition never reads a copy back

  // The lift script answers 500: every marker stays as it was, and the app says it is offline.
  EXPECT_EQ(d[1]["Hotspotit.hotspotmaara"], 28);
  EXPECT_EQ(d[1]["Hotspotit.sovellusOnline"], false);
  EXPECT_EQ(d[1]["spritekoe7/Spritehiiri.geonimi"], "Pohjoinen 7");
  EXPECT_EQ(d[1]["spritekoe25/Spritehiiri.geonimi"], "Webcam 1");
  EXPECT_EQ(d[1]["spritekoe27.renderer"], true);
  EXPECT_EQ(d[1]["hissiviiva7.renderer"], true);

  // Two lifts instead of seven: everything after them moves down five markers; the five
  // markers at the end and the lines of the lifts gone are hidden, and "Webcam 1" shows once.
  EXPECT_EQ(d[2]["Hotspotit.hotspotmaara"], 23);
  EXPECT_EQ(d[2]["Hotspotit.sovellusOnline"], true);
  EXPECT_EQ(d[2]["spritekoe20/Spritehiiri.geonimi"], "Webcam 1");
  EXPECT_EQ(d[2]["spritekoe22.renderer"], true);
  for (const char* piilossa : {"spritekoe23.renderer", "spritekoe25.renderer", "spritekoe27.renderer",
                               "spritekoe25.collider", "hissiviiva3.renderer", "hissiviiva7.renderer"})
    EXPECT_EQ(d[2][piilossa], false) << piilossa;
  EXPECT_EQ(d[2]["spritekoe25/Spritehiiri.geonimi"], "");
  EXPECT_EQ(d[2]["spritekoe25/Spritehiiri.maaraindeksi"], 1000);
  EXPECT_EQ(d[2]["hissiviiva2.renderer"], true);

  // Lift 2's opening time "9:3x" costs lift 2 only: lift 3 takes its marker (and its line is
  // draped anew) and the list. A meter dropped for its position leaves no temperature on the
  // webcam that takes its marker, and its wind arrow goes home.
  EXPECT_EQ(d[3]["spritekoe2/Spritehiiri.geonimi"], "Tuolihissi 3");
  EXPECT_EQ(d[3]["Hotspotit.GeoparkLuontoLista"], "1#Lastenhissi 1\n2#Tuolihissi 3\n");
  EXPECT_NE(d[3]["hissiviiva2.points"].back(), d[2]["hissiviiva2.points"].back());
  EXPECT_EQ(d[3]["spritekoe13/Spritehiiri.lampotila"], "-11");
  EXPECT_EQ(d[3]["spritekoe14/Spritehiiri.geonimi"], "Webcam 1");
  EXPECT_EQ(d[3]["spritekoe14/Spritehiiri.lampotila"], "");
  EXPECT_EQ(d[3]["spritekoe14/Spritehiiri.onkoMittari"], false);
  EXPECT_EQ(d[3]["spritekoe14/Spritehiiri.onkoKamera"], true);
  EXPECT_EQ(d[3]["Hotspotit.hotspotmaara"], 17);
  EXPECT_EQ(d[3]["nuoli1.localPosition"], nlohmann::json::parse("[0, 5, 0]"));
  EXPECT_EQ(d[3]["nuoli2.localPosition"], nlohmann::json::parse("[0, 0, 0]"));
  // One line per processing names the record; nothing claims a missing separator.
  EXPECT_EQ(log.count("record *ko_2_hissi in slot 1 skipped: unreadable opening time '9:3x'"), 2u);
  EXPECT_FALSE(log.contains("lacks a separator"));

  // The meters answer noise: they keep what they showed, offline.
  EXPECT_EQ(d[4]["Hotspotit.sovellusOnline"], false);
  EXPECT_EQ(d[4]["Hotspotit.hotspotmaara"], 17);
  EXPECT_EQ(d[4]["spritekoe13/Spritehiiri.lampotila"], "-11");
}

TEST(StatusScenario, GeoparkCopyIsReplacedOnlyByAWholeHotspotFile) {
  const auto d = aja("geopark_hotspot_file.txt");
  ASSERT_EQ(d.size(), 4u);
  const auto& kopio = d[0]["setting:hotspottiedosto"];
  ASSERT_TRUE(kopio.is_string());
  // A maintenance page that says "geopark", then a cut-off file: the stored copy and its
  // date stay, and so do the markers read from it.
  for (int i : {0, 1}) {
    EXPECT_EQ(d[i]["setting:hotspottiedosto"], kopio) << i;
    EXPECT_EQ(d[i]["setting:hotspottiedostopvm"], "01.12.2026") << i;
    EXPECT_EQ(d[i]["Hotspotit.sovellusOnline"], false) << i;
    EXPECT_EQ(d[i]["Hotspotit.hotspotmaara"], 3) << i;
    EXPECT_EQ(d[i]["spritekoe1/Spritehiiri.geonimi"], "Pond trail 1") << i;
  }
  EXPECT_EQ(d[1]["spritekoe3/Spritehiiri.geonimi"], "");
  // The whole file replaces it; a later failure is told as offline and changes nothing else.
  EXPECT_EQ(d[2]["setting:hotspottiedostopvm"], "23.12.2026");
  EXPECT_EQ(d[2]["Hotspotit.sovellusOnline"], true);
  EXPECT_EQ(d[2]["Hotspotit.hotspotmaara"], 241);
  EXPECT_EQ(d[3]["Hotspotit.sovellusOnline"], false);
  EXPECT_EQ(d[3]["Hotspotit.hotspotmaara"], 241);
  EXPECT_EQ(d[3]["spritekoe3/Spritehiiri.geonimi"], "Pajuräme car park");
}

TEST(StatusScenario, ServerPeriodsHaveAFloor) {
  const auto d = aja("geopark_period_floor.txt");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["Muuttujat.palvelinmuuttujatlukuaika"], 10);
  EXPECT_EQ(d[0]["Muuttujat.geoparkhotspotaika"], 10);
  EXPECT_NEAR(d[0]["Hotspotit.hotspotPaivAika"].get<double>(), 10, 0.1);
  // Twelve seconds on, the second read and cycle have been, and the next are 10 s away.
  EXPECT_NEAR(d[1]["Hotspotit.muuttujattiedostonlukuaika"].get<double>(), 20, 0.1);
  EXPECT_NEAR(d[1]["Hotspotit.hotspotPaivAika"].get<double>(), 20, 0.1);
}

}  // namespace
