// The main menu through the scenario runner: presses on its buttons as a finger or the mouse
// gives them, and what the controller and the last repaint show afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.hpp"
#include "shell/scenario/editions.hpp"
#include "shell/scenario/runner.hpp"
#include "shell/scenario/script.hpp"

namespace {

using nlohmann::json;

// What one scenario run leaves behind for the checks. Value dumps and GUI dumps are kept in
// separate lists, each in script order, so index i counts the dumps of its own kind and not the
// commands: a script with dump, dump-gui, dump gives arvot[1] for its last line and gui[0] for the
// middle one.
struct Ajo {
  std::vector<json> arvot;  // dump lines
  std::vector<json> gui;    // dump-gui lines
  std::vector<std::string> osoitteet;  // web addresses opened
};

// Runs a script in a fresh Runner and sorts its output, one JSON object per line, by whether the
// object has a "gui" key. A script that fails to parse or run is recorded with EXPECT, so the
// function still returns what it got. Tests that index the lists therefore check their sizes with
// ASSERT first wherever a short list is to end the test.
Ajo aja(const std::string& skripti) {
  Ajo a;
  auto parsed = scenario::parseScript(skripti);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  std::ostringstream out;
  scenario::Runner runner(scenario::editionRunOptions(), out);
  EXPECT_TRUE(runner.run(parsed.commands)) << runner.error();
  std::istringstream in(out.str());
  for (std::string rivi; std::getline(in, rivi);) {
    // Each output line must be a complete JSON object, since parse throws on anything else.
    json j = json::parse(rivi);
    (j.contains("gui") ? a.gui : a.arvot).push_back(j);
  }
  // The addresses are copied out here because the runner is local and ends with this function. The
  // pointer is checked first, as a run may leave no engine to ask.
  if (runner.engine()) a.osoitteet = runner.engine()->device.openedUrls;
  return a;
}

// A tap at a point of the GUI (y down) on a screen of height H, as a mouse click.
std::string napauta(float x, float y, int H = 1920) {
  // snprintf cuts a longer text instead of overrunning the buffer, so a longer command sequence
  // here needs a larger one too.
  char b[160];
  // The script counts y from the bottom of the screen and the GUI from the top, hence H - y: the
  // bottom bar's 1842 becomes 78 on a 1920-high screen. A landscape test must pass its own height.
  // The step between press and release gives the press a frame of its own, and the last step lets
  // a frame see the release before whatever follows.
  std::snprintf(b, sizeof b, "mouse-down 0 %g %g\nstep 1\nmouse-up 0\nstep 1\n", x, static_cast<float>(H) - y);
  return b;
}

// The same with a finger.
std::string kosketa(float x, float y, int H = 1920) {
  char b[160];
  // The 1 must be the same in both commands, so that the release belongs to the finger that went
  // down.
  std::snprintf(b, sizeof b, "touch-down 1 %g %g\nstep 1\ntouch-up 1\nstep 1\n", x, static_cast<float>(H) - y);
  return b;
}

// A phone with k = 1: the bottom bar's buttons are 90 pixels at y 1797, from x 330.
const std::string kPuhelin = "device android 1080 1920 160\n";
// Centres of the buttons: 1797 + 45 = 1842 down, and 330 + 45 = 375 across for the first. The
// others follow at 110, which is the 90 pixel button and a gap of 20. These hold for kPuhelin
// only; another screen size or density moves the bar.
constexpr float kAlaY = 1842, kKotiX = 375, kKiertoX = 485, kMittaX = 595, kPaikX = 705;

// Finds the first drawn item of the given kind whose text or texture name equals teksti, or gives
// nullptr, which the checks use as false. The result points into gui, so the Ajo it came from must
// stay alive and unchanged while it is used.
const json* etsi(const json& gui, const std::string& laji, const std::string& teksti) {
  // The json is const, so operator[] cannot add a missing key and requires it to exist: the dump
  // line must have "gui", and its items "kind".
  for (const json& it : gui["gui"])
    if (it["kind"] == laji && (it["text"] == teksti || (it["texture"].is_string() && it["texture"] == teksti)))
      return &it;
  return nullptr;
}

TEST(MenuScenario, MeasureCyclesSingleMultiSingle) {
  // Storing a language beforehand keeps the first-start language dialog away, which would
  // otherwise stand in place of the menu. The 0.3 s after each press lets the orange image end, so
  // the next press is handled on its own and not held back.
  std::string s = "edition Vaaro\n" + kPuhelin + "setting-int kieli 2\nwait 6\n";
  for (int i = 0; i < 3; ++i) s += napauta(kMittaX, kAlaY) + "wait 0.3\ndump Testi.mittausOnOff Testi.monimittaus\n";
  s += "dump-gui\n";
  const Ajo a = aja(s);
  ASSERT_EQ(a.arvot.size(), 3u);
  // The first press turns on single measurement, the second adds multi-point and the third takes
  // it off again. Measuring itself stays on throughout, so this button does not end it.
  const bool monta[] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.arvot[i]["values"]["Testi.mittausOnOff"], true) << i;
    EXPECT_EQ(a.arvot[i]["values"]["Testi.monimittaus"], monta[i]) << i;
  }
  // Single measurement on: the button offers the multi-point mode, the corner shows single.
  ASSERT_EQ(a.gui.size(), 1u);
  EXPECT_TRUE(etsi(a.gui[0], "box", "Measure+"));
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_monimittaus"));
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_mittaus_ke"));
}

TEST(MenuScenario, MyLocationThenCompassKeepsOwnLocation) {
  // The same button is pressed twice: the first press turns on own location and starts the
  // camera's flight there, the second adds the compass. The second dump follows without a wait, so
  // the orange image of that press is still in the picture.
  const Ajo a = aja("edition Kupura\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + kosketa(kPaikX, kAlaY) +
                    "wait 0.3\ndump Testi.paikannusOnOff Testi.kompassiOnOff Testi.paikannusVaistuuri "
                    "Testi.kameraAjoOmaanSijaintiin\n" +
                    kosketa(kPaikX, kAlaY) +
                    "dump Testi.paikannusOnOff Testi.kompassiOnOff Testi.paikannusVaistuuri\ndump-gui\n");
  ASSERT_EQ(a.arvot.size(), 2u);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.paikannusOnOff"], true);
  // The compass must stay off after the first press; otherwise the second one could not be told
  // from it.
  EXPECT_EQ(a.arvot[0]["values"]["Testi.kompassiOnOff"], false);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.paikannusVaistuuri"], false);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.kameraAjoOmaanSijaintiin"], true);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.paikannusOnOff"], true);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.kompassiOnOff"], true);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.paikannusVaistuuri"], true);
  // The fourth button offers My Location again, orange for the moment of the press.
  EXPECT_TRUE(etsi(a.gui[0], "box", "Oma sijainti"));
  // Two images are expected at once: the button's orange one and the one that shows the mode now
  // in force.
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_paikkomp_or"));
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_paikkomp_ke"));
}

TEST(MenuScenario, ASecondPressDuringTheOrangeImageActsWhenItEnds) {
  // Both taps fall within the orange time of the first, as a tap takes just two frames. The dump
  // right after the second tap catches it while it waits, and the one 0.25 s later shows it
  // carried out.
  const Ajo a = aja("edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(kMittaX, kAlaY) +
                    "dump-gui\n" + napauta(kMittaX, kAlaY) +
                    "dump Testi.monimittaus Testi.painettupainike\nwait 0.25\n"
                    "dump Testi.monimittaus Testi.painettupainike Testi.keltAlapainike\n");
  ASSERT_EQ(a.arvot.size(), 2u);
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_mittaus_or"));
  EXPECT_EQ(a.arvot[0]["values"]["Testi.monimittaus"], false);
  // The second press is remembered as 3 while the mode is still single. Once the orange time has
  // run out it is acted on and the memory goes back to 0, so it is neither lost nor run twice.
  EXPECT_EQ(a.arvot[0]["values"]["Testi.painettupainike"], 3);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.monimittaus"], true);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.painettupainike"], 0);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.keltAlapainike"], 6);
}

TEST(MenuScenario, RotateDragAndHomeSwitchModes) {
  // The rotate/drag button is pressed first to turn dragging off, and then measuring is turned on.
  // Home thus has two modes to undo, and the last dump shows both back: dragging on and measuring
  // off.
  const Ajo a = aja("edition Selko\n" + kPuhelin + "setting-int kieli 2\nwait 6\n" + napauta(kKiertoX, kAlaY) +
                    "wait 0.3\ndump Testi.todellinenraahausOnOff\n" + napauta(kMittaX, kAlaY) +
                    "wait 0.3\n" + napauta(kKotiX, kAlaY) +
                    "dump Testi.todellinenraahausOnOff Testi.mittausOnOff Testi.sadetaViiveella\n");
  ASSERT_EQ(a.arvot.size(), 2u);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.todellinenraahausOnOff"], false);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.todellinenraahausOnOff"], true);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.mittausOnOff"], false);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.sadetaViiveella"], 0);  // the reset ran in the next frame
}

// Logo rectangle on the phone: x 10..226; y from 0.14 (ski) or 0.01 ("Selko") of its width.
TEST(MenuScenario, LogoNoticeRulesPerEdition) {
  // Vaaro: the first press shows the address, a press on the notice opens it.
  Ajo a = aja("edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(118, 113) + "dump-gui\n" +
              napauta(540, 960));
  // Ends the test before gui[0] is read if the dump is missing.
  ASSERT_EQ(a.gui.size(), 1u);
  const json* ilmoitus = etsi(a.gui[0], "box", "https://vaaro.maasto.example/");
  ASSERT_TRUE(ilmoitus);
  // Opaque blue, as red, green, blue and alpha.
  EXPECT_EQ((*ilmoitus)["color"], json::array({0, 0, 1, 1}));
  // Exactly one address, though the script pressed twice: the logo press opened nothing and the
  // press on the notice at the screen centre opened the page.
  EXPECT_EQ(a.osoitteet, std::vector<std::string>{"https://vaaro.maasto.example/"});

  // Kupura: after 4 s the notice has gone and a press there opens nothing.
  a = aja("edition Kupura\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(118, 113) + "wait 4\ndump-gui\n" +
          napauta(540, 960));
  // The press at the screen centre comes after this dump, so the empty address list below shows
  // that the place is no longer live once the notice is gone.
  EXPECT_FALSE(etsi(a.gui[0], "box", "https://kupura.maasto.example/"));
  EXPECT_TRUE(a.osoitteet.empty());

  // Selko opens its page at once and shows no notice.
  a = aja("edition Selko\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(118, 85) + "dump-gui\n");
  // There is a single press in this script, so the address can only come from the logo itself.
  EXPECT_EQ(a.osoitteet, std::vector<std::string>{"https://selko.maasto.example/"});
  EXPECT_FALSE(etsi(a.gui[0], "box", "https://selko.maasto.example/"));

  // The product logo of the ski editions shows the product's address.
  a = aja("edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(110, 15) + "dump-gui\n");
  // The point y 15 lies above the edition logo, whose top is at 0.14 * 216 = 30.24, so the press
  // reaches the product logo and not the one below it.
  EXPECT_TRUE(etsi(a.gui[0], "box", "https://maasto.example/"));
}

// The notice is followed through its time and then asked for again. The presses alternate between
// own location and compass on one button, so it takes two more presses to turn the compass on a
// second time.
TEST(MenuScenario, CompassNoticeOncePerRun) {
  // Own location first, then Compass: the notice comes after 0.5 s and stays 3.5 s, once.
  const std::string alku = "edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(kPaikX, kAlaY) +
                           "wait 0.3\n" + napauta(kPaikX, kAlaY);
  const std::string teksti = "Kompassin kalibrointi - katso ohje!";
  // Counted from the compass press, the dumps come at about 0, 1 and 4.5 s. The notice is up from
  // 0.5 to 0.5 + 3.5 = 4 s, so only the middle one shows it. The last dump is again 1 s after a
  // compass press, when a repeated notice would be visible.
  const Ajo a = aja(alku + "dump-gui\nwait 1\ndump-gui\nwait 3.5\ndump-gui\n" + napauta(kPaikX, kAlaY) +
                    "wait 0.3\n" + napauta(kPaikX, kAlaY) + "wait 1\ndump-gui\n");
  ASSERT_EQ(a.gui.size(), 4u);
  EXPECT_FALSE(etsi(a.gui[0], "box", teksti));
  EXPECT_TRUE(etsi(a.gui[1], "box", teksti));
  EXPECT_FALSE(etsi(a.gui[2], "box", teksti));
  EXPECT_FALSE(etsi(a.gui[3], "box", teksti));  // the second time in the run: no notice

  // The compass goes away after the press but before the 0.5 s have passed. The other text appears
  // all the same, so the state at the moment of the press does not settle what the notice says.
  const Ajo b = aja(alku + "compass-off\nwait 1\ndump-gui\n");
  EXPECT_TRUE(etsi(b.gui[0], "box", "Kompassi ei käytettävissä."));
}

TEST(MenuScenario, LanguageDialogOnFirstStartOnly) {
  // The process id in the name keeps test processes running side by side from sharing one settings
  // file.
  const std::filesystem::path db = std::filesystem::temp_directory_path() / ("maasto_menu_kieli_" + std::to_string(::getpid()) + ".sqlite");
  // A file left by an earlier process with the same id could hold a language, and then the first
  // run would show no dialog.
  std::filesystem::remove(db);
  // No language is set here, unlike in the other tests: the choice has to come from the dialog and
  // then from the file. All three runs use this same file, so their order matters.
  const std::string alku = "settings " + db.string() + "\nedition Vaaro\n" + kPuhelin + "wait 6\n";
  // The dialog is all there is; "English" stores the choice.
  Ajo a = aja(alku + "dump-gui\n" + kosketa(640, 1015) + "dump Testi.kielivalinta setting:kieli\ndump-gui\n");
  ASSERT_EQ(a.gui.size(), 2u);
  EXPECT_TRUE(etsi(a.gui[0], "box", "Valitse kieli / Choose language"));
  EXPECT_TRUE(etsi(a.gui[0], "button", "English"));
  // The home button's image is absent, which shows that the menu is not drawn behind the dialog.
  EXPECT_FALSE(etsi(a.gui[0], "image", "tekstuuri_koti"));
  // The choice must reach both the running controller and the stored setting; the next run depends
  // on the latter.
  EXPECT_EQ(a.arvot[0]["values"]["Testi.kielivalinta"], 2);
  EXPECT_EQ(a.arvot[0]["values"]["setting:kieli"], 2);
  EXPECT_TRUE(etsi(a.gui[1], "box", "Reset"));

  // A new run on the same file: the 2 can only have been read from the settings, as nothing is
  // pressed here.
  a = aja(alku + "dump Testi.kielivalinta\ndump-gui\n");
  EXPECT_EQ(a.arvot[0]["values"]["Testi.kielivalinta"], 2);
  EXPECT_FALSE(etsi(a.gui[0], "box", "Valitse kieli / Choose language"));
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_kielivalinta_en"));

  // The flag swaps the language and stores it.
  a = aja(alku + napauta(837, 38) + "dump Testi.kielivalinta setting:kieli\ndump-gui\n");
  // The stored language was 2, so one press on the flag gives 1, and the home button's label
  // changes from "Reset" to "Alkuun" without a restart.
  EXPECT_EQ(a.arvot[0]["values"]["setting:kieli"], 1);
  EXPECT_TRUE(etsi(a.gui[0], "box", "Alkuun"));
  std::filesystem::remove(db);
}

TEST(MenuScenario, HelpPagesInBothLanguages) {
  // Help button at (880, 20, 25, 40); the help screen's buttons sit on y 1840..1890.
  struct Kieli {
    // The value of the kieli setting, followed by the button labels and the symbol picture
    // expected in that language.
    int kieli;
    const char *symbolit, *ohjeet, *yksityisyys, *kuva;
  };
  for (const Kieli& k : {Kieli{1, "Rinnesymbolit", "Ohjeet", "Yksityisyys", "mt_rinnesymbolitausta"},
                         Kieli{2, "Symbols", "Instructions", "Privacy", "mt_rinnesymbolitaustaEn"}}) {
    SCOPED_TRACE(k.kieli);
    // Used after each press, so arvot[i] and gui[i] describe the same moment, the one after press
    // i + 1.
    const std::string sivu = "dump Testi.ohjesivu Testi.ohjenakyvissa\ndump-gui\n";
    // Six presses: the help button opens page 1, the right button goes to 2 and back to 1, the
    // left one goes to 3, the right one returns to 1, and the middle one closes the help.
    const Ajo a = aja("edition Kupura\n" + kPuhelin + "setting-int kieli " + std::to_string(k.kieli) + "\nwait 6\n" +
                      napauta(892, 40) + sivu + napauta(805, 1865) + sivu + napauta(805, 1865) + sivu +
                      napauta(275, 1865) + sivu + napauta(805, 1865) + sivu + napauta(540, 1865) + sivu);
    ASSERT_EQ(a.arvot.size(), 6u);
    const int sivut[] = {1, 2, 1, 3, 1};
    // The right button is labelled with the page it leads to: symbols from page 1, instructions
    // from pages 2 and 3. Privacy keeps its label on all of them.
    const char* vaihto[] = {k.symbolit, k.ohjeet, k.symbolit, k.ohjeet, k.symbolit};
    // The sixth dump is left out because the help is closed by then; it is checked on its own
    // below.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(a.arvot[i]["values"]["Testi.ohjesivu"], sivut[i]) << i;
      EXPECT_TRUE(etsi(a.gui[i], "button", vaihto[i])) << i;
      EXPECT_TRUE(etsi(a.gui[i], "button", k.yksityisyys)) << i;
      // The bottom bar's labels step aside for the help screen.
      EXPECT_FALSE(etsi(a.gui[i], "box", k.kieli == 1 ? "Alkuun" : "Reset")) << i;
    }
    // Page 2 is the second dump. Its picture differs by language, so the texture name is checked
    // along with the labels.
    EXPECT_TRUE(etsi(a.gui[1], "texture", k.kuva));
    EXPECT_EQ(a.arvot[5]["values"]["Testi.ohjenakyvissa"], false);
  }
}

TEST(MenuScenario, GeoparkLoadingBoxAndSkip) {
  // Box (240, 860, 600, 200); Skip (465, 1000, 150, 40). A road table that cannot be read
  // keeps the box up until Skip.
  const Ajo a = aja("edition Geopark\nresource-text tiealku x\\n\n" + kPuhelin + "wait 6\ndump-gui\n" + kosketa(540, 1020) +
                    "dump Testi.kaytylatausrutiini Testi.ohitetaanpaikkatiedata Testi.ohitapainikekoordinaatit\n"
                    "dump-gui\n");
  ASSERT_EQ(a.gui.size(), 2u);
  EXPECT_TRUE(etsi(a.gui[0], "box", "\nKäsitellään tie- ja paikkatietoja. \n\n Processing way and location data."));
  EXPECT_TRUE(etsi(a.gui[0], "button", "Ohita/Skip"));
  // While the loading box is up, the crosshair at the screen centre is not drawn.
  EXPECT_FALSE(etsi(a.gui[0], "image", "tekstuuri_hiusristikko"));
  EXPECT_EQ(a.arvot[0]["values"]["Testi.kaytylatausrutiini"], 1);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.ohitetaanpaikkatiedata"], 1);
  // Skip leaves the screen centre to the map.
  EXPECT_EQ(a.arvot[0]["values"]["Testi.ohitapainikekoordinaatit"], json::array({0, 0, 0, 0}));
  // No language is set in this script, so the language dialog is what follows once the loading is
  // skipped.
  EXPECT_TRUE(etsi(a.gui[1], "box", "Valitse kieli / Choose language"));
}

TEST(MenuScenario, TabletDensityDoublesTheButtons) {
  const Ajo a = aja("edition Vaaro\ndevice android 1600 2560 466\nsetting-int kieli 1\nwait 6\n"
                    "dump Testi.kotipainikekoordinaatit Testi.logopainalluskoordinaatit\n");
  const json& koti = a.arvot[0]["values"]["Testi.kotipainikekoordinaatit"];
  // k is 0.5 here, so the 90 pixel button becomes 90 / 0.5 = 180.
  EXPECT_FLOAT_EQ(koti[2].get<float>(), 180);
  // The bar starts 210 / k left of the centre: 800 - 420 = 380 here, and 540 - 210 = 330 on the
  // phone.
  EXPECT_FLOAT_EQ(koti[0].get<float>(), 800 - 420);
  // A fifth of 1600 is 320, which is below the least width 170 / 0.5 = 340, so the logo is raised
  // to 340.
  EXPECT_FLOAT_EQ(a.arvot[0]["values"]["Testi.logopainalluskoordinaatit"][2].get<float>(), 340);
}

}  // namespace

namespace {

// The geopark on the phone with its loading skipped: Skip sits at (465, 1000, 150, 40).
const std::string kGeopark = "edition Geopark\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(540, 1020);
// The model menu's thirds in portrait: (365, 1740, 350, 60).
constexpr float kMalliY = 1770, kVirvajokiX = 423, kRuvaskaX = 540;

TEST(ModelMenu, FarFliesSameThirdTwiceReturnsToTheWholeModel) {
  // Dumped three times: right after the press, 4 s later when the flight is over, and right after
  // the second press on the same third.
  const std::string tila =
      "dump Muuttujat.NytMalli Testi.paikannusajoOnOff Testi.malliajo Testi.haluttuajokohde "
      "Virvajoki_MeshPart0.renderer Virvajoki_MeshPart0.collider Ruvaska_MeshPart0.renderer\n";
  const Ajo a = aja(kGeopark + napauta(kVirvajokiX, kMalliY) + tila + "wait 4\n" + tila +
                    napauta(kVirvajokiX, kMalliY) + tila + "dump-gui\n");
  ASSERT_EQ(a.arvot.size(), 3u);
  // From the start pose: a flight to the sub-area's own position, its meshes shown at once.
  EXPECT_EQ(a.arvot[0]["values"]["Muuttujat.NytMalli"], "Virvajoki");
  EXPECT_EQ(a.arvot[0]["values"]["Testi.paikannusajoOnOff"], true);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.malliajo"], 1);
  // The target is the sub-area's own position, which comes out as zero on every axis. The
  // tolerance takes up rounding in the conversion.
  for (const json& c : a.arvot[0]["values"]["Testi.haluttuajokohde"]) EXPECT_NEAR(c.get<float>(), 0, 1e-2f);
  EXPECT_EQ(a.arvot[0]["values"]["Virvajoki_MeshPart0.renderer"], true);
  // By now the flight has ended by itself: both of its marks are cleared and the sub-area's
  // collider is on.
  EXPECT_EQ(a.arvot[1]["values"]["Testi.paikannusajoOnOff"], false);
  EXPECT_EQ(a.arvot[1]["values"]["Testi.malliajo"], 0);
  EXPECT_EQ(a.arvot[1]["values"]["Virvajoki_MeshPart0.collider"], true);
  // The same third again: back to the whole model.
  EXPECT_EQ(a.arvot[2]["values"]["Muuttujat.NytMalli"], "Orvanto");
  // The sub-area's mesh is hidden at once, and the neighbour's must not have been shown in its
  // place.
  EXPECT_EQ(a.arvot[2]["values"]["Virvajoki_MeshPart0.renderer"], false);
  EXPECT_EQ(a.arvot[2]["values"]["Ruvaska_MeshPart0.renderer"], false);
  EXPECT_FALSE(etsi(a.gui[0], "texture", "tekstuuri_virvajokimallipainike"));
}

TEST(ModelMenu, LandscapeColumnCountsItsThirdsFromTheTop) {
  // 1920 x 1080: the column (1780, 487.5, 140, 168) at the right edge; Skip at (885, 580).
  const std::string alku = "edition Geopark\ndevice android 1920 1080 160\nsetting-int kieli 2\nwait 6\n" +
                           napauta(960, 600, 1080);
  // Each third is 168 / 3 = 56 high, so the borders are at 487.5, 543.5, 599.5 and 655.5, and 500,
  // 570 and 640 fall into the first, second and third.
  for (const auto& [y, malli] : {std::pair{500.f, "Virvajoki"}, std::pair{570.f, "Ruvaska"}, std::pair{640.f, "Selus"}}) {
    SCOPED_TRACE(malli);
    // Each case is a run of its own. In one run a press would depend on the model chosen before
    // it, as the same third twice returns to the whole model.
    const Ajo a = aja(alku + napauta(1850, y, 1080) + "dump Muuttujat.NytMalli Testi.mallivalikkopainikekoordinaatit\n"
                      "dump-gui\n");
    EXPECT_EQ(a.arvot[0]["values"]["Muuttujat.NytMalli"], malli);
    EXPECT_EQ(a.arvot[0]["values"]["Testi.mallivalikkopainikekoordinaatit"], json::array({1780, 487.5, 140, 168}));
    EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_mallivalikko_pysty"));
  }
}

}  // namespace

namespace {

// The centre of the button: 990 + 35 and 20 + 35.
constexpr float kKulmaX = 1025, kKulmaY = 55;  // corner button (990, 20, 70, 70)

// Builds the taps for a press sequence: 2 is the rotate/drag button, and any other number is taken
// as the corner button. The wait after each tap lets its orange image end, so the presses are
// counted one by one and in order.
std::string sarja(std::initializer_list<int> painikkeet) {
  std::string s;
  for (int p : painikkeet) s += (p == 2 ? napauta(kKiertoX, kAlaY) : napauta(kKulmaX, kKulmaY)) + "wait 0.3\n";
  return s;
}

TEST(ExtraButtons, PressSequenceShowsThePositionFieldsThatTakeTypedText) {
  const Ajo a = aja("edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + sarja({2, 5, 2, 5, 2, 5}) +
                    "dump Testi.extrapainikkeetnakyvissa Testi.halkepsikoord\ndump-gui\n" + kosketa(110, 325) +
                    "type 9\nstep 1\ndump Testi.halkepsikoord\ntype 1234567890123456789012345\nstep 1\n"
                    "dump Testi.halkepsikoord\n" + napauta(35, 245) + "dump Testi.paikannusajoOnOff\n" +
                    sarja({5, 2, 5, 2, 5, 2}) + "dump setting:yetitabletti Testi.extrapainikkeetnakyvissa\n");
  ASSERT_EQ(a.arvot.size(), 5u);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.extrapainikkeetnakyvissa"], true);
  // The field's starting text is read from the run and not written here, so the checks hold
  // whatever the position happens to be.
  const std::string alku = a.arvot[0]["values"]["Testi.halkepsikoord"];
  int kenttia = 0;
  for (const json& it : a.gui[0]["gui"]) kenttia += it["kind"] == "textfield";
  EXPECT_EQ(kenttia, 2);
  EXPECT_TRUE(etsi(a.gui[0], "button", "Pyöräytä"));
  EXPECT_FALSE(etsi(a.gui[0], "image", "Vaaro/tekstuuri_logo")) << "the logo gives way to the fields";
  // The phone's on-screen keyboard edits the field, at most 30 characters.
  EXPECT_EQ(a.arvot[1]["values"]["Testi.halkepsikoord"], alku + "9");
  // 1 + 25 characters were typed after the starting text, and what goes past the 30th is dropped.
  // The beginning of the field stays, so the cut is at the end.
  EXPECT_EQ(a.arvot[2]["values"]["Testi.halkepsikoord"], (alku + "91234567890123456789012345").substr(0, 30));
  EXPECT_EQ(a.arvot[3]["values"]["Testi.paikannusajoOnOff"], true) << "Pyöräytä starts an own-marker flight";
  // The reverse sequence switches the server variant setting instead.
  EXPECT_EQ(a.arvot[4]["values"]["setting:yetitabletti"], 1);
  // The reverse sequence leaves the fields as they were; it does not act as a switch to hide them.
  EXPECT_EQ(a.arvot[4]["values"]["Testi.extrapainikkeetnakyvissa"], true);
}

TEST(ExtraButtons, KeysTypedIntoAFieldDoNotMoveTheMap) {
  // The camera's name has a space in it, so the whole item is quoted to reach the dump command as
  // one name.
  const std::string paikka = "dump \"Main Camera.position\" rinnora_isanta.rotation Testi.halkepsikoord\n";
  // The tap gives the field the keyboard before the first dump, so the two dumps differ only by
  // the keys pressed between them.
  const Ajo a = aja("edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + sarja({2, 5, 2, 5, 2, 5}) +
                    napauta(110, 325) + paikka + "key +\nkey -\nkey left\nstep 1\n" + paikka);
  ASSERT_EQ(a.arvot.size(), 2u);
  // Compared exactly, without a tolerance: the keys must cause no movement at all, not just a
  // small one.
  EXPECT_EQ(a.arvot[1]["values"]["Main Camera.position"], a.arvot[0]["values"]["Main Camera.position"]);
  EXPECT_EQ(a.arvot[1]["values"]["rinnora_isanta.rotation"], a.arvot[0]["values"]["rinnora_isanta.rotation"]);
}

TEST(SettingsBar, ItsButtonOpensAndClosesTheBarThatSlides) {
  // "Selko" on the phone: the button at (236, 42.16) while closed, (181, 170.91) while open.
  const std::string tila = "dump Testi.asetusvieritysvaihe Testi.asetuksetpainikekoordinaatit "
                           "Testi.Kategoriapainalluskoordinaatit\n";
  // The button moves with the bar, so it is pressed in two places, each 30 pixels in from its
  // corner: (266, 72) while closed and (211, 201) while open. The second press must wait until the
  // bar is at rest, or it would miss the button.
  const Ajo a = aja("edition Selko\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + tila + napauta(266, 72) +
                    "wait 0.3\n" + tila + "wait 1\n" + tila + "dump-gui\n" + napauta(211, 201) + "wait 1\n" + tila);
  ASSERT_EQ(a.arvot.size(), 4u);
  auto f = [&](int i, const char* n) { return a.arvot[i]["values"][n]; };
  EXPECT_EQ(f(0, "Testi.asetusvieritysvaihe"), 0);
  // Caught on the way: at the 400 per second of the glide, 0.3 s gives about 120 of the 260. The
  // bounds are wide because the tap's own frames add to the time.
  const float liukuu = f(1, "Testi.asetusvieritysvaihe").get<float>();
  EXPECT_GT(liukuu, 100);
  EXPECT_LT(liukuu, 260);
  EXPECT_EQ(f(2, "Testi.asetusvieritysvaihe"), 260);
  EXPECT_NEAR(f(2, "Testi.asetuksetpainikekoordinaatit")[1].get<float>(), 170.91f, 0.01f);
  // The bar's top is its closed place plus the glide: 20 - 222.28 = -202.28 is above the screen,
  // and adding 260 brings it to 57.72.
  EXPECT_NEAR(f(2, "Testi.Kategoriapainalluskoordinaatit")[1].get<float>(), 20 - 1.333f * 166.752f + 260, 0.01f);
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_asetuksetYlanuoli"));
  EXPECT_EQ(f(3, "Testi.asetusvieritysvaihe"), 0);
}

TEST(GraphicsButton, HidesAndShowsTheMarkersAndLines) {
  const std::string tila = "dump Testi.hotspotitviivatNakyvissa Hotspotit.hissiviivatasetettu\ndump-gui\n";
  // The same point is pressed twice, so the button must stay in place while the graphics are
  // hidden. There is no wait before the dumps: the change has to show within the frames of the tap
  // itself.
  const Ajo a = aja("edition Vaaro\n" + kPuhelin + "setting-int kieli 1\nwait 6\n" + napauta(950, 35) + tila +
                    napauta(950, 35) + tila);
  ASSERT_EQ(a.arvot.size(), 2u);
  EXPECT_EQ(a.arvot[0]["values"]["Testi.hotspotitviivatNakyvissa"], false);
  EXPECT_TRUE(etsi(a.gui[0], "image", "tekstuuri_symbgrafOff"));
  EXPECT_EQ(a.arvot[1]["values"]["Testi.hotspotitviivatNakyvissa"], true);
  EXPECT_TRUE(etsi(a.gui[1], "image", "tekstuuri_symbgrafOn"));
}

}  // namespace
