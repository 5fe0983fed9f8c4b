// The location fix on the Vaaro scene: when a reading is published, what the service states
// leave behind, and the waits of a run's first fix.
#include <gtest/gtest.h>

#include "app/controller/testi.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "tests/location/scenario_fixture.hpp"

namespace locationtest {
namespace {

using nlohmann::json;

const json& arvo(const json& rivi, const char* nimi) { return rivi.at("values").at(nimi); }

TEST(LocationFix, AChangedReadingIsShownInTheFrameItsFixStarts) {
  engine::LogCapture log(true);
  Skenaario s;
  s.aja(std::string(kVaaroAlku) + kOmaSijaintiPaalle + "wait 5\n");
  ASSERT_EQ(s.testi().halkepsikoord, "67.5673,24.2275");
  EXPECT_EQ(s.testi().GPSsijainti, "67.5673, 24.2275 (alt: 300, hor.tarkk: 4, time 0)");

  // The service runs; the next fix is due in this very frame.
  auto d = s.aja(
      "location 67.57 24.23 3 6\n"
      "set Testi.paikannusSeurAika 0\n"
      "step 1\n"
      "dump Testi.halkepsikoord Testi.GPShaussa Testi.halkepsihortarkkuus Testi.wantedkoord "
      "sijaintipallotesti.renderer sijaintipallotesti_in.renderer Testi.raycastosuma\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(arvo(d[0], "Testi.halkepsikoord"), "67.57,24.23");
  EXPECT_EQ(arvo(d[0], "Testi.GPShaussa"), false);
  EXPECT_EQ(arvo(d[0], "Testi.halkepsihortarkkuus"), 3);
  EXPECT_EQ(arvo(d[0], "sijaintipallotesti.renderer"), true);
  EXPECT_EQ(arvo(d[0], "sijaintipallotesti_in.renderer"), true);
  EXPECT_EQ(arvo(d[0], "Testi.raycastosuma"), true);
  // On the terrain straight below the converted point.
  const auto xz = tasolle("67.57,24.23");
  const auto p = s.palloMallissa();
  EXPECT_NEAR(p[0], xz[0], 0.01f);
  EXPECT_NEAR(p[2], xz[1], 0.01f);
  EXPECT_GT(p[1], 0);
  EXPECT_EQ(s.testi().paikannusSeurAika, s.eng().clock.realtimeSinceStartup() + 8);
}

TEST(LocationFix, TheFirstFixOfARunWaitsTwoSecondsAndStartsTheService) {
  Skenaario s;
  // The service failed when the edition started it; the device has a position now.
  s.aja(
      "edition Vaaro\ndevice android 540 960 210\nlocation-fail\nwait 6\n"
      "location 67.57 24.23\n" +
      std::string(kOmaSijaintiPaalle) + "step 1\n");
  Testi& t = s.testi();
  EXPECT_TRUE(t.GPShaussa);
  EXPECT_TRUE(t.gpshakualoitettu);
  s.aja("wait 1.9\n");
  EXPECT_EQ(t.GPSsijainti, "") << "no failure text: the first fix waits before it asks";
  // Started again after 2 s it initialises; one 2-s poll later the reading is there.
  s.aja("wait 0.2\n");
  EXPECT_EQ(t.GPSsijainti, "");
  EXPECT_EQ(t.maxWait, 20);
  s.aja("wait 2\n");
  EXPECT_EQ(t.maxWait, 19);
  EXPECT_EQ(t.halkepsikoord, "67.57,24.23");
  EXPECT_FALSE(t.GPShaussa);

  // A failing service now: the next fix fails at once, without the first-fix wait, and the
  // failure text never reaches the marker.
  s.aja("location-fail\nset Testi.paikannusSeurAika 0\nstep 1\n");
  EXPECT_EQ(t.GPSsijainti, "Ei saatu laitesijaintia.");
  s.aja("set Testi.paikannusOnOff false\nwait 22\n");
  EXPECT_EQ(t.halkepsikoord, "67.57,24.23");
  EXPECT_FALSE(t.GPShaussa);
  EXPECT_TRUE(t.pallo->get<engine::MeshRenderer>()->enabled) << "the last fix stays shown";
}

TEST(LocationFix, ServiceStatesLeaveTheLastFix) {
  struct Case {
    const char* name;
    const char* tila;     // the device's location service now
    double odotus;        // seconds after the fix starts
    const char* teksti;   // GPSsijainti then
    bool haussa;          // GPShaussa then
  } cases[] = {
      // Disabled by the user: nothing written, the fix waits its whole 21 s.
      {"disabled", "location-off", 20.9, "", true},
      {"disabled, done", "location-off", 21.1, "", false},
      {"initialising forever", "location-init", 41, "Paikannus epäonnistui.", false},
      {"failed", "location-fail", 0, "Ei saatu laitesijaintia.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Skenaario s;
    s.aja(std::string(kVaaroAlku) + kOmaSijaintiPaalle + "wait 5\n");
    Testi& t = s.testi();
    const std::string ennen = t.GPSsijainti;
    t.GPSsijainti.clear();
    // One fix only: later starts would renew the counters of this one.
    s.aja(std::string(c.tila) + "\nset Testi.paikannusSeurAika 0\nstep 1\nset Testi.paikannusOnOff false\n");
    if (c.odotus > 0) s.aja("wait " + std::to_string(c.odotus) + "\n");
    EXPECT_EQ(t.GPSsijainti, c.teksti);
    EXPECT_EQ(t.GPShaussa, c.haussa);
    EXPECT_EQ(t.halkepsikoord, "67.5673,24.2275");
    EXPECT_TRUE(t.pallo->get<engine::MeshRenderer>()->enabled);
    EXPECT_FALSE(ennen.empty());
  }
}


TEST(LocationFix, AGpxReplayMovesTheMarkerAlongTheTrack) {
  // Six points 20 s apart, replayed twice as fast: a new point every 10 s, a fix every 8 s.
  Skenaario s;
  std::string script = "edition Vaaro\ndevice android 540 960 210\nlocation-gpx " + fixture("vaaro_walk.gpx") +
                       " 2\nwait 6\n" + kOmaSijaintiPaalle;
  for (int i = 0; i < 5; ++i)
    script += "wait 8\ndump Testi.halkepsikoord Testi.halkepsihortarkkuus sijaintipallotesti.localPosition\n";
  const auto d = s.aja(script);
  ASSERT_EQ(d.size(), 5u);
  std::vector<std::string> fixit;
  for (const json& rivi : d) {
    const std::string fix = arvo(rivi, "Testi.halkepsikoord");
    if (fixit.empty() || fixit.back() != fix) fixit.push_back(fix);
    const auto xz = tasolle(fix);
    EXPECT_NEAR(arvo(rivi, "sijaintipallotesti.localPosition")[0].get<float>(), xz[0], 0.02f) << fix;
    EXPECT_NEAR(arvo(rivi, "sijaintipallotesti.localPosition")[2].get<float>(), xz[1], 0.02f) << fix;
  }
  ASSERT_GE(fixit.size(), 4u);
  // North-east along the walk (z falls to the north), with the accuracy the file's dilution of
  // precision gives.
  for (size_t i = 1; i < fixit.size(); ++i) EXPECT_LT(tasolle(fixit[i])[1], tasolle(fixit[i - 1])[1]) << fixit[i];
  EXPECT_EQ(fixit.front(), "67.55,24.195");
  EXPECT_EQ(fixit.back(), "67.57473,24.24082");
  EXPECT_EQ(arvo(d.back(), "Testi.halkepsihortarkkuus"), 8) << "hdop 1.6 of that point times 5 m";
}

}  // namespace
}  // namespace locationtest
