// The record reader: keys and numbering, fields and tails per edition, icons and labels,
// opening-time rules, weather meters, geopark hotspots, and malformed text.
#include <gtest/gtest.h>

#include <random>

#include "app/status/status_records.hpp"

namespace {

// Slot keys as the editions configure them; unused slots get keys that never occur.
std::array<SlotinAvaimet, 6> avaimet(Painos p, std::array<const char*, 6> etuliitteet) {
  std::array<SlotinAvaimet, 6> a;
  // Slots are counted from 1, as avaimenJalkiliite expects them, and stored from index 0.
  for (int s = 1; s <= 6; ++s) {
    std::string et = etuliitteet[s - 1];
    std::string jl = avaimenJalkiliite(p, s);
    // The first key is prefix, "1" and suffix joined; prefix and suffix are also kept apart so
    // that keys with other numbers can be built.
    a[s - 1] = {et + "1" + jl, et, jl};
  }
  return a;
}

// Closes each slot's text with the "*" that ends its last record; an unused slot becomes a lone
// "*". The reader drops the character before that "*", so a text ending in a field that matters
// needs a newline or another spare character last.
std::array<std::string, 6> slotit(std::array<std::string, 6> t) {
  for (auto& s : t) s += "*";
  return t;
}

// Editions reuse prefixes: "*ov_" serves Vaaro's slots 1 and 4, and "*ko_" serves slots 1 and 3 in
// Kupura and Selko. There the suffix tells the slots apart, as in "*ko_1_hissi" against
// "*ko_1_rinne".
const auto kVaaro = avaimet(Painos::Vaaro, {"*ov_", "*va_", "#", "*ov_", "*va_", "#"});
const auto kKupura = avaimet(Painos::Kupura, {"*ko_", "*kob_", "*ko_", "#", "#", "#"});
const auto kSelko = avaimet(Painos::Selko, {"*ko_", "*kob_", "*ko_", "*se_", "#", "*selko_"});
const auto kGeopark = avaimet(Painos::Geopark, {"*geopark_", "#", "#", "#", "#", "#"});

// The clock is an hhmm integer, 1100 being eleven o'clock. Language 1 gives the Finnish texts and
// 2 the English ones; both language fields get the same value.
LukuAsetukset asetukset(Painos p, int aika = 1100, int kieli = 1) {
  LukuAsetukset a;
  a.painos = p;
  a.rinneaikanum = aika;
  a.kieli = a.kielivalinta = kieli;
  return a;
}

// One record in one slot of one edition.
MerkkiTietue yksi(const std::array<SlotinAvaimet, 6>& k, int slot, const std::string& teksti,
                  LukuAsetukset a) {
  std::array<std::string, 6> t;
  t[slot - 1] = teksti;
  auto r = kasitteleTekstit(slotit(t), k, a);
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The empty
  // record returned on failure lets the caller's checks fail without an index out of range.
  EXPECT_EQ(r.tietueet.size(), 1u) << teksti;
  return r.tietueet.empty() ? MerkkiTietue{} : r.tietueet[0];
}

// The status picks the colour and the line texture, the clock only whether the place runs: at
// 16:01 an "Avoinna" lift keeps Z1_vih but shows vihrea0. A stop word outweighs the open one, so
// "Avoinna, Seis" is yellow. Blinking marks the last half hour before opening: on at 8:30 for a
// 9:00 opening, off at 8:29. Without a closing time the icon is left unchanged.
TEST(StatusRecords, IconTextureLabelAndOpeningState) {
  struct Case {
    Painos p;
    int slot;
    const char* status;
    const char* f4;
    const char* f5;
    int aika;
    int kieli;
    const char* ikoni;  // "" = unchanged
    const char* tekstuuri;
    const char* selite;
    bool kaynnissa;
    bool vilkutetaan;
  } cases[] = {
      {Painos::Kupura, 1, "Avoinna", "09:00", "16:00", 1559, 1, "vihrea", "Z1_vih", "Avoinna", true, false},
      {Painos::Kupura, 1, "Avoinna", "09:00", "16:00", 1601, 2, "vihrea0", "Z1_vih", "Open", false, false},
      {Painos::Kupura, 1, "Avoinna", "9:00", "16:00", 830, 1, "vihrea0", "Z1_vih", "Avoinna", false, true},
      {Painos::Kupura, 1, "Avoinna", "09:00", "16:00", 829, 1, "vihrea0", "Z1_vih", "Avoinna", false, false},
      {Painos::Kupura, 1, "Avoinna", "09:00", "16:00", 900, 1, "vihrea", "Z1_vih", "Avoinna", true, false},
      {Painos::Kupura, 1, "Avoinna", "00:15", "02:00", 2345, 1, "vihrea0", "Z1_vih", "Avoinna", false, true},
      {Painos::Kupura, 1, "Avoinna", "20:00", "02:00", 100, 1, "vihrea", "Z1_vih", "Avoinna", true, false},
      {Painos::Kupura, 1, "Avoinna", "09:00", "", 1000, 1, "", "", "Avoinna", false, false},
      {Painos::Kupura, 1, "Avoinna, Seis", "09:00", "16:00", 1000, 1, "keltainen", "Z1_kel",
       "Suljettu tilapäisesti", false, false},
      {Painos::Kupura, 1, "Avataan pian", "09:00", "16:00", 1000, 2, "keltainen", "Z1_kel", "Closed temporarily",
       false, false},
      {Painos::Kupura, 3, "Avataan", "09:00", "16:00", 1000, 1, "keltainen_bl", "", "Suljettu tilapäisesti", false,
       false},
      {Painos::Kupura, 3, "Suljettu", "09:00", "16:00", 1000, 1, "punainen_bl", "", "Suljettu", false, false},
      {Painos::Kupura, 3, "Avoinna", "09:00", "16:00", 1000, 1, "vihrea_bl", "", "Avoinna", true, false},
      {Painos::Kupura, 2, "Huolto", "09:00", "16:00", 1000, 1, "punainen", "Z1_pun", "Huolto", false, false},
      // Vaaro draws no lift lines; its restaurants sit in slots 4 and 5.
      {Painos::Vaaro, 1, "Avoinna", "09:00", "16:00", 1000, 1, "vihrea", "", "Avoinna", true, false},
      {Painos::Vaaro, 4, "Avoinna", "11:00", "21:00", 1000, 1, "ravkiinni", "", "Avoinna", false, false},
      {Painos::Vaaro, 5, "Avoinna", "11:00", "21:00", 1200, 1, "ravauki", "", "Avoinna", true, false},
      {Painos::Vaaro, 5, "Suljettu", "11:00", "21:00", 1200, 1, "ravsuljettu", "", "Suljettu", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.f4 + "-" + c.f5 + " @" + std::to_string(c.aika) + " slot " +
                 std::to_string(c.slot));
    // Rows use Vaaro or Kupura; a row for another edition would be read with Kupura's keys until
    // this choice is widened.
    const auto& k = c.p == Painos::Vaaro ? kVaaro : kKupura;
    std::string rec = k[c.slot - 1].ensimmainen + "Paikka|||" + c.f4 + "|" + c.f5 + "||" + c.status;
    // Kupura records carry more fields after the status. In slots 1 and 2 these are the two lift
    // ends and the extra text, here all blank: the fourth "|" is the character dropped before the
    // closing "*". Slot 3 has a single further field.
    if (c.p == Painos::Kupura) rec += c.slot <= 2 ? "||||" : "|x";
    MerkkiTietue m = yksi(k, c.slot, rec, asetukset(c.p, c.aika, c.kieli));
    // An unset icon and an empty one look the same here, which is how "" in the table stands for
    // unchanged.
    EXPECT_EQ(m.ikoni.value_or(""), c.ikoni);
    EXPECT_EQ(m.viivaTekstuuri.value_or(""), c.tekstuuri);
    EXPECT_EQ(m.kaynnissa, c.kaynnissa);
    EXPECT_EQ(m.vilkutetaan, c.vilkutetaan);
    // Closed places show the short label; the temporary closing keeps its own.
    std::string selite = c.selite == std::string("Suljettu") ? "Suljettu" : c.selite;
    EXPECT_EQ(m.tilaselite, selite);
  }
}

// Both arguments are hhmm, so the distance must be counted in minutes: 830 and 900 differ by 70 as
// integers but by 30 minutes, just within the limit. The opening minute itself is no longer
// "soon". Across midnight 23:45 is 30 minutes before 00:15, while 23:00 is 75.
TEST(StatusRecords, OpeningTimeRules) {
  EXPECT_TRUE(avautuuPian(830, 900));
  EXPECT_FALSE(avautuuPian(829, 900));
  EXPECT_FALSE(avautuuPian(900, 900));
  EXPECT_TRUE(avautuuPian(1015, 1030));
  EXPECT_TRUE(avautuuPian(2345, 15));  // after midnight
  EXPECT_FALSE(avautuuPian(2300, 15));
  // The arguments are now, opening and closing. A closing time smaller than the opening one means
  // the hours run past midnight: 20:00 to 2:00 holds 21:00 and 1:00 but not 3:00. The closing
  // minute still counts as open.
  EXPECT_TRUE(aukiNyt(100, 2000, 200));
  EXPECT_TRUE(aukiNyt(2100, 2000, 200));
  EXPECT_FALSE(aukiNyt(300, 2000, 200));
  EXPECT_TRUE(aukiNyt(1600, 900, 1600));
  EXPECT_FALSE(aukiNyt(1601, 900, 1600));
}

// A " / " splits a field into its Finnish and English halves; "Hissi 1" has none and serves both
// languages. "9:00" is padded to "09:00". The hours line disappears for a closed place but stays
// for a temporary closing.
TEST(StatusRecords, InfoTextLayoutPerLabel) {
  const std::string kRec = "*ov_1_hissi Hissi 1|Ankkuri / T-bar|Lasten / Kids|9:00|16:00||";
  auto info = [&](const char* status, int kieli) {
    return yksi(kVaaro, 1, kRec + status, asetukset(Painos::Vaaro, 1000, kieli)).hotspotinfoteksti;
  };
  EXPECT_EQ(info("Avoinna", 1), "Hissi 1 (Ankkuri)\nLasten\n09:00-16:00\nAvoinna");
  EXPECT_EQ(info("Avoinna", 2), "Hissi 1 (T-bar)\nKids\n09:00-16:00\nOpen");
  EXPECT_EQ(info("Suljettu", 2), "Hissi 1 (T-bar)\nKids\nClosed");
  EXPECT_EQ(info("Seis", 2), "Hissi 1 (T-bar)\nKids\n09:00-16:00\nClosed temporarily");
  // No description: the doubled line break closes up.
  auto m = yksi(kVaaro, 1, "*ov_1_hissi Hissi 1|||9:00|16:00||Avoinna",
                asetukset(Painos::Vaaro, 1000));
  EXPECT_EQ(m.hotspotinfoteksti, "Hissi 1\n09:00-16:00\nAvoinna");
  // Lengths count letters, not bytes: "ä" alone is no description, "Yö" is too short a name.
  EXPECT_EQ(yksi(kVaaro, 1, "*ov_1_hissi Hissi 1||ä|9:00|16:00||Avoinna", asetukset(Painos::Vaaro, 1000))
                .hotspotinfoteksti,
            "Hissi 1\n09:00-16:00\nAvoinna");
  // "Yö" takes three bytes in UTF-8, so a byte count would let this two-letter name through.
  EXPECT_TRUE(yksi(kVaaro, 1, "*ov_1_hissi Yö|||9:00|16:00||Avoinna", asetukset(Painos::Vaaro)).ohitettu);
}

// The walk skips text before the first key and bridges gaps in the numbering, from 2 to 5 here,
// but does not reach 301. A skipped record stays in the result and gives its marker number on to
// the next one, so n runs 1, 2, 2, 3.
TEST(StatusRecords, KeyWalkNumbersMarkersAndSkipsShortNames) {
  std::string t = "header text *ov_1_hissi Eka|||9:00|||Avoinna\n*ov_2_hissi AB|||9:00|||Avoinna\n"
                  "*ov_5_hissi Viides|||9:00|||Avoinna\n*ov_301_hissi Liikaa|||9:00|||Avoinna\n";
  auto r = kasitteleTekstit(slotit({t, "*va_1_hissi Toinen|||10:00|||Suljettu"}), kVaaro,
                            asetukset(Painos::Vaaro));
  ASSERT_EQ(r.tietueet.size(), 4u);
  EXPECT_EQ(r.tietueet[0].geonimi, "Eka");
  EXPECT_EQ(r.tietueet[0].n, 1);
  EXPECT_TRUE(r.tietueet[1].ohitettu);  // two-letter name
  EXPECT_EQ(r.tietueet[1].n, 2);
  EXPECT_EQ(r.tietueet[2].geonimi, "Viides");
  EXPECT_EQ(r.tietueet[2].n, 2);  // takes the skipped record's marker
  EXPECT_EQ(r.tietueet[3].geonimi, "Toinen");
  EXPECT_EQ(r.tietueet[3].n, 3);  // numbering runs on across slots
  // Three markers are in use; the count is one past the last of them.
  EXPECT_EQ(r.hotspotmaara, 4);
  // Fewer records than before hand out fewer markers: the count follows them down.
  EXPECT_EQ(kasitteleTekstit(slotit({t}), kVaaro, asetukset(Painos::Vaaro)).hotspotmaara, 3);
  // When no marker is handed out the count is 0, not one past the last.
  EXPECT_EQ(kasitteleTekstit(slotit({"*ov_1_hissi AB|||9:00|||Avoinna"}), kVaaro, asetukset(Painos::Vaaro)).hotspotmaara, 0);
}

TEST(StatusRecords, UnplacedRecordsAndClosedWebcamsGiveUpTheirMarker) {
  std::string lifts = "*ov_1_hissi Ohi|||9:00||1,1|Avoinna*ov_2_hissi Osuu|||9:00||67.5,24.2|Avoinna";
  int calls = 0;
  // The callback is asked once per record and answers whether it could be placed. A refusal leaves
  // the record in the result with pidetty false, and the next record takes over marker 1.
  auto r = kasitteleTekstit(slotit({lifts}), kVaaro, asetukset(Painos::Vaaro), [&](const MerkkiTietue& m) {
    ++calls;
    return m.haluttuGPS != "1,1";
  });
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(r.tietueet.size(), 2u);
  EXPECT_FALSE(r.tietueet[0].pidetty);
  EXPECT_EQ(r.tietueet[1].n, 1);
  EXPECT_TRUE(r.tietueet[1].pidetty);

  // The webcam sits in slot 6, index 5. at(0) works for closed cameras too, since a dropped record
  // is still returned.
  auto cam = [](const char* status) {
    std::array<std::string, 6> t;
    t[5] = std::string("*selko_1_cam Kamera / Camera|||0:00|||") + status + "|xxxA|B|thumb.jpg|page.html|1|";
    return kasitteleTekstit(slotit(t), kSelko, asetukset(Painos::Selko, 1100, 2)).tietueet.at(0);
  };
  // The whole status decides, in either case and language, and an empty one also closes the
  // camera. "Suljettu huollon ajan" below only begins with the word, so that camera is kept.
  for (const char* closed : {"Suljettu", "suljettu", "Closed", ""}) EXPECT_FALSE(cam(closed).pidetty) << closed;
  auto open = cam("Suljettu huollon ajan");
  EXPECT_TRUE(open.pidetty);
  EXPECT_EQ(open.geonimi, "Camera");
  EXPECT_EQ(open.ikoni.value_or(""), "kamera");
  EXPECT_EQ(open.kamerapienoiskuva, "thumb.jpg");
  EXPECT_EQ(open.kameraosoite, "page.html");
  // A camera's info text is its name alone, without hours or status.
  EXPECT_EQ(open.hotspotinfoteksti, "Camera");
  EXPECT_TRUE(open.onkoKamera);
}

TEST(StatusRecords, KupuraLiftEndsAndBilingualExtraText) {
  // The record stops just before the extra text, so each case below appends its own.
  const std::string kRec =
      "*ko_1_hissi Kupuran hissi|Tuoli / Chair||9:00|16:00|63.28,28.05|Avoinna|63.27,28.04|63.29,28.06|";
  // The newline is the character given up before the closing "*", so the extra text arrives whole.
  // "£$£" marks where it begins.
  auto m = yksi(kKupura, 1, kRec + "Lisätietoa/More info/\n",
                asetukset(Painos::Kupura, 1000, 2));
  EXPECT_EQ(m.hissialkuGPS, "63.27,28.04");
  EXPECT_EQ(m.hissiloppuGPS, "63.29,28.06");
  EXPECT_EQ(m.hotspotinfoteksti, "Kupuran hissi (Chair)\n09:00-16:00\nOpen\n£$£More info");
  auto fi = yksi(kKupura, 1, kRec + "Lisätietoa/More info/\n", asetukset(Painos::Kupura, 1000, 1));
  EXPECT_EQ(fi.hotspotinfoteksti, "Kupuran hissi (Tuoli)\n09:00-16:00\nAvoinna\n£$£Lisätietoa");
  // Without slashes the extra text has no English half: the marker stays in the English info text
  // with nothing after it.
  auto plain = yksi(kKupura, 1, kRec + "Vain suomeksi\n", asetukset(Painos::Kupura, 1000, 2));
  EXPECT_EQ(plain.hotspotinfoteksti, "Kupuran hissi (Chair)\n09:00-16:00\nOpen\n£$£");
  // The character dropped before the "*" is a whole letter, never half of one.
  auto lopussa = yksi(kKupura, 1, kRec + "Kylmä", asetukset(Painos::Kupura, 1000, 1));
  EXPECT_EQ(lopussa.hotspotinfoteksti, "Kupuran hissi (Tuoli)\n09:00-16:00\nAvoinna\n£$£Kylm");
}

TEST(StatusRecords, SelkoWeatherMetersWindAndTemperature) {
  std::array<std::string, 6> t;
  // A meter's name field holds temperature, icon code, wind speed and direction, split by " / ".
  t[3] = "*se_1_mittari -5 C / t103 / 4 / NNW|||0:00|23:59|63.2,28.0|Tuulista"
         "*se_2_mittari -7 C / t20 / 3 / W|||0:00|23:59|63.2,28.1|Tuulista"
         "*se_3_mittari -2 C / t30 / - / -|||0:00|23:59|63.2,28.2|Pilvistä"
         "*se_4_mittari +1 C / t40 / 1 / N|||0:00|23:59|63.2,28.3|Avoinna";
  t[0] = "*ko_1_hissi Hissi A|||9:00|16:00||Avoinna||||";
  t[2] = "*ko_1_rinne Rinne B|||9:00|16:00||Avoinna|";
  auto r = kasitteleTekstit(slotit(t), kSelko, asetukset(Painos::Selko));
  ASSERT_EQ(r.tietueet.size(), 6u);
  // Slots are read in order, so the lift of slot 1 and the slope of slot 3 take indexes 0 and 1
  // and the meters begin at 2.
  const auto& nnw = r.tietueet[2];
  EXPECT_TRUE(nnw.onkoMittari);
  EXPECT_EQ(nnw.ikoni.value_or(""), "saapallot_mitt/t103");
  EXPECT_EQ(nnw.tuuliK, 1);
  EXPECT_EQ(nnw.tuuliteksti, "4 m/s");
  // The reading is the compass bearing plus 180, not wrapped at 360: NNW is 337.5 + 180 = 517.5,
  // and W below is 270 + 180 = 450.
  EXPECT_FLOAT_EQ(nnw.tuulilukema.value_or(0), 517.5f);
  EXPECT_EQ(nnw.lampotila.value_or("?"), "-5");
  const auto& w = r.tietueet[3];
  EXPECT_EQ(w.ikoni.value_or(""), "saapallot_mitt/t20");  // the code stops at its last digit
  EXPECT_EQ(w.tuuliK, 2);
  EXPECT_FLOAT_EQ(w.tuulilukema.value_or(0), 450.0f);
  const auto& calm = r.tietueet[4];
  // A "-" for speed and direction leaves the meter out of the wind steps, but its temperature is
  // still read.
  EXPECT_EQ(calm.tuuliK, 0);
  EXPECT_EQ(calm.lampotila.value_or("?"), "-2");
  const auto& open = r.tietueet[5];
  EXPECT_TRUE(open.kaynnissa);
  EXPECT_EQ(open.tuuliK, 0);  // no wind step for an open meter
  // Only the NNW and W meters got a step; the calm one and the open one are not counted.
  EXPECT_EQ(r.tuulimittarimaara, 2);
  // Selko reuses the geopark's category lists: lifts go to luonto, slopes to kulttuuri. An entry
  // is the marker number, "#" and the name.
  EXPECT_EQ(r.listat.luonto, "1#Hissi A\n");
  EXPECT_EQ(r.listat.kulttuuri, "2#Rinne B\n");
  auto aste = yksi(kSelko, 4, "*se_1_mittari -3°C / t10 / 2 / -|||0:00|23:59||Pilvistä", asetukset(Painos::Selko));
  EXPECT_EQ(aste.lampotila.value_or("?"), "-3");  // the sign before "C" goes whole

  EXPECT_FLOAT_EQ(tuulensuunta("x / N").value_or(0), 180.0f);
  EXPECT_FLOAT_EQ(tuulensuunta("x / E").value_or(0), 270.0f);
  EXPECT_FLOAT_EQ(tuulensuunta("x / SE").value_or(0), 315.0f);
  // An unknown direction gives no value instead of 0, so it cannot pass for a bearing.
  EXPECT_FALSE(tuulensuunta("x / Q").has_value());
}

// "Geologia" goes to the luonto list and "Kulttuuri" to its own. Category names are
// case-sensitive: "luonto" in lower case joins no list, though its record is still returned.
TEST(StatusRecords, GeoparkHotspotCategoriesLanguageAndFields) {
  std::string t =
      "geopark\n"
      "*geopark_1_hissi Koski / Rapids|Kuohuva / Foaming||10:00||64.6,26.5|ok|xxxA|Geologia|https://p.example/1|"
      "koski.jpg|7|\n"
      "*geopark_2_hissi Kirkko / Church|Vanha||10:00||64.6,26.6|ok|xxxA|Kulttuuri|https://p.example/2|kirkko.jpg|8|\n"
      "*geopark_3_hissi Muu|||10:00||64.6,26.7|ok|xxxA|luonto|l|k.jpg|9|\n*";
  auto a = asetukset(Painos::Geopark, 1100, 2);
  auto r = kasitteleTekstit({t + "*", "*", "*", "*", "*", "*"}, kGeopark, a);
  ASSERT_EQ(r.tietueet.size(), 3u);
  const auto& k = r.tietueet[0];
  EXPECT_EQ(k.geonimi, "Rapids");
  EXPECT_EQ(k.hotspotinfoteksti, "Rapids");
  // A description split by " / " gets a leading line break; the unsplit "Vanha" below does not.
  EXPECT_EQ(k.hotspotselite, "\nFoaming");
  EXPECT_EQ(k.kategoria, "Geologia");
  EXPECT_EQ(k.wwwdomain, "https://p.example/1");
  EXPECT_EQ(k.kuvatiedostonimi, "koski.jpg");
  EXPECT_EQ(k.ohjaimenSprite.value_or(""), "vihbl");
  EXPECT_EQ(k.ikoni.value_or(""), "vihrea_bl");
  EXPECT_EQ(r.tietueet[1].hotspotselite, "Vanha");
  EXPECT_FALSE(r.tietueet[2].ikoni.has_value());  // lower-case category: no list, icon unchanged
  EXPECT_EQ(r.listat.luonto, "1#Rapids\n");
  EXPECT_EQ(r.listat.kulttuuri, "2#Church\n");
  EXPECT_TRUE(r.listat.palvelut.empty());

  // A list-only run builds the lists anew in the chosen language, Rapids becoming Koski, and
  // leaves the icons unset.
  a.vainKategoriaListat = true;
  a.kieli = 1;
  auto lista = kasitteleTekstit({t + "*", "*", "*", "*", "*", "*"}, kGeopark, a);
  EXPECT_EQ(lista.listat.luonto, "1#Koski\n");
  EXPECT_FALSE(lista.tietueet[0].ikoni.has_value());
}

// The second record ends before its remaining fields, so its end cannot be found and the slot
// stops there. It leaves no record, only a warning that names its key, and slot 2 is read as
// usual. kesken is indexed from 0, so kesken[0] is slot 1.
TEST(StatusRecords, MalformedRecordEndsItsSlotKeepingEarlierRecords) {
  std::string t = "*ov_1_hissi Eka|||9:00|16:00||Avoinna*ov_2_hissi Toka|||9:00";
  auto r = kasitteleTekstit(slotit({t, "*va_1_hissi Kolmas|||10:00|||x"}), kVaaro, asetukset(Painos::Vaaro));
  ASSERT_EQ(r.tietueet.size(), 2u);
  EXPECT_EQ(r.tietueet[0].geonimi, "Eka");
  EXPECT_EQ(r.tietueet[1].geonimi, "Kolmas");
  EXPECT_TRUE(r.kesken[0]);
  EXPECT_FALSE(r.kesken[1]);
  ASSERT_EQ(r.varoitukset.size(), 1u);
  EXPECT_NE(r.varoitukset[0].find("*ov_2_hissi"), std::string::npos);
}

// A time or number that cannot be read costs its own record only, with one line that names
// the record and what was wrong; the records after it keep their markers.
TEST(StatusRecords, UnreadableTimeOrNumberSkipsOnlyItsRecord) {
  struct Case {
    const std::array<SlotinAvaimet, 6>& k;
    Painos p;
    std::string teksti;
    const char* syy;
  } cases[] = {
      {kVaaro, Painos::Vaaro,
       "*ov_1_hissi Eka|||9:00|16:00||Avoinna*ov_2_hissi Toka|||x:yz|16:00||Avoinna*ov_3_hissi Kolmas|||9:00|||Avoinna",
       "opening time 'x:yz'"},
      {kVaaro, Painos::Vaaro,
       "*ov_1_hissi Eka|||9:00|16:00||Avoinna*ov_2_hissi Toka|||9:00|16:0x||Avoinna*ov_3_hissi Kolmas|||9:00|||Avoinna",
       "closing time '16:0x'"},
      {kGeopark, Painos::Geopark,
       "geopark *geopark_1_hissi Eka|||1:00|||s|xxxA|Luonto|l|k|1|\n*geopark_2_hissi Toka|||1:00|||s|xxxA|Luonto|l|k|e|"
       "\n*geopark_3_hissi Kolmas|||1:00|||s|xxxA|Luonto|l|k|3|\n",
       "number 'e'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.syy);
    auto r = kasitteleTekstit(slotit({c.teksti}), c.k, asetukset(c.p));
    // The unreadable record is still in the result, flagged as skipped, unlike one with missing
    // fields, which is left out altogether. An empty closing time, as in the third record, is no
    // error.
    ASSERT_EQ(r.tietueet.size(), 3u);
    EXPECT_TRUE(r.tietueet[1].ohitettu);
    EXPECT_FALSE(r.tietueet[1].pidetty);
    EXPECT_EQ(r.tietueet[2].geonimi, "Kolmas");
    EXPECT_EQ(r.tietueet[2].n, 2);  // takes the skipped record's marker
    EXPECT_EQ(r.hotspotmaara, 3);
    EXPECT_FALSE(r.kesken[0]);
    ASSERT_EQ(r.varoitukset.size(), 1u);
    EXPECT_NE(r.varoitukset[0].find("_2_hissi"), std::string::npos) << r.varoitukset[0];
    EXPECT_NE(r.varoitukset[0].find(c.syy), std::string::npos) << r.varoitukset[0];
  }
  // Only kept records enter the category lists: a dropped one never points at the marker
  // its successor fills.
  auto r = kasitteleTekstit(slotit({cases[2].teksti}), kGeopark, asetukset(Painos::Geopark));
  // The number in the list is the marker, not the key's own: the record with key 3 is listed as 2.
  EXPECT_EQ(r.listat.luonto, "1#Eka\n2#Kolmas\n");
  std::array<std::string, 6> selko;
  selko[0] = "*ko_1_hissi AB|||9:00|16:00||Avoinna||||*ko_2_hissi Hissi B|||9:00|16:00||Avoinna||||";
  EXPECT_EQ(kasitteleTekstit(slotit(selko), kSelko, asetukset(Painos::Selko)).listat.luonto, "1#Hissi B\n");
}

// A geopark download replaces the device's copy only when it reads as a hotspot file whose
// last record is whole.
TEST(StatusRecords, HotspotFileCheck) {
  const std::string eka = "*geopark_1_hissi Eka|||1:00|||s|xxxA|Luonto|l|k|1|\n";
  const std::string toka = "*geopark_2_hissi Toka|||1:00|||s|xxxA|Kulttuuri|l|k|2|\n";
  struct Case {
    std::string teksti;
    bool kelpaa;
  } cases[] = {
      {"geopark\n" + eka + toka, true},
      {"geopark\n" + eka + toka.substr(0, 30), false},           // cut before the last record's time
      {"geopark\n" + eka + toka.substr(0, 45), false},           // cut after it
      {"geopark\n" + eka + toka.substr(0, toka.size() - 3), false},  // cut inside its number
      {"<html>geopark: service unavailable</html>", false},
      {"", false},
  };
  // The "*" is added to cut texts as well, so they are refused for what their last record lacks
  // and not for a missing end mark.
  for (const auto& c : cases) EXPECT_EQ(luetaanHotspottiedostona(c.teksti + "*", kGeopark[0]), c.kelpaa) << c.teksti;
}

TEST(StatusRecords, ArbitraryBytesNeverBreakTheReader) {
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  // The characters lean toward separators, digits and letters of real keys. The last two are the
  // UTF-8 halves of "ä", drawn separately, so broken letters occur too.
  const std::string alphabet = "*|:/ ,.0123456789ov_1hissiAvoinnaSeis\n\xc3\xa4";
  for (int i = 0; i < 2000; ++i) {
    // Odd rounds open with a real Vaaro key, so their noise reaches the field parsing and not just
    // the key search.
    std::string t = i % 2 ? "*ov_1_hissi " : "";
    size_t len = rng() % 200;
    for (size_t j = 0; j < len; ++j) t += alphabet[rng() % alphabet.size()];
    for (Painos p : {Painos::Vaaro, Painos::Kupura, Painos::Selko, Painos::Geopark}) {
      const auto& k = p == Painos::Vaaro ? kVaaro : p == Painos::Kupura ? kKupura : p == Painos::Selko ? kSelko : kGeopark;
      // The texts go in without a closing "*", so slots that end in mid-record are tried as well.
      // An exception or a crash here fails the test before the bound below is checked.
      auto r = kasitteleTekstit({t, t, t, t, t, t}, k, asetukset(p));
      // Six slots with at most 300 key numbers each.
      EXPECT_LE(r.tietueet.size(), 6u * 300u);
    }
  }
}

}  // namespace
