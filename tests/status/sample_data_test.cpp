// The sample server's files read with each edition's own slots: every script yields its
// records, and lifts change state with the server's clock.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/config/muuttujat.hpp"
#include "app/status/edition_slots.hpp"
#include "app/status/status_records.hpp"

namespace {

std::string lue(const std::string& polku) {
  std::ifstream in(std::string(MAASTO_CONTENT_DIR) + "/server" + polku, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Kasittelytulos kasittele(const char* painos, int aika) {
  Muuttujat::reset();
  Muuttujat::selectEdition(painos);
  Muuttujat::fillEditionBlock(nullptr, 0, 0);
  auto slots = editionSlots();
  std::array<std::string, 6> tekstit;
  std::array<SlotinAvaimet, 6> avaimet;
  for (int i = 0; i < 6; ++i) {
    // The clock path stands in for unused slots; the server answers it with no records.
    tekstit[i] = (slots[i].osoite == *Muuttujat::urlaika ? "" : lue(slots[i].osoite)) + "*";
    avaimet[i] = slots[i].avaimet;
  }
  LukuAsetukset a;
  a.painos = painosAvaimesta(painos);
  a.rinneaikanum = aika;
  return kasitteleTekstit(tekstit, avaimet, a);
}

std::map<int, int> perSlot(const Kasittelytulos& r) {
  std::map<int, int> m;
  for (const auto& t : r.tietueet) m[t.slot] += t.pidetty;
  return m;
}

TEST(SampleData, EveryEditionReadsItsScripts) {
  EXPECT_EQ(perSlot(kasittele("Vaaro", 1000)), (std::map<int, int>{{1, 8}, {2, 6}, {4, 3}, {5, 3}}));
  EXPECT_EQ(perSlot(kasittele("Kupura", 1000)), (std::map<int, int>{{1, 6}, {3, 8}}));
  auto selko = kasittele("Selko", 1000);
  EXPECT_EQ(perSlot(selko), (std::map<int, int>{{1, 7}, {3, 10}, {4, 7}, {6, 3}}));  // one closed webcam
  EXPECT_EQ(selko.tuulimittarimaara, 6);
  auto geo = kasittele("Geopark", 1100);
  EXPECT_EQ(perSlot(geo), (std::map<int, int>{{1, 240}}));
  for (const auto* l : {&geo.listat.luonto, &geo.listat.kulttuuri, &geo.listat.palvelut, &geo.listat.info})
    EXPECT_FALSE(l->empty());
  for (const auto& t : kasittele("Kupura", 1000).tietueet) {
    if (t.slot == 1) {
      EXPECT_FALSE(t.hissialkuGPS.empty());
      EXPECT_EQ(t.hissialkuGPS.size(), t.hissiloppuGPS.size());
    }
  }
}

TEST(SampleData, LiftIconsFollowTheServerClock) {
  auto icons = [](int aika) {
    std::string s;
    for (const auto& t : kasittele("Vaaro", aika).tietueet)
      if (t.slot == 1) s += t.ikoni.value_or("-") + " ";
    return s;
  };
  EXPECT_NE(icons(900), icons(1200));
  EXPECT_NE(icons(1200), icons(2300));
  EXPECT_EQ(icons(2300).find("vihrea "), std::string::npos);  // nothing runs late at night
}

}  // namespace
