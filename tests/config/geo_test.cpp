// The geo-to-model conversion per edition, the swap rule and the metre scales.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"
#include "app/config/number_parser.hpp"

namespace {

// The record is held by value, so a test can alter a copy of it. The two factors are model units
// per degree, north and east.
struct Edition {
  GeoRecord r;
  float kerroin_n, kerroin_e;
};

// The factors divide by the spans ero_N and ero_E, so the block must be filled before they are
// worked out. Muuttujat stays set to this edition afterwards, and the tests read further scales
// from it.
Edition edition(const std::string& tag) {
  Muuttujat::reset();
  Muuttujat::selectEdition(tag);
  Muuttujat::fillEditionBlock(nullptr, 0, 0);
  return {Muuttujat::geoRecord(), Muuttujat::ero_n / Muuttujat::ero_N, Muuttujat::ero_e / Muuttujat::ero_E};
}

const char* const kEditions[] = {"Geopark", "Vaaro", "Kupura", "Selko"};

// Both offsets are zero at the reference point, so the shift must come through exactly, also in
// Geopark, where the projection term is switched on.
TEST(GeoToModel, ReferencePointLandsOnTheModelShift) {
  for (const char* tag : kEditions) {
    Edition ed = edition(tag);
    GeoModelPoint p = geoToModel(ed.r, ed.r.center_N, ed.r.center_E, ed.kerroin_n, ed.kerroin_e);
    EXPECT_EQ(p.x, ed.r.center_e) << tag;
    EXPECT_EQ(p.z, ed.r.center_n) << tag;
  }
}

// Offsets of 0.01 degrees north and east, turned into metres with the edition's scales,
// must agree with the length of a degree on the ellipsoid there: this ties the record's
// spans, scales and axis directions together.
TEST(GeoToModel, ModelOffsetsMatchGroundDistances) {
  constexpr double kPi = 3.14159265358979323846;
  for (const char* tag : kEditions) {
    Edition ed = edition(tag);
    const float N0 = ed.r.center_N, E0 = ed.r.center_E;
    GeoModelPoint o = geoToModel(ed.r, N0, E0, ed.kerroin_n, ed.kerroin_e);
    GeoModelPoint north = geoToModel(ed.r, N0 + 0.01f, E0, ed.kerroin_n, ed.kerroin_e);
    GeoModelPoint east = geoToModel(ed.r, N0, E0 + 0.01f, ed.kerroin_n, ed.kerroin_e);
    EXPECT_LT(north.z, o.z) << tag << ": z falls towards the north";
    EXPECT_LT(east.x, o.x) << tag << ": x falls towards the east";

    double lat = N0 * kPi / 180;
    // Metres per degree from the usual cosine series in latitude. At Selko's 67.7946 degrees they
    // give about 111,530 m north and 42,190 m east, so 0.01 degrees is roughly 1115 m and 422 m.
    double mPerDegLat = 111132.95 - 559.82 * std::cos(2 * lat) + 1.175 * std::cos(4 * lat);
    double mPerDegLon = 111412.88 * std::cos(lat) - 93.5 * std::cos(3 * lat);
    // Both x and z of the offset go into the length, so a sideways skew counts too. A length has
    // no sign, which is why the axis directions are checked separately above.
    float dn = mapDistanceMetres({north.x - o.x, 0, north.z - o.z}, Muuttujat::metriUkoordIL,
                                 Muuttujat::metriUkoordPE);
    float de = mapDistanceMetres({east.x - o.x, 0, east.z - o.z}, Muuttujat::metriUkoordIL,
                                 Muuttujat::metriUkoordPE);
    EXPECT_NEAR(dn / (0.01 * mPerDegLat), 1.0, 0.03) << tag;
    EXPECT_NEAR(de / (0.01 * mPerDegLon), 1.0, 0.03) << tag;
  }
}

TEST(GeoToModel, GeoparkProjectionTermScalesWithDistanceFromItsMeridian) {
  Edition ed = edition("Geopark");
  // Same record with only the projection term off, so any difference from it is the correction
  // alone.
  GeoRecord flat = ed.r;
  flat.projektiopoikkeus = 0;
  const float N = 64.8f;

  GeoModelPoint onMeridian = geoToModel(ed.r, N, 27.0f, ed.kerroin_n, ed.kerroin_e);
  GeoModelPoint plain = geoToModel(flat, N, 27.0f, ed.kerroin_n, ed.kerroin_e);
  EXPECT_EQ(onMeridian.projektiokerroin, 0.0f);
  EXPECT_EQ(onMeridian.x, plain.x);  // the third-order terms vanish
  EXPECT_EQ(onMeridian.z, plain.z);

  // The factor is 0 on the 27 degree meridian and reaches 1 at 1.50276 degrees west of it, so here
  // the corrections apply at full weight: 4.5 for z and -3.9 for x.
  const float west = 27.0f - 1.50276f;
  GeoModelPoint one = geoToModel(ed.r, N, west, ed.kerroin_n, ed.kerroin_e);
  GeoModelPoint base = geoToModel(flat, N, west, ed.kerroin_n, ed.kerroin_e);
  EXPECT_FLOAT_EQ(one.projektiokerroin, 1.0f);
  EXPECT_NEAR(one.z, base.z - one.N_muutos * 4.5f, 1e-3f);
  EXPECT_NEAR(one.x, base.x - one.E_muutos * -3.9f, 1e-3f);
  // Without this, an N_muutos of zero would let the check on z pass with no correction made.
  EXPECT_NE(one.z, base.z);
}

// About 111,282 units per degree of latitude makes one model unit a metre. Going 0.01 degrees
// south therefore raises z by about 1112.8. Floats near 67.8 lie some 0.0000076 degrees apart, or
// 0.85 m, hence the tolerance of a metre.
TEST(GeoToModel, SelkoIsAPureScaleAndShiftInMetres) {
  Edition ed = edition("Selko");
  EXPECT_NEAR(ed.kerroin_n, 111282.0f, 5.0f);
  GeoModelPoint p = geoToModel(ed.r, ed.r.center_N - 0.01f, ed.r.center_E + 0.02f, ed.kerroin_n, ed.kerroin_e);
  EXPECT_EQ(p.N_muutos, 0.0f);
  EXPECT_EQ(p.E_muutos, 0.0f);
  EXPECT_EQ(p.z, ed.r.center_n + p.n);
  EXPECT_EQ(p.x, ed.r.center_e + p.e);
  EXPECT_NEAR(p.z, 1112.8f, 1.0f);
}

// The numbers swap when the first is below the edition's NE_avainluku. With 60, 24.2275 is taken
// for a longitude and moves to E; with 0, as in Kupura and Selko, no positive number is below the
// key and the text's order stands.
TEST(GeoPositionText, SwapRulePerEdition) {
  struct Case {
    const char* tag;
    const char* text;
    float N, E;
  } cases[] = {
      {"Vaaro", "24.2275,67.5673", 67.5673f, 24.2275f},    // longitude first: swapped
      {"Vaaro", "67.5673,24.2275", 67.5673f, 24.2275f},
      {"Geopark", "26.49878,64.600193", 64.600193f, 26.49878f},
      {"Kupura", "28.0574,63.2788", 28.0574f, 63.2788f},   // Kupura never swaps
      {"Selko", "24.837265,67.794621", 24.837265f, 67.794621f},
  };
  for (const auto& c : cases) {
    // Called for its effect on Muuttujat, which supplies the key on the next line.
    edition(c.tag);
    GeoPosition g = readGeoPosition(c.text, Muuttujat::NE_avainluku);
    EXPECT_FLOAT_EQ(g.N, c.N) << c.tag << " " << c.text;
    EXPECT_FLOAT_EQ(g.E, c.E) << c.tag << " " << c.text;
  }
  float N = 60, E = 20;
  EXPECT_FALSE(swapIfLongitudeFirst(N, E, 60));  // strictly below swaps
  EXPECT_THROW(readGeoPosition("64.6", 60), NumberFormatError);
  EXPECT_THROW(readGeoPosition("64.6,x", 60), NumberFormatError);
}

// Map distance ignores y: (-3 * 2)^2 + (4 * 1.5)^2 = 72, whose root is about 8.49 m. Height
// difference ignores the sign: 10 up and 10 down both give 5.
TEST(MetreScales, MapDistanceAndHeightDifference) {
  engine::Vec3 d{-3, 10, 4};
  EXPECT_FLOAT_EQ(mapDistanceMetres(d, 2, 1.5f), std::sqrt(36.0f + 36.0f));
  EXPECT_FLOAT_EQ(heightDifferenceMetres(d, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(heightDifferenceMetres({0, -10, 0}, 0.5f), 5.0f);
}

}  // namespace
