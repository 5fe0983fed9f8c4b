// The first slot's text choice with its offline copies, and the category sort.
#include <gtest/gtest.h>

#include "app/status/category_lists.hpp"
#include "app/status/slot1_choice.hpp"

namespace {

using O = Slot1Valinta::Online;

TEST(Slot1Choice, GeoparkDownloadStoredAndPackagedCopies) {
  auto pakattu = [] { return std::string("geopark packaged"); };
  // First run without a network: the packaged copy; nothing stored.
  auto v = valitseSlot1Teksti({Painos::Geopark, false, "", "", "", pakattu, false});
  EXPECT_EQ(v.teksti, "geopark packaged*");
  EXPECT_FALSE(v.tallenna);
  EXPECT_EQ(v.online, O::Pois);
  EXPECT_FALSE(v.ladattu);
  // A page that is not a hotspot file is no download, even when it says "geopark": the
  // stored copy, unchanged.
  for (const char* sivu : {"<html>502</html>", "<html>geopark: service unavailable</html>"}) {
    v = valitseSlot1Teksti({Painos::Geopark, false, sivu, "", "geopark stored*", pakattu, false});
    EXPECT_EQ(v.teksti, "geopark stored*") << sivu;
    EXPECT_EQ(v.muistilista, "geopark stored*");
    EXPECT_FALSE(v.tallenna);
    EXPECT_FALSE(v.ladattu);
  }
  // A new download is processed and stored; the same one again is not written.
  v = valitseSlot1Teksti({Painos::Geopark, false, "geopark new", "", "geopark stored*", pakattu, true});
  EXPECT_EQ(v.teksti, "geopark new*");
  EXPECT_TRUE(v.tallenna);
  EXPECT_TRUE(v.ladattu);
  EXPECT_EQ(v.online, O::Paalle);
  v = valitseSlot1Teksti({Painos::Geopark, false, "geopark new", "", "geopark new*", pakattu, true});
  EXPECT_FALSE(v.tallenna);
  EXPECT_EQ(v.online, O::Paalle);
  // A list-only run re-reads what was processed last, whatever the download.
  v = valitseSlot1Teksti({Painos::Geopark, true, "ignored", "geopark last*", "geopark stored*", pakattu, false});
  EXPECT_EQ(v.teksti, "geopark last*");
  EXPECT_EQ(v.online, O::Ennallaan);
}

TEST(Slot1Choice, SkiEditionsKeepTheLastScriptWhenTheDownloadFailsAndStoreNothing) {
  auto v = valitseSlot1Teksti({Painos::Selko, false, "*ko_1_hissi new", "*ko_1_hissi old*", "", {}, true});
  EXPECT_EQ(v.teksti, "*ko_1_hissi new*");
  EXPECT_FALSE(v.tallenna);  // nothing in a ski edition reads the copy back
  EXPECT_EQ(v.online, O::Paalle);
  v = valitseSlot1Teksti({Painos::Selko, false, "", "*ko_1_hissi old*", "", {}, false});
  EXPECT_EQ(v.teksti, "*ko_1_hissi old*");
  EXPECT_EQ(v.muistilista, "*ko_1_hissi old*");
  EXPECT_EQ(v.online, O::Pois);
  EXPECT_EQ(valitseSlot1Teksti({Painos::Vaaro, false, "", "", "", {}, false}).teksti, "*");
  v = valitseSlot1Teksti({Painos::Selko, true, "", "*ko_1_hissi last*", "", {}, false});
  EXPECT_EQ(v.teksti, "*ko_1_hissi last*");
  EXPECT_EQ(v.online, O::Pois);
}

TEST(CategoryLists, SortsByCultureKeepingEqualNamesInOrder) {
  EXPECT_EQ(lajitteleKategorialista("1#b\n2#A\n3#c\n", "fi_FI"), "2#A\n1#b\n3#c\n");
  EXPECT_EQ(lajitteleKategorialista("1#Öljymäki\n2#Zeta\n3#Ahde\n4#Äijänkangas\n", "fi_FI"),
            "3#Ahde\n2#Zeta\n4#Äijänkangas\n1#Öljymäki\n");
  EXPECT_EQ(lajitteleKategorialista("5#Kivi\n6#kivi\n7#KIVI\n", "fi_FI"), "5#Kivi\n6#kivi\n7#KIVI\n");
  // English culture puts Ä next to A.
  EXPECT_EQ(lajitteleKategorialista("1#Zeta\n2#Äijä\n", "en_US"), "2#Äijä\n1#Zeta\n");
  EXPECT_EQ(lajitteleKategorialista("", "fi_FI"), "");
}

}  // namespace
