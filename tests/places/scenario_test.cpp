// The place tables and the search in the geopark edition, through the scenario runner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "shell/scenario/editions.hpp"

namespace {

const std::string kKansio = std::string(MAASTO_CONTENT_DIR) + "/../tests/places/scenarios";

std::vector<nlohmann::json> aja(const std::string& tiedosto) {
  std::ifstream in(kKansio + "/" + tiedosto);
  EXPECT_TRUE(in.good()) << tiedosto;
  std::ostringstream ss;
  ss << in.rdbuf();
  scenario::RunOptions o = scenario::editionRunOptions();
  o.baseDir = kKansio;
  scenario::ScriptOutput r = scenario::runEditionScript(ss.str(), o);
  EXPECT_TRUE(r.ok) << r.error;
  std::vector<nlohmann::json> arvot;
  for (const auto& d : r.dumps) arvot.push_back(d["values"]);
  return arvot;
}

TEST(PaikatSkenaario, GeoparkReadsItsTablesBehindTheLoadingScreen) {
  const auto d = aja("geopark_tables_load.txt");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["Testi.kaytylatausrutiini"], 0);
  EXPECT_EQ(d[1]["Testi.latausvaihe"], 18);
  EXPECT_EQ(d[1]["Testi.kaytylatausrutiini"], 1);
  EXPECT_EQ(d[1]["Testi.paikattietladattu"], 1);
  EXPECT_EQ(d[1]["Hotspotit.paikkatiedotluettu"], true);
  EXPECT_FLOAT_EQ(d[1]["Testi.pohjoisin"].get<float>(), 2086.605f);  // the packaged extents
  EXPECT_TRUE(d[1]["Testi.tieNimet"].is_array());
}

}  // namespace
