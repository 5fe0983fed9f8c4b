// The panel click handlers on the geopark's real panels: a list button's click goes to the
// category list and leaves the panel open, a click on the panel itself closes it, the open
// panel reaches from below the bar to the bottom margin with its buttons, and the text panel
// shows the offline text and closes on a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/panel_clicks.hpp"
#include "shell/scenario/editions.hpp"

namespace {

using nlohmann::json;

TEST(PanelClicks, ListClicksReachTheCategoryListAndThePanelClosesOnItself) {
  scenario::ScriptOutput r = scenario::runEditionScript(
      "edition Geopark\ndevice android 1080 1920 420\nsetting-int kieli 1\nwait 6\n"
      "set Testi.asetusvieritysvaihe 241\nstep 2\n"
      // A tap on the bar's first list row opens the nature list.
      "mouse-down 0 366 1843\nstep 1\nmouse-up 0\nstep 1\n"
      "dump Testi.Kategoriapainalluskoordinaatit Testi.nayttotiheyskerroin 3DPanel/UiRect.rect "
      "\"3DPanel/Button (0)/UiRect.rect\" \"3DPanel/Button (0)/Text/UiRect.rect\"\n"
      "click-ui \"3DPanel/Button (0)\"\ndump Testi.scrollteksti Testi.buttonajohotspot\n"
      "click-ui 3DPanel\ndump Testi.scrollteksti\n"
      "set Testi.hotspotseliteOffline \"(Offline)\\n\\nKivikko\"\nset Testi.scrollteksti 2\nstep 1\n"
      "dump 3DtekstiText.text 3DtekstiCanvas/Canvas.enabled\n"
      "click-ui 3DtekstiText\ndump Testi.scrollteksti\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.dumps.size(), 5u);
  const json& v = r.dumps[0]["values"];
  const auto R = v["Testi.Kategoriapainalluskoordinaatit"];
  const float d = v["Testi.nayttotiheyskerroin"], H = 1920;
  const auto panel = v["3DPanel/UiRect.rect"];
  EXPECT_NEAR(panel[1].get<float>(), 80 / d, 1e-3f);
  EXPECT_NEAR(panel[1].get<float>() + panel[3].get<float>(), H - (R[1].get<float>() + R[3].get<float>()), 1e-3f);
  // The first button keeps its place under the panel's top edge, its text with it.
  const auto nappi = v["3DPanel/Button (0)/UiRect.rect"];
  EXPECT_NEAR(nappi[1].get<float>() + nappi[3].get<float>(), panel[1].get<float>() + panel[3].get<float>() - 10, 1e-3f);
  EXPECT_EQ(v["3DPanel/Button (0)/Text/UiRect.rect"], nappi);

  EXPECT_EQ(r.dumps[1]["values"]["Testi.scrollteksti"], 1);
  EXPECT_TRUE(r.dumps[1]["values"]["Testi.buttonajohotspot"].get<std::string>().starts_with("spritekoe"));
  EXPECT_EQ(r.dumps[2]["values"]["Testi.scrollteksti"], 0);
  EXPECT_EQ(r.dumps[3]["values"]["3DtekstiText.text"], "(Offline)\n\nKivikko");
  EXPECT_EQ(r.dumps[3]["values"]["3DtekstiCanvas/Canvas.enabled"], true);
  EXPECT_EQ(r.dumps[4]["values"]["Testi.scrollteksti"], 0);
}

TEST(PanelClicks, PanelPlaceRunsFromBelowTheBarToTheBottomMargin) {
  // GUI rectangle y down: the bar ends 400 px from the top of a 2000 px screen; d = 0.5.
  const engine::ScreenRect p = paneeli::paneelinPaikka({30, 0, 900, 1400}, {0, 100, 200, 300}, 2000, 0.5f);
  EXPECT_EQ(p, (engine::ScreenRect{30, 160, 900, 2000 - 400 - 160}));
}

}  // namespace
