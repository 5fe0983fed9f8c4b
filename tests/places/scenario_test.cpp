// The place tables and the search in the geopark edition, through the scenario runner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "app/controller/testi.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/components.hpp"
#include "engine/ui/layout.hpp"
#include "shell/scenario/editions.hpp"
#include "shell/scenario/runner.hpp"
#include "shell/scenario/script.hpp"

namespace {

const std::string kKansio = std::string(MAASTO_CONTENT_DIR) + "/../tests/places/scenarios";

std::vector<nlohmann::json> aja(const std::string& tiedosto) {
  scenario::ScriptOutput r = scenario::runEditionScriptFile(kKansio + "/" + tiedosto);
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
  EXPECT_FLOAT_EQ(d[1]["Testi.pohjoisin"].get<float>(), 2087.376f);  // the packaged extents
  EXPECT_TRUE(d[1]["Testi.tieNimet"].is_array());
}

bool piirretty(const nlohmann::json& gui, const std::string& laji, const std::string& teksti) {
  for (const auto& k : gui)
    if (k["kind"] == laji && k["text"] == teksti) return true;
  return false;
}

TEST(PaikatSkenaario, ATypedNameListsFliesToAndLabelsItsPlaces) {
  std::ifstream in(kKansio + "/geopark_search.txt");
  std::ostringstream ss;
  ss << in.rdbuf();
  scenario::ScriptOutput r = scenario::runEditionScript(ss.str());
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<nlohmann::json> d, gui;
  for (const auto& k : r.dumps) (k.contains("gui") ? gui : d).push_back(k.contains("gui") ? k["gui"] : k["values"]);
  ASSERT_EQ(d.size(), 8u);
  ASSERT_EQ(gui.size(), 1u);
  // The keyboard opens with the Finnish prompt.
  EXPECT_EQ(d[0]["Testi.ekahaku"], 1);
  EXPECT_EQ(d[0]["Testi.koordtiedot"], "Syötä paikannimi");
  // Two fields of one name: one name row counted twice; the group rows count both.
  EXPECT_EQ(d[1]["Testi.paikkahakuloytomaara"], 2);
  EXPECT_EQ(d[1]["Testi.paikkahakuloydot"][2], "Erkinpelto");
  EXPECT_EQ(d[1]["Testi.paikkahakuloydotmaara"][2], "2");
  EXPECT_EQ(d[1]["Testi.scrollteksti"], 1);
  EXPECT_EQ(d[1]["Testi.KategoriaVaiPaikkahaku"], 2);
  EXPECT_EQ(d[1]["Button (0)/Text.text"], "Sisältää erkinpelto (2)");
  EXPECT_EQ(d[1]["Button (1)/Text.text"], "Alkaa erkinpelto (2)");
  EXPECT_EQ(d[1]["Button (2)/Text.text"], "Erkinpelto");
  EXPECT_EQ(d[1]["Button (3).active"], false);
  // Choosing it flies to the first and labels both once the panel has closed.
  EXPECT_EQ(d[2]["Testi.malliajo"], 6);
  EXPECT_EQ(d[2]["Testi.foundpaikatMaara"], 1);
  EXPECT_EQ(d[2]["Testi.naytetaankopaikat"], true);
  EXPECT_EQ(d[2]["Testi.scrollteksti"], 0);
  EXPECT_EQ(d[2]["Testi.ajettupaikkaanNimi"], "Erkinpelto");
  int merkkeja = 0;
  for (const auto& k : gui[0]) merkkeja += k["kind"] == "label" && k["text"] == "Erkinpelto";
  EXPECT_EQ(merkkeja, 4);  // two places, each drawn white and then in colour
  // The road there is named in its box though the first marker's own sprite is hidden.
  const std::string tie = d[3]["Testi.naytaTienNimi"];
  EXPECT_FALSE(tie.empty());
  EXPECT_TRUE(piirretty(gui[0], "box", tie + " ")) << tie;  // the name and its empty description
  // Typing returns to equality; the "Alkaa" row chooses every place starting with the query.
  EXPECT_EQ(d[4]["Testi.foundpaikatMaara"], -1);
  EXPECT_EQ(d[4]["Button (1)/Text.text"], "Alkaa ahvenk (19)");
  EXPECT_EQ(d[5]["Testi.hakuehto"], 1);
  EXPECT_EQ(d[5]["Testi.foundpaikatnimi"].size(), 19u);
  for (const auto& n : d[5]["Testi.foundpaikatnimi"]) EXPECT_EQ(n.get<std::string>().rfind("Ahvenk", 0), 0u);
  // Nothing on the model; a two-letter query does not search.
  EXPECT_EQ(d[6]["Button (0)/Text.text"], "Alkaazzzyx (0)");
  EXPECT_EQ(d[6]["Testi.scrollteksti"], 0);
  EXPECT_EQ(d[7]["Button (0)/Text.text"], "Sisältää mu");
  EXPECT_EQ(d[7]["Testi.foundpaikatMaara"], -1);
  EXPECT_FALSE(piirretty(gui[0], "label", "Ahvenkivi"));
}

TEST(PaikatSkenaario, TheNameUnderTheCrosshairGivesWayToAnOpenList) {
  scenario::ScriptOutput r = scenario::runEditionScript(
      "edition Geopark\ndevice android 1080 1920 420\nsetting-int kieli 2\nwait 6\n"
      "dump Testi.GUInimipaikkanimi\ndump-gui\n"
      "set Testi.koordtiedot \"kangas\"\nstep 2\ndump Testi.scrollteksti\ndump-gui\n"
      "set Testi.koordtiedot \"zzzyx\"\nstep 2\ndump Testi.scrollteksti\ndump-gui\n");
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<nlohmann::json> d, gui;
  for (const auto& k : r.dumps) (k.contains("gui") ? gui : d).push_back(k.contains("gui") ? k["gui"] : k["values"]);
  ASSERT_EQ(d.size(), 3u);
  ASSERT_EQ(gui.size(), 3u);
  const std::string nimi = d[0]["Testi.GUInimipaikkanimi"];
  ASSERT_FALSE(nimi.empty()) << "no place under the crosshair at the start view";
  EXPECT_TRUE(piirretty(gui[0], "box", nimi));
  EXPECT_EQ(d[1]["Testi.scrollteksti"], 1);
  EXPECT_FALSE(piirretty(gui[1], "box", nimi)) << "the map's name lies over the result list";
  EXPECT_EQ(d[2]["Testi.scrollteksti"], 0);
  EXPECT_TRUE(piirretty(gui[2], "box", nimi));
}

// The search icon and its text field stay on screen over an open list: the list's rows begin
// right of them on every screen.
TEST(PaikatSkenaario, ListRowsStandClearOfTheSearchColumn) {
  for (const char* laite : {"android 1080 1920 420", "ios 2048 1536 264 iPad13,4", "desktop 1920 1080 96"}) {
    SCOPED_TRACE(laite);
    std::ostringstream out;
    scenario::Runner ajo(scenario::editionRunOptions(), out);
    auto p = scenario::parseScript(std::string("edition Geopark\ndevice ") + laite +
                                   "\nsetting-int kieli 2\nwait 6\nset Testi.koordtiedot \"kangas\"\nstep 2\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_TRUE(ajo.run(p.commands)) << ajo.error();
    engine::Engine& e = *ajo.engine();
    ASSERT_EQ(Testi::scrollteksti, 1);
    const float H = static_cast<float>(e.device.profile.height);
    const engine::GuiRect ikoni = Testi::paikkahakupainalluskoordinaatit;
    // The icon and, below it, the text field of the same size.
    const engine::ScreenRect sarake{ikoni.x, H - (ikoni.y + 2 * ikoni.height), ikoni.width, 2 * ikoni.height};
    int rivit = 0;
    for (const engine::UiElement& u : engine::collectUi(e.scene())) {
      const auto* teksti = u.object->get<engine::UiText>();
      if (!teksti || teksti->text.empty()) continue;
      const engine::ScreenRect nakyva = u.rect.intersect(u.clip);
      if (nakyva.width <= 0 || nakyva.height <= 0) continue;
      ++rivit;
      const engine::ScreenRect paalla = nakyva.intersect(sarake);
      EXPECT_FALSE(paalla.width > 0 && paalla.height > 0) << teksti->text << " lies under the search column";
    }
    EXPECT_GT(rivit, 3);
  }
}

}  // namespace
