/*
 * Runs script pieces against one persistent runner, so engine state carries over from call to call
 * while tests inspect it in between. The marker's position and the expected point both come out in
 * model coordinates, which makes them directly comparable.
 */
#include "tests/location/scenario_fixture.hpp"

#include <gtest/gtest.h>

#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "engine/runtime/engine.hpp"
#include "shell/scenario/editions.hpp"

namespace locationtest {

const char* const kVaaroAlku =
    "edition Vaaro\n"
    "device android 540 960 210\n"
    "setting-int kieli 2\n"
    "location 67.5673 24.2275 4 8 300\n"
    "wait 6\n";
// A zero due time makes the next fix start at once; the closing newline lets further commands be
// appended.
const char* const kOmaSijaintiPaalle =
    "set Testi.paikannusOnOff true\n"
    "set Testi.paikannusSeurAika 0\n";

Skenaario::Skenaario() : runner_(scenario::editionRunOptions(), out_) {}

// Errors are EXPECT failures because ASSERT cannot return from a non-void function, so the caller
// carries on after one.
std::vector<nlohmann::json> Skenaario::aja(const std::string& script) {
  auto parsed = scenario::parseScript(script);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(runner_.run(parsed.commands)) << runner_.error();
  std::vector<nlohmann::json> dumps;
  std::istringstream in(out_.str().substr(luettu_));
  // The buffer keeps growing; after 120 characters read, the next call parses from offset 120.
  luettu_ = out_.str().size();
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

engine::Engine& Skenaario::eng() { return *runner_.engine(); }

Testi& Skenaario::testi() { return *eng().scene().find("Vaarorinne")->get<Testi>(); }

std::array<float, 3> Skenaario::palloMallissa() {
  Testi& t = testi();
  engine::Vec3 p = t.rinnoramuuttuja->inverseTransformPoint(t.pallo->position());
  return {p.x, p.y, p.z};
}

std::string fixture(const std::string& name) {
  return std::string(MAASTO_CONTENT_DIR) + "/../tests/location/fixtures/" + name;
}

// Uses the app's own conversion, so tests check placement, not the conversion itself.
std::array<float, 2> tasolle(const std::string& latLon) {
  GeoPosition g = readGeoPosition(latLon, Muuttujat::NE_avainluku);
  GeoModelPoint p = geoToModel(Muuttujat::geoRecord(), g.N, g.E, Muuttujat::ero_n / Muuttujat::ero_N,
                               Muuttujat::ero_e / Muuttujat::ero_E);
  return {p.x, p.z};
}

}  // namespace locationtest
