// The road under the crosshair: the ring search of the fine grid and the geometric search
// that fills it.
#include <gtest/gtest.h>

#include "app/places/roads/road_search.hpp"

using namespace tiet;

namespace {

constexpr int kS = 1086;  // columns of the fine grid

std::vector<int16_t> tyhja() { return std::vector<int16_t>(static_cast<size_t>(907) * kS, -1); }

}  // namespace

TEST(RoadRing, FirstRoadOfTheNearestRingInTheFixedOrder) {
  const int c = 400 * kS + 500;
  struct Tapaus {
    const char* nimi;
    std::vector<std::pair<int, int16_t>> tiet;  // cell, road
    int odotettu, rengas;
  };
  const Tapaus tapaukset[] = {
      {"one row down before one column left", {{c - 1, 7}, {c - kS, 3}}, c - kS, 1},
      {"column left before right", {{c + 1, 7}, {c - 1, 3}}, c - 1, 1},
      {"straight before diagonal", {{c - kS - 1, 7}, {c + kS, 3}}, c + kS, 1},
      {"nearer ring wins", {{c - 3 * kS, 7}, {c + 2, 3}}, c + 2, 2},
      {"nothing within the rings", {{c + 4, 3}}, c, 3},
  };
  for (const Tapaus& t : tapaukset) {
    auto g = tyhja();
    for (auto [i, k] : t.tiet) g[static_cast<size_t>(i)] = k;
    int rengas = 0;
    EXPECT_EQ(rengashaku(g, c, kS, renkaidenRaja(0.1f), rengas), t.odotettu) << t.nimi;
    EXPECT_EQ(rengas, t.rengas) << t.nimi;
  }
  // Far out the rings reach further: up to ten.
  EXPECT_EQ(renkaidenRaja(0.1f), 4);
  EXPECT_EQ(renkaidenRaja(0.75f), 7.5f);
  EXPECT_EQ(renkaidenRaja(5), 11);
}

TEST(RoadRing, ExtentsAndCells) {
  const Tielaajuus l{1000, 2000, -1000, -2000};
  EXPECT_TRUE(kaukanaReunoista(0, 0, l));
  EXPECT_FALSE(kaukanaReunoista(901, 0, l));
  EXPECT_FALSE(kaukanaReunoista(0, -1950, l));
  EXPECT_EQ(hienoRuutu(-1000, -2000, l, 907, kS), 0);
  EXPECT_EQ(ruutu50(1000, -2000, l), 0);
  EXPECT_EQ(ruutu50(-1000, 2000, l), 50 * 50 + 50);  // readers skip it
}

namespace {

// Roads as point lists, sorted the way the tool files them (one coarse cell here).
struct Verkko {
  std::vector<float> N, E;
  std::vector<int> ind, seur, ruudut = std::vector<int>(2500, -1);
  std::vector<std::string> nimet;
  Verkko(std::vector<std::string> n, const std::vector<std::vector<std::pair<float, float>>>& tiet) : nimet(std::move(n)) {
    for (size_t k = 0; k < tiet.size(); ++k)
      for (size_t i = 0; i < tiet[k].size(); ++i) {
        E.push_back(tiet[k][i].first);
        N.push_back(tiet[k][i].second);
        ind.push_back(static_cast<int>(k));
        seur.push_back(i + 1 < tiet[k].size() ? static_cast<int>(N.size()) : -2);
      }
    ruudut[25 * 50 + 25] = 0;  // every row in the cell of (50, 50)
  }
  Tieverkko v() const { return {N, E, ind, seur, nimet, ruudut, {100, 100, 0, 0}}; }
};

}  // namespace

TEST(RoadGeometric, SmallestDetourWinsAndZeroBeatsAll) {
  // Row 0 is never a segment end; road 1 passes exactly through the query (50, 50).
  Verkko w({"Kuusitie", "Harjutie"}, {{{0, 0}, {40, 50.5f}, {60, 50.5f}, {61, 51}}, {{48, 48}, {52, 52}, {52, 53}}});
  std::string nimi;
  Tiehaku tila;
  Tieosuma o = lahinTie(w.v(), 50, 50, nimi, tila);
  EXPECT_EQ(o.tie, 1);
  EXPECT_EQ(nimi, "Harjutie");
  EXPECT_EQ(o.riviA, 5);
  EXPECT_EQ(o.riviB, 4);
  // Away from both, nothing within a detour of 3.
  Tiehaku tila2;
  EXPECT_EQ(lahinTie(w.v(), 10, 90, nimi, tila2).tie, -1);
}

TEST(RoadGeometric, IndexRoadsOnlyWhileAnIndexRoadIsShown) {
  Verkko w({"Indeksi: 40007", "Suontie"}, {{{0, 0}, {45, 50}, {55, 50}, {56, 50}}, {{0, 0}, {40, 52}, {60, 52}, {61, 52}}});
  struct Tapaus {
    const char* naytetty;
    int odotettu;
  };
  for (Tapaus t : {Tapaus{"", 1}, Tapaus{"Kuusitie", 1}, Tapaus{"Indeksi: 1", 0}}) {
    std::string nimi = t.naytetty;
    Tiehaku tila;
    EXPECT_EQ(lahinTie(w.v(), 50, 50, nimi, tila).tie, t.odotettu) << t.naytetty;
  }
}
