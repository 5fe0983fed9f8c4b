// Metre texts, height-difference rules and the splitting of the straight line, without a scene.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/measure/metrit.hpp"
#include "app/measure/palat.hpp"

namespace {

using engine::Vec3;
using measure::Metriasteikko;

TEST(MeasureTexts, HeightDifferenceAndDistancesByLanguage) {
  struct Case {
    int korkeusero, kieli;
    const char* teksti;
  } cases[] = {
      {-12, 2, "Alt.diff. 12 m (-)"}, {-12, 1, "Kork.ero 12 m (-)"}, {0, 2, "Alt.diff. 0 m"},
      {37, 1, "Kork.ero 37 m"},       {5, 0, "Alt.diff. 5 m"},
  };
  for (const auto& c : cases) EXPECT_EQ(measure::korkeuseroTeksti(c.korkeusero, c.kieli), c.teksti);

  EXPECT_EQ(measure::karttamittaTeksti(1234.5f, 1, "x"), "1234 m karttaetäisyys");  // ties to even
  EXPECT_EQ(measure::karttamittaTeksti(1235.5f, 2, "x"), "1236 m map distance");
  EXPECT_EQ(measure::karttamittaTeksti(10, 0, "entinen"), "entinen");  // no language yet: kept
  EXPECT_EQ(measure::maastomittaTeksti(0.4f), "0 m      ");
}

TEST(MeasureHeight, SignZeroMapDistanceAndTheGeoparkOffset) {
  const Metriasteikko s{2, 3, 1.5f};
  // -12.7 m: truncated toward zero.
  EXPECT_EQ(measure::korkeuseroMetreina({0, 10, 0}, {1, 10 - 12.7f / 1.5f, 0}, s, false), -12);
  EXPECT_EQ(measure::korkeuseroMetreina({0, 0, 0}, {0, 20, 1}, s, false), 30);
  // Straight above each other: no map distance, so no height difference either.
  EXPECT_EQ(measure::korkeuseroMetreina({4, 0, 4}, {4, 100, 4}, s, false), 0);
  EXPECT_FLOAT_EQ(measure::karttaetaisyys({4, 0, 4}, {4, 100, 4}, s), 0);
  // Sub-area to whole model: 40 m smaller in magnitude, and a smaller raw difference flips sign.
  EXPECT_EQ(measure::korkeuseroMetreina({0, 0, 0}, {1, 100, 0}, s, true), 110);
  EXPECT_EQ(measure::korkeuseroMetreina({0, 20, 0}, {1, 0, 0}, s, true), 10);
  EXPECT_EQ(measure::korkeuseroMetreina({0, 0, 0}, {1, 20, 0}, s, true), -10);
  // Map distance by the per-axis scales: 3 * 2 across, 4 * 3 along... and the straight distance.
  EXPECT_FLOAT_EQ(measure::karttaetaisyys({0, 0, 0}, {-3, 0, 4}, {1, 1, 1}), 5);
  EXPECT_FLOAT_EQ(measure::suoraEtaisyys({0, 0, 0}, {3, 4, 0}, {1, 1, 1}), 5);
}

// A line along +x whose terrain surface is crossed at the given x; the ground lies under the
// line outside the hill intervals [c0, c1], [c2, c3], ...
struct Rinne {
  std::vector<float> ylitykset;
  bool maanAlla(float x) const {
    bool alla = false;
    for (float c : ylitykset)
      if (x > c) alla = !alla;
    return alla;
  }
  std::optional<Vec3> osuma(Vec3 o, Vec3 d, float max) const {
    for (float c : ylitykset) {
      float t = (c - o.x) / d.x;
      if (t >= 0 && t <= max) return Vec3{c, 0, 0};
    }
    return std::nullopt;
  }
};

std::vector<measure::SuoraPala> palat(const Rinne& r, float alku, float loppu, int viivamaara = 30) {
  return measure::suoranPalat(
      Vec3{alku, 0, 0}, Vec3{loppu, 0, 0}, [&](Vec3 o, Vec3 d, float m) { return r.osuma(o, d, m); },
      [&](Vec3 p) { return !r.maanAlla(p.x); }, viivamaara);
}

TEST(MeasurePieces, OddAboveEvenThroughTheHill) {
  struct Case {
    std::vector<float> ylitykset;
    float alku, loppu;
    int viivamaara;
    std::vector<int> numerot;
    std::vector<float> loput;
  } cases[] = {
      {{30, 60}, 0, 100, 30, {1, 2, 3}, {30, 60, 100}},
      // Starting inside a hill skips line 1.
      {{-10, 20}, 0, 50, 30, {2, 3}, {20, 50}},
      // Two hills.
      {{10, 20, 40, 45}, 0, 80, 30, {1, 2, 3, 4, 5}, {10, 20, 40, 45, 80}},
      // Flat ground: one piece.
      {{}, 0, 500, 30, {1}, {500}},
      // Drawing stops at the last line object.
      {{10, 20, 40, 45}, 0, 80, 3, {1, 2, 3}, {10, 20, 40}},
      // The end inside the tolerance of a crossing ends the line there.
      {{30, 97}, 0, 100, 30, {1, 2}, {30, 97}},
  };
  for (const auto& c : cases) {
    auto p = palat({c.ylitykset}, c.alku, c.loppu, c.viivamaara);
    ASSERT_EQ(p.size(), c.numerot.size()) << c.loppu << " " << c.ylitykset.size();
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].numero, c.numerot[i]);
      EXPECT_FLOAT_EQ(p[i].loppu.x, c.loput[i]);
      EXPECT_FLOAT_EQ(p[i].alku.x, i == 0 ? c.alku : c.loput[i - 1]);
    }
  }
}

}  // namespace
