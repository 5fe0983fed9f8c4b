// The place preparation tool's operations: the sort is stable and files rows as the grid
// does (clamped to 0 ... 49), the grid skips cells met out of order, the duplicate filter
// keeps every second line of a run, and the test copy pads a short file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/places/grid.hpp"
#include "app/places/tools/places/place_tool.hpp"

namespace pt = paikkatyokalu;

namespace {

TEST(Paikkatyokalu, SortIsStableByClampedCellAndCountsItsComparisons) {
  // Extents: n 0 ... 100, e 0 ... 100 (the tool's running maxima start at 0, minima at 90).
  pt::Paikkasarakkeet s;
  s.N = {"0", "100", "50.5", "100", "0,0", "50.5"};
  s.E = {"100", "0", "20", "0", "100", "20"};
  s.Nimi = {"etelä-itä 1", "pohjoinen-länsi 1", "keski 1", "pohjoinen-länsi 2", "etelä-itä 2", "keski 2"};
  s.Mittakaava = s.Korkeus = s.Tyyppi = {"1", "2", "3", "4", "5", "6"};
  const uint64_t vertailut = pt::kuplalajittele(s);
  EXPECT_EQ(s.Nimi, (std::vector<std::string>{"pohjoinen-länsi 1", "pohjoinen-länsi 2", "keski 1", "keski 2",
                                              "etelä-itä 1", "etelä-itä 2"}));
  EXPECT_EQ(s.Tyyppi, (std::vector<std::string>{"2", "4", "3", "6", "1", "5"}));  // rows move whole
  EXPECT_EQ(s.N[4], "0");                                                    // as the text read
  EXPECT_EQ(vertailut, 3u * 5u);  // three passes over five pairs, the last without a swap

  // The smallest n lies in row 50 and the largest e in column 50 before clamping.
  const paikat::Laajuus l = pt::laajuus(s.N, s.E);
  EXPECT_EQ(paikat::ruudunRivi(0, l), 50);
  EXPECT_EQ(paikat::ruudunSarake(100, l), 50);
  EXPECT_EQ(paikat::ruutu50Rajattu(0, 100, l), 49 * 50 + 49);
  EXPECT_EQ(paikat::ruutu50Rajattu(100, 0, l), 0);
  EXPECT_EQ(paikat::ruutu50(0, 0, l), 2500);  // a reader skips it
}

TEST(Paikkatyokalu, GridRecordsTheFirstRowOfEachCellMetInOrder) {
  // Cells 0, 0, 2499, 1275 (out of order), 2499: the late cell is not recorded.
  const std::vector<std::string> N = {"100", "99", "0", "50", "0"};
  const std::vector<std::string> E = {"0", "1", "100", "50", "99.9"};
  const pt::Ruudukko r = pt::ruudukoi(N, E);
  ASSERT_EQ(r.solut.size(), 2500u);
  EXPECT_EQ(r.solut[0], 0);
  EXPECT_EQ(r.solut[2499], 2);
  EXPECT_EQ(r.solut[25 * 50 + 25], -1);
  EXPECT_EQ(std::count(r.solut.begin(), r.solut.end(), -1), 2498);
  EXPECT_EQ(r.laajuus.pohjoisin, 100);
  EXPECT_EQ(r.laajuus.lantisin, 0);
  EXPECT_EQ(pt::yleinen(r.laajuus.itaisin), "100");
  EXPECT_EQ(pt::yleinen(-2380.076f), "-2380.076");
  // A table with one place: every extent is that place (or a start value); all in cell 0.
  EXPECT_EQ(pt::ruudukoi({"5"}, {"5"}).solut[0], 0);
}

TEST(Paikkatyokalu, DuplicateFilterAndTestCopy) {
  struct Tapaus {
    std::vector<std::string> rivit;
    std::string odotettu;
  } tapaukset[] = {
      {{"A,1", "A,2", "A,3", "B,4", "C,5", "C,6"}, "A,2\nC,6\n\n"},
      {{"A,1", "A,2", "A,3", "A,4"}, "A,2\nA,4\n\n"},
      {{"A", "A", "B,1", "B,2"}, "A\nB,2\n\n"},  // a line without "," is its own key
      {{}, "\n"},
  };
  for (const Tapaus& c : tapaukset) EXPECT_EQ(pt::poistaTuplatJaYksitt(c.rivit), c.odotettu);

  EXPECT_EQ(pt::rivit("a\r\nb\rc\n\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(pt::rivit("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(pt::testiKopio({"x", "y"}), "x\ny\n\n\n");
  const std::string pitka = pt::testiKopio(std::vector<std::string>(1500, "r"));
  EXPECT_EQ(std::count(pitka.begin(), pitka.end(), 'r'), 1000);
  EXPECT_EQ(pitka.size(), 2001u);
}

}  // namespace
