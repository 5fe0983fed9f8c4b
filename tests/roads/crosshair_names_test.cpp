// The place name under the crosshair: which place, and how its label fades in its slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/places/crosshair_names.hpp"

using namespace paikat;

namespace {

// Places in one coarse cell pair: rows of cell c0 then of its right neighbour.
struct Paikat {
  std::vector<float> N, E;
  std::vector<std::string> nimi, tyyppi;
  std::vector<int> mittakaava;
  std::vector<std::string> ruudukko = std::vector<std::string>(2500, "-1");
  void lisaa(float n, float e, std::string nm, std::string t, int m) {
    N.push_back(n);
    E.push_back(e);
    nimi.push_back(std::move(nm));
    tyyppi.push_back(std::move(t));
    mittakaava.push_back(m);
  }
  Paikkanakyma nakyma() const { return {N, E, nimi, tyyppi, mittakaava, &ruudukko, {5000, 5000, 0, 0}}; }
};

}  // namespace

TEST(CrosshairNames, NearestSuitablePlace) {
  // Cells are 100 x 100; the crosshair stands at n 4950, e 50 (cell 0).
  Paikat p;
  p.ruudukko[0] = "0";
  p.lisaa(4960, 50, "Kalliojärvi", "300", 25000);      // a lake area code: never labelled
  p.lisaa(4940, 60.9f, "Hietala", "110", 25000);        // e truncated: 60 -> distance 14.1
  p.lisaa(4940, 40, "Ahola", "110", 25000);             // the same distance, later row
  p.lisaa(4900, 50, "Suomenselkä", "415", 500000);
  p.ruudukko[2] = "4";
  p.lisaa(4950, 230, "Kivijärvi", "420", 500000);       // two cells to the right
  const auto v = p.nakyma();
  EXPECT_EQ(lahinNimipaikka(v, 50, 4950, true), 1);
  // Far: only the 500000 class, from the 5 x 5 block.
  EXPECT_EQ(lahinNimipaikka(v, 50, 4950, false), 3);
  EXPECT_EQ(lahinNimipaikka(v, 200, 4950, false), 4);
  EXPECT_EQ(lahinNimipaikka(v, 200, 4950, true), 4);
  EXPECT_EQ(lahinNimipaikka(v, 2500, 2500, true), -1);
  for (const char* t : {"200", "300", "310", "570", "1300"}) EXPECT_TRUE(nimetonTyyppi(t)) << t;
  EXPECT_FALSE(nimetonTyyppi("110"));
}

TEST(CrosshairNames, LabelStyleByType) {
  EXPECT_EQ(nimenFonttikoko("110"), 20);
  EXPECT_EQ(nimenFonttikoko("400"), 18);
  EXPECT_TRUE(nimiKursiivilla("400"));
  EXPECT_TRUE(nimiKursiivilla("435"));
  EXPECT_FALSE(nimiKursiivilla("110"));
}

TEST(CrosshairNames, FadesInOutAndResumesFromTheOpacityReached) {
  const Haivytys h;
  float t = 10;
  EXPECT_FLOAT_EQ(*nimenAlfa(t, 10, true, h), 0.2f);
  EXPECT_NEAR(*nimenAlfa(t, 10.35f, true, h), 0.2f + 0.5f * 0.73f, 1e-5);
  // Complete: the fade-out begins at the end of the fade-in.
  EXPECT_NEAR(*nimenAlfa(t, 11, true, h), 0.2f + (1 - 0.3f / 2) * 0.73f, 1e-5);
  EXPECT_FLOAT_EQ(t, -10.7f);
  EXPECT_FALSE(nimenAlfa(t, 12.8f, true, h).has_value());
  // Left while fading in: fades out from the same opacity.
  float u = 20;
  auto a = nimenAlfa(u, 20.35f, false, h);
  EXPECT_LT(u, 0);
  EXPECT_NEAR(*a, 0.2f + 0.5f * 0.73f, 1e-5);

  // Back onto a fading name: it fades in again from where its fade-out had got to.
  std::vector<std::string> nimet(5);
  std::vector<float> aika(5, 0);
  std::vector<engine::Vec3> paikka(5);
  std::vector<std::string> tyyppi(5);
  std::vector<int> rivi(5, -1);
  Nimipaikat s{nimet, aika, paikka, tyyppi, rivi};
  paivitaNimipaikat(s, 40, "Hietala", {1, 2, 3}, "110", 30, h);
  EXPECT_EQ(nimet[0], "Hietala");
  aika[0] = -30.7f;  // fading out since 30.7
  // Half a second out: alpha 0.2 + 0.75 x 0.73. The model has moved since, so the place's
  // dropped point differs by float noise; it is still the same place.
  paivitaNimipaikat(s, 40, "Hietala", {1, 2.0003f, 3}, "110", 31.2f, h);
  float v = aika[0];
  EXPECT_NEAR(*nimenAlfa(v, 31.2f, true, h), 0.2f + 0.75f * 0.73f, 1e-4);
  EXPECT_EQ(std::count(nimet.begin(), nimet.end(), "Hietala"), 1);
  // Another place of the same name takes a slot of its own.
  paivitaNimipaikat(s, 41, "Hietala", {1, 2, 3}, "110", 31.3f, h);
  EXPECT_EQ(std::count(nimet.begin(), nimet.end(), "Hietala"), 2);
}

TEST(CrosshairNames, SixthNameTakesTheSlotChosenByAge) {
  const Haivytys h;
  std::vector<std::string> nimet(5);
  std::vector<float> aika(5, 0);
  std::vector<engine::Vec3> paikka(5);
  std::vector<std::string> tyyppi(5);
  std::vector<int> rivi(5, -1);
  Nimipaikat s{nimet, aika, paikka, tyyppi, rivi};
  const char* n[] = {"A", "B", "C", "D", "E"};
  // A name fading out keeps its label while slots are free.
  paivitaNimipaikat(s, 0, "A", {0, 0, 0}, "110", 10, h);
  aika[0] = -10.7f;
  paivitaNimipaikat(s, 1, "B", {1, 0, 0}, "110", 11, h);
  EXPECT_EQ(nimet[1], "B");
  EXPECT_EQ(aika[0], -10.7f);
  aika[0] = 10;  // A is current again
  for (int i = 2; i < 5; ++i) paivitaNimipaikat(s, i, n[i], {float(i), 0, 0}, "110", 10.0f + i, h);
  EXPECT_EQ(nimet, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  // Fading out: B since 13, D since 12 (the earliest fade-out), the rest fading in.
  aika[1] = -13;
  aika[3] = -12;
  const std::vector<float> ennen = aika;
  paivitaNimipaikat(s, 9, "F", {9, 0, 0}, "110", 20, h);
  EXPECT_EQ(nimet[3], "F");
  EXPECT_EQ(aika[3], 20);
  for (size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(aika[i], ennen[i]) << i;
}
