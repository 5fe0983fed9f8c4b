// Markers in running editions against the sample server's data: the record fields on each
// marker's behaviour, taps, the crosshair, screen bounds and the blinking of open places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/raycast.hpp"
#include "engine/ui/layout.hpp"
#include "tests/marker/map_fixture.hpp"

namespace {

using marker_test::Kartta;

// A failed script is reported but does not stop the caller, so the dumps may be fewer than
// expected. A caller must assert their count before it indexes them.
std::vector<nlohmann::json> aja(const std::string& skripti) {
  scenario::ScriptOutput r = scenario::runEditionScript(skripti);
  EXPECT_TRUE(r.ok) << r.error;
  return r.dumps;
}

TEST(MarkerScenario, RecordFieldsLiveOnEachMarkersBehaviour) {
  const auto r = scenario::runEditionScript(
      marker_test::palvelin("Vaaro") + "setting-int kieli 1\nwait 3\n"
      "dump spritekoe1/Spritehiiri.geonimi spritekoe1/Spritehiiri.maaraindeksi spritekoe300/Spritehiiri.maaraindeksi\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Each dump command adds one entry, with the values keyed by the path as it was written in the
  // script.
  ASSERT_EQ(r.dumps.size(), 1u);
  const auto& v = r.dumps[0]["values"];
  EXPECT_EQ(v["spritekoe1/Spritehiiri.geonimi"], "Lastenhissi 1");
  EXPECT_EQ(v["spritekoe1/Spritehiiri.maaraindeksi"], 1);
  EXPECT_EQ(v["spritekoe300/Spritehiiri.maaraindeksi"], 1000) << "a marker without a record stays unnumbered";
}

TEST(MarkerScenario, TapOnAThenBClosesAAtOnceAndKeepsBTenSeconds) {
  Kartta k("Vaaro");
  // The second argument leaves marker a out of the search, so b is another marker. A result of 0
  // means that none fits.
  const int a = k.loyda(), b = k.loyda({}, a);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  k.napauta(a);
  EXPECT_TRUE(k.auki(a));
  EXPECT_EQ(k.m(a).hpinfoteksti, k.m(a).hotspotinfoteksti);
  EXPECT_EQ(Spritehiiri::hotspotJolleTekstiEsilla, k.obj(a).name);
  k.sekunnit(3);
  EXPECT_TRUE(k.auki(a));
  k.napauta(b);
  const float avattu = k.nyt();
  // A was opened only three seconds ago, so its own display time cannot have closed it: the tap on
  // B did.
  EXPECT_FALSE(k.auki(a));
  EXPECT_TRUE(k.auki(b));
  EXPECT_EQ(Spritehiiri::hotspotJolleTekstiEsilla, k.obj(b).name);
  // Waits until 9.5 s after B opened, whatever time has passed since. With the second added below,
  // the checks at 9.5 and 10.5 s enclose the ten-second limit.
  k.sekunnit(9.5 - (k.nyt() - avattu));
  EXPECT_TRUE(k.auki(b));
  k.sekunnit(1);
  EXPECT_FALSE(k.auki(b));
}

TEST(MarkerScenario, SecondTapOnTheOpenMarkerClosesItInSkiEditions) {
  Kartta k("Vaaro");
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  k.napauta(a);
  ASSERT_TRUE(k.auki(a));
  // Far short of the ten seconds a tap keeps a popup open, so the closing below can only come from
  // the second tap.
  k.sekunnit(1);
  k.napauta(a);
  EXPECT_FALSE(k.auki(a));
  EXPECT_FALSE(Spritehiiri::tapattyaktiivihotspot);
  // A third tap opens it again.
  k.sekunnit(1);
  k.napauta(a);
  EXPECT_TRUE(k.auki(a));
}

TEST(MarkerScenario, SecondTapOnTheOpenGeoparkMarkerOpensItsPlacePage) {
  Kartta k("Geopark");
  // The place page is opened only online; offline the second tap shows the text in a panel
  // instead.
  ASSERT_TRUE(Hotspotit::sovellusOnline);
  const int a = k.loyda([&k](int n) { return !k.m(n).geonimi.empty(); });
  ASSERT_GT(a, 0);
  k.napauta(a);
  ASSERT_TRUE(k.auki(a));
  EXPECT_TRUE(k.m(a).hstekstibannerina);
  EXPECT_TRUE(k.e().device.openedUrls.empty()) << "the first tap only opens the banner";
  k.sekunnit(1.5);
  k.napauta(a);
  ASSERT_EQ(k.e().device.openedUrls.size(), 1u);
  const std::string& url = k.e().device.openedUrls[0];
  // Only the fixed parts of the address are compared, as the values depend on which marker was
  // found. Their exact escaping is tested with the pure text functions.
  EXPECT_TRUE(url.starts_with(k.e().web.serverHost() + "/ruvaska_geopark_18/kohde.php?otsikko=")) << url;
  EXPECT_NE(url.find("&teksti="), std::string::npos);
  EXPECT_NE(url.find("&coords="), std::string::npos);
  EXPECT_EQ(url.find(' '), std::string::npos) << "every value is escaped: " << url;
  EXPECT_FALSE(Spritehiiri::tapattyaktiivihotspot);
}

TEST(MarkerScenario, CrosshairDwellKeepsThePopupAndLeavingClosesItASecondLater) {
  Kartta k("Kupura");
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  // Saved because ristikonAlle moves the ground point under the crosshair; putting it back is how
  // the crosshair leaves the marker later.
  const engine::Vec3 paikka = k.m(a).maapiste;
  k.ristikonAlle(a);
  ASSERT_TRUE(k.auki(a)) << "the crosshair opens the popup";
  // Five seconds are several times the one-second hold of the crosshair, so the popup stays open
  // only if the hold is renewed while the crosshair rests there.
  for (int s = 0; s < 5; ++s) {
    k.sekunnit(1);
    EXPECT_TRUE(k.auki(a)) << s + 1 << " s on the marker";
  }
  k.m(a).maapiste = paikka;
  // Two frames let the marker move back and the crosshair lose it before the time is counted. The
  // checks then fall 0.6 and 1.2 s later, on either side of the one-second delay.
  k.aja("step 2\n");
  k.sekunnit(0.6);
  EXPECT_TRUE(k.auki(a)) << "still open just after the crosshair left";
  k.sekunnit(0.6);
  EXPECT_FALSE(k.auki(a));
  EXPECT_TRUE(Spritehiiri::hotspotJolleTekstiEsilla.empty());
}

// On a first start the language dialog waits for an answer; a popup the crosshair opened lay
// over it and hid its "Suomi" button.
TEST(MarkerScenario, NoPopupLiesOverTheFirstStartsLanguageDialog) {
  Kartta k("Kupura", "setting-int kieli 0\n");
  ASSERT_EQ(Testi::kielivalinta, 0);
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  k.ristikonAlle(a);
  ASSERT_TRUE(k.auki(a)) << "the crosshair opens the popup";
  // Open and drawn are separate here: the popup keeps its open state and text while the dialog
  // waits, but its GUI pass draws nothing. That is why it appears below without being opened
  // again.
  EXPECT_TRUE(k.piirretty(a).empty()) << "a popup over the language dialog";
  Testi::kielivalinta = 2;  // as the dialog's "English" sets it
  k.sekunnit(0.2);
  EXPECT_FALSE(k.piirretty(a).empty()) << "the popup shows once the language is chosen";
}

TEST(MarkerScenario, AMarkerJustOffTheLeftEdgeIsHidden) {
  Kartta k("Vaaro");
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  k.m(a).maapiste = engine::Vec3::zero();  // held where the test puts it
  const float H = static_cast<float>(k.e().device.profile.height);
  // The limit is -30. The order in, out, in also shows that a hidden marker is switched on again
  // when it returns.
  for (float x : {-29.f, -31.f, -20.f}) {
    // Half the screen height keeps y well inside its limits, so x alone decides. The third number
    // is the depth in front of the camera.
    k.obj(a).setPosition(k.cam().screenToWorldPoint({x, H / 2, 1500}));
    k.aja("step 2\n");
    EXPECT_EQ(k.obj(a).get<engine::SpriteRenderer>()->enabled, x > -30) << x;
  }
}

// A marker is placed before it is tested against the screen: one that left the screen while
// the model moved comes back with its place.
TEST(MarkerScenario, AMarkerWhosePlaceComesBackOnScreenIsShownThere) {
  Kartta k("Vaaro");
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  engine::Object& malli = *k.e().scene().find("Vaarorinne");
  const engine::Vec3 alku = malli.position(), paikka = k.obj(a).position();
  const auto* sprite = k.obj(a).get<engine::SpriteRenderer>();
  // The model is moved along the camera's right axis, so its markers leave the screen sideways
  // whichever way the camera is turned.
  malli.setPosition(alku + k.cam().object().right() * 20000);
  k.aja("step 4\n");
  EXPECT_FALSE(sprite->enabled) << "the marker's place is far off the screen";
  malli.setPosition(alku);
  k.aja("step 4\n");
  EXPECT_TRUE(sprite->enabled);
  EXPECT_LT(engine::Vec3::distance(k.obj(a).position(), paikka), 0.5f);
}

// A marker at rest stands above its ground point and follows at once when the point is moved
// or the model turns while nothing else stirs.
TEST(MarkerScenario, AMarkerAtRestFollowsItsPointAndTheModel) {
  Kartta k("Vaaro");
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  engine::Object& malli = *k.e().scene().find("Vaarorinne");
  // The marker's distance from the vertical through its ground point.
  auto sivuun = [&] {
    const engine::Vec3 d = k.obj(a).position() - malli.transformPoint(k.m(a).maapiste);
    // The cross product with the unit up vector drops the part of d along it, so the marker's lift
    // above the ground does not count. With up = (0, 1, 0), d = (3, 10, 4) gives 5, whatever the
    // 10 is.
    return engine::Vec3::cross(d, malli.up()).magnitude();
  };
  // Lets the marker come to rest first, as the point here is that a resting one still notices a
  // change.
  k.aja("step 30\n");
  EXPECT_LT(sivuun(), 0.01f);
  k.m(a).maapiste = k.m(a).maapiste + engine::Vec3{40, 0, -25};
  // A single frame: a marker that caught up one frame late would fail.
  k.aja("step 1\n");
  EXPECT_LT(sivuun(), 0.01f) << "moved point";
  // The ground point is in the model's own coordinates, so it stays the same number while its
  // place in the world turns with the model.
  malli.rotate(engine::Vec3::up(), 25, engine::Space::World);
  k.aja("step 1\n");
  EXPECT_LT(sivuun(), 0.01f) << "turned model";
}

TEST(MarkerScenario, OpenLiftBlinksOnRefreshFramesOnly) {
  Kartta k("Vaaro");
  const int a = k.loyda([&k](int n) {
    const Spritehiiri& m = k.m(n);
    // An open place with none of these four flags is a lift.
    return m.kaynnissa && !m.onkoRinne && !m.onkoRavintola && !m.onkoKamera && !m.onkoMittari;
  });
  ASSERT_GT(a, 0);
  // A copy, as the renderer's own string may change in the next frame and the old name is needed
  // for comparison.
  std::string edellinen = k.obj(a).get<engine::SpriteRenderer>()->sprite;
  int kuvat[2] = {0, 0};
  for (int f = 0; f < 90; ++f) {
    k.aja("step 1\n");
    const std::string& nyt = k.obj(a).get<engine::SpriteRenderer>()->sprite;
    if (Spritehiiri::hpnayttokytkin == 1) {
      const float t = k.nyt();
      // The first third of each second shows one picture and the rest the other: at 12.2 s the
      // fraction is 0.2 and vihrea_pien is due, at 12.5 s vihrea_c.
      const bool alku = t - std::floor(t) < 0.333f;
      EXPECT_EQ(nyt, alku ? "vihrea_pien" : "vihrea_c") << t;
      ++kuvat[alku ? 0 : 1];
    } else {
      EXPECT_EQ(nyt, edellinen) << "changed on a frame that is no refresh frame";
    }
    edellinen = nyt;
  }
  // Without these two checks the loop would also pass if no refresh frame came, or if they all
  // fell in the same part of the second.
  EXPECT_GT(kuvat[0], 0);
  EXPECT_GT(kuvat[1], 0);
}

}  // namespace

namespace {

TEST(MarkerScenario, AMenuPressClosesTheOpenPopup) {
  // The popup is set up by writing its text and its holder's name directly, so the test needs no
  // marker under a tap. The first dump, taken before the press, shows that the text was still
  // there.
  const auto d = aja(
      marker_test::palvelin("Vaaro") + "device android 540 960 210\nsetting-int kieli 1\nwait 6\n"
      "set spritekoe1/Spritehiiri.hpinfoteksti \"Lastenhissi 1\"\n"
      "set Spritehiiri.hotspotJolleTekstiEsilla \"spritekoe1\"\n"
      "dump Testi.kotipainikekoordinaatit spritekoe1/Spritehiiri.hpinfoteksti\n"
      "mouse-down 0 105 78\nstep 1\nmouse-up 0\nstep 1\n"
      "dump Testi.painettupainike spritekoe1/Spritehiiri.hpinfoteksti Spritehiiri.hotspotJolleTekstiEsilla\n");
  ASSERT_EQ(d.size(), 2u);
  // The script's press at 105, 78 has y up: 960 - 78 = 882 = 837 + 45 and 105 = 60 + 45, the
  // button's middle. If the button moves, the press in the script must move with it.
  EXPECT_EQ(d[0]["values"]["Testi.kotipainikekoordinaatit"], nlohmann::json::parse("[60, 837, 90, 90]"));
  EXPECT_EQ(d[0]["values"]["spritekoe1/Spritehiiri.hpinfoteksti"], "Lastenhissi 1");
  EXPECT_EQ(d[1]["values"]["spritekoe1/Spritehiiri.hpinfoteksti"], "");
  EXPECT_EQ(d[1]["values"]["Spritehiiri.hotspotJolleTekstiEsilla"], "");
}

TEST(MarkerScenario, FlightToAHotspotOpensItsPopupUntilTheNextPress) {
  Kartta k("Vaaro");
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  Testi& t = *k.e().scene().find("Vaarorinne")->get<Testi>();
  // These three fields start the flight without a press, since a press would itself end the state
  // tested here.
  t.buttonajohotspot = &k.obj(a);
  t.malliajo = 5;
  t.halutaanpainallusajo = true;
  k.sekunnit(4);
  ASSERT_FALSE(t.paikannusajoOnOff) << "the flight has ended";
  EXPECT_TRUE(Spritehiiri::kohdeajohotspot);
  EXPECT_TRUE(k.auki(a));
  // 600 s in place of a tap's ten, which is what the wait of 30 s below relies on.
  EXPECT_FLOAT_EQ(Spritehiiri::apuhptekstiaika, 600);
  k.sekunnit(30);
  EXPECT_TRUE(k.auki(a)) << "open long after a tap's ten seconds";
  // Any press ends that: the popup closes 0.2 s after it, unless the flight left its marker
  // under the crosshair, which then holds it a second at a time as it does any marker.
  const engine::Vec2 tyhja{0.5f * k.e().device.profile.width, 0.9f * k.e().device.profile.height};
  k.napauta(tyhja);
  EXPECT_FALSE(Spritehiiri::kohdeajohotspot);
  k.sekunnit(0.3);
  // Where the flight leaves its marker is not fixed, so both outcomes are accepted; a hold of 1
  // and not 600 shows that the flight's long display time is over.
  if (Testi::hitsadetys.object == &k.obj(a))
    EXPECT_FLOAT_EQ(Spritehiiri::apuhptekstiaika, 1);
  else
    EXPECT_FALSE(k.auki(a));
}

}  // namespace

namespace {

// The picture belongs to its popup: the popup's closing drops it, and an opening of another
// webcam replaces it, so no picture of an earlier opening stays in the resources.
TEST(MarkerScenario, WebcamPictureGoesWithItsPopup) {
  // The last argument makes the sample server deliver the webcam pictures.
  Kartta k("Selko", "", "device android 1080 1920 420\n", true);
  const int c = k.loyda([&k](int n) { return k.m(n).onkoKamera; });
  ASSERT_GT(c, 0);
  const int toinen = k.loyda([&k](int n) { return k.m(n).onkoKamera; }, c);
  ASSERT_GT(toinen, 0);
  k.napauta(c);
  k.aja("step 2\n");
  ASSERT_TRUE(Spritehiiri::kamerakuvaasetettu);
  // The name is copied, as closing the popup clears the static it comes from and the resource must
  // still be looked up afterwards.
  const std::string eka = Spritehiiri::kuvaboxtausta1;
  EXPECT_TRUE(k.e().resources.hasImage(eka));
  k.sekunnit(11);  // a tap's display time
  ASSERT_FALSE(k.auki(c));
  EXPECT_FALSE(k.e().resources.hasImage(eka)) << "the closed popup's picture stayed";
  EXPECT_FALSE(Spritehiiri::kamerakuvaasetettu);
  EXPECT_TRUE(Spritehiiri::kuvaboxtausta1.empty());

  k.napauta(c);
  k.aja("step 2\n");
  const std::string toka = Spritehiiri::kuvaboxtausta1;
  ASSERT_TRUE(Spritehiiri::kamerakuvaasetettu);
  // Each of these openings stores its picture under a new name, so a later one does not overwrite
  // an earlier one; the old picture has to be dropped explicitly.
  EXPECT_NE(toka, eka);
  EXPECT_TRUE(k.e().resources.hasImage(toka));
  // Well within the ten seconds, so the first popup is still due to be open and its picture goes
  // by replacement, not by timeout.
  k.sekunnit(1.1);
  k.napauta(toinen);
  k.aja("step 2\n");
  ASSERT_TRUE(k.auki(toinen));
  EXPECT_FALSE(k.e().resources.hasImage(toka)) << "the replaced picture stayed";
  EXPECT_TRUE(k.e().resources.hasImage(Spritehiiri::kuvaboxtausta1));
}

TEST(MarkerScenario, WebcamPopupShowsThePictureOnceItArrivesAndNothingWithout) {
  for (bool kuvat : {true, false}) {
    SCOPED_TRACE(kuvat ? "pictures served" : "pictures missing");
    Kartta k("Selko", "", "device android 1080 1920 420\n", kuvat);
    const int c = k.loyda([&k](int n) { return k.m(n).onkoKamera; });
    ASSERT_GT(c, 0);
    k.napauta(c);
    k.aja("step 2\n");
    ASSERT_TRUE(k.auki(c));
    EXPECT_EQ(Spritehiiri::kamerakuvaasetettu, kuvat);
    const auto d = k.piirretty(c);
    if (!kuvat) {
      // The popup is open by its state, as asserted above, yet draws neither box nor text.
      EXPECT_TRUE(d.empty()) << "a webcam without its picture keeps its box closed";
      continue;
    }
    // The box comes first and the picture after it, so the picture is drawn on top.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, "box");
    EXPECT_EQ(d[0].text, k.m(c).hpinfoteksti);
    EXPECT_EQ(d[0].align, "LowerCenter");
    ASSERT_TRUE(d[1].texture);
    EXPECT_EQ(*d[1].texture, Spritehiiri::kuvaboxtausta1);
    EXPECT_TRUE(k.e().resources.hasImage(Spritehiiri::kuvaboxtausta1));
    // A tap on the picture opens the camera's page; the box stays.
    const engine::GuiRect r = d[0].rect;
    const float H = static_cast<float>(k.e().device.profile.height);
    k.sekunnit(1.1);
    // GUI rectangles measure y from the top and taps from the bottom, so the picture's middle is
    // turned over with the screen height.
    k.napauta(engine::Vec2{r.x + r.width / 2, H - (r.y + r.height / 2)});
    ASSERT_EQ(k.e().device.openedUrls.size(), 1u);
    EXPECT_EQ(k.e().device.openedUrls[0], k.e().web.resolve(k.m(c).kameraosoite));
    EXPECT_TRUE(k.e().device.openedUrls[0].starts_with("http")) << k.e().device.openedUrls[0];
    EXPECT_TRUE(k.auki(c));
  }
}

TEST(MarkerScenario, WeatherLabelsStayOffTheHelpScreenAndTheLists) {
  Kartta k("Selko");
  k.sekunnit(2);
  const auto lampo = [&k](int n) {
    // Looks only at what marker n draws itself, so another meter's label cannot answer for it.
    for (const auto& d : k.piirretty(n))
      if (d.text.ends_with("°C")) return true;
    return false;
  };
  int mittari = 0;
  // Takes the first meter whose label is really drawn. A meter without one would make the later
  // checks for a missing label pass for nothing.
  for (int n = 1; n <= Hotspotit::hotspotmaara && !mittari; ++n)
    if (k.m(n).onkoMittari && lampo(n)) mittari = n;
  ASSERT_GT(mittari, 0) << "no weather meter shows its temperature";
  const float H = static_cast<float>(k.e().device.profile.height);
  const Testi& t = *k.e().scene().find("Vaarorinne")->get<Testi>();
  const auto keski = [H](const engine::GuiRect& r) { return engine::Vec2{r.x + r.width / 2, H - (r.y + r.height / 2)}; };
  k.napauta(keski(t.ohjepainikekoordinaatit));
  k.sekunnit(1.5);
  ASSERT_TRUE(Testi::ohjenakyvissa);
  EXPECT_FALSE(lampo(mittari)) << "a temperature label lies over the help text";
  k.napauta(keski(t.okpainikekoordinaatit));
  k.sekunnit(1.5);
  ASSERT_FALSE(Testi::ohjenakyvissa);
  // The label's return shows that it was the help screen that hid it, not a marker that had left
  // the view.
  EXPECT_TRUE(lampo(mittari));
  // The settings bar open, then the first category's list.
  k.napauta(keski(Testi::asetuksetpainikekoordinaatit));
  k.sekunnit(2);
  const engine::GuiRect c = Testi::Kategoriapainalluskoordinaatit;
  // A point an eighth of the way down the category area and 0.78 across it, again with y turned
  // over.
  k.napauta(engine::Vec2{c.x + 0.78f * c.width, H - (c.y + 0.125f * c.height)});
  k.sekunnit(1.5);
  ASSERT_EQ(Testi::scrollteksti, 1);
  EXPECT_FALSE(lampo(mittari)) << "a temperature label lies over the list";
}

TEST(MarkerScenario, TheSearchBannerOnTheFirstMarkerShowsNoPictureOfItsHotspot) {
  Kartta k("Geopark", "", "device desktop 1920 1080 96\n");
  const float H = static_cast<float>(k.e().device.profile.height);
  const engine::GuiRect ikoni = Testi::paikkahakupainalluskoordinaatit;
  k.napauta(engine::Vec2{ikoni.x + ikoni.width / 2, H - (ikoni.y + ikoni.height / 2)});
  // Opens the search, types the name, picks a suggestion and waits for the flight to the place to
  // finish; the assertion below confirms where it went.
  k.aja("step 2\nwait 2.5\ntype Kangaskylä\nstep 3\nclick-ui \"Button (2)\"\nstep 2\nwait 6\n");
  ASSERT_EQ(TestiJaetut::ajettupaikkaanNimi, "Kangaskylä");
  // The search banner is read from marker 1's drawing, so that marker must be on the screen for
  // the checks to mean anything.
  ASSERT_TRUE(k.obj(1).get<engine::SpriteRenderer>()->enabled) << "the first marker left the screen";
  const auto d = k.piirretty(1);
  ASSERT_FALSE(d.empty());
  // The text must begin with this, not merely contain it; 1/1 means that the name has a single
  // match.
  EXPECT_EQ(d[0].text.rfind("1/1 Kangaskylä", 0), 0u) << d[0].text;
  for (const auto& i : d) EXPECT_NE(i.kind, "texture") << (i.texture ? *i.texture : "") << " beside the search banner";
  EXPECT_EQ(Spritehiiri::hpinfoboxHS1.width, 0);
}

// Offline, a second tap on a site's banner opens its text in the panel below; the search
// column and the site's thumbnail stay on screen at the left and must not cover the text.
TEST(MarkerScenario, TheOfflineTextStandsClearOfTheSearchColumnAndTheThumbnail) {
  // The last two arguments switch off the pictures and the connection, which puts the geopark in
  // its offline state.
  Kartta k("Geopark", "", "device android 1080 1920 420\n", false, false);
  ASSERT_FALSE(Hotspotit::sovellusOnline);
  const int a = k.loyda();
  ASSERT_GT(a, 0);
  k.napauta(a);
  ASSERT_TRUE(k.auki(a));
  k.sekunnit(1.5);
  const float H = static_cast<float>(k.e().device.profile.height);
  // Turns a rectangle with y down into one with y up, measured from its lower edge: on a screen
  // 1920 high, y 100 and height 50 give 1770.
  const auto ruudulla = [H](const engine::GuiRect& r) { return engine::ScreenRect{r.x, H - (r.y + r.height), r.width, r.height}; };
  const engine::GuiRect b = Spritehiiri::hpinfoboxHS;
  // The second tap goes on the banner itself, not on the marker.
  k.napauta(engine::Vec2{b.x + b.width / 2, H - (b.y + b.height / 2)});
  k.aja("step 2\n");
  ASSERT_EQ(Testi::scrollteksti, 2);
  ASSERT_GT(Spritehiiri::hpinfoboxHS1.width, 0) << "no thumbnail beside the banner";
  const engine::GuiRect ikoni = Testi::paikkahakupainalluskoordinaatit;
  // The column is taken as the search icon and as much again below it.
  const engine::ScreenRect sarake = ruudulla({ikoni.x, ikoni.y, ikoni.width, 2 * ikoni.height});
  const engine::ScreenRect kuva = ruudulla(Spritehiiri::hpinfoboxHS1);
  bool nakyy = false;
  for (const engine::UiElement& u : engine::collectUi(k.e().scene())) {
    if (u.object->name != "3DtekstiText") continue;
    nakyy = true;
    // Only the part inside the clip is visible, so text scrolled out of the panel does not count
    // as covered.
    const engine::ScreenRect t = u.rect.intersect(u.clip);
    for (const auto& [peite, nimi] : {std::pair{sarake, "the search column"}, std::pair{kuva, "the thumbnail"}}) {
      const engine::ScreenRect p = t.intersect(peite);
      // Both sides must be positive for a real overlap; rectangles that only touch are accepted.
      EXPECT_FALSE(p.width > 0 && p.height > 0) << nimi << " covers the offline text";
    }
  }
  // If no such text element existed, the loop would check nothing and pass.
  EXPECT_TRUE(nakyy);
}

}  // namespace
