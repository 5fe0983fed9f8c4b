// The popup's text rules as pure functions: weather lines, the "Kupura" extra line, the
// "Selko" language split, link markup, the banner cut, and the place page's address.
#include <gtest/gtest.h>

#include "app/ui/marker/popup_text.hpp"
#include "engine/text/utf8.hpp"

namespace {

TEST(PopupText, WeatherMeterLines) {
  struct Case {
    const char* info;
    const char* shown;
  } cases[] = {
      {"-5 C / t3 / 4.2 / NW (Mittari)\nHuippu\n08:00-20:00\nAvoinna", "-5°C\n4.2 m/s\nNW"},
      {"12.5 C / t1 / 10 / SSE", "12.5°C\n10 m/s\nSSE"},
      {"-1 C / t2 / tyyntä / N", "-1°C"},           // the speed is no number
      {"3 C / t2 / 2 / \nHuippu", "3°C"},           // no direction
      {"3 C / t2 / 2 / x", "3°C"},                  // not a compass letter
      {"0 C", "0°C"},
  };
  for (const Case& c : cases) EXPECT_EQ(popup::saarivit(c.info), c.shown) << c.info;
}

TEST(PopupText, KupuraExtraLineInTheLanguage) {
  const std::string info = "Hissi 3\nRinne\n09:00-16:00\nAvoinna\n£$£Lumetus klo 18/Snowmaking at 18";
  EXPECT_EQ(popup::kupuranLisarivi(info, 1), "Hissi 3\nRinne\n09:00-16:00\nAvoinna\nLumetus klo 18");
  EXPECT_EQ(popup::kupuranLisarivi(info, 2), "Hissi 3\nRinne\n09:00-16:00\nAvoinna\nSnowmaking at 18");
  // Two characters or fewer are not shown; the mark and its line break go anyway.
  EXPECT_EQ(popup::kupuranLisarivi("Hissi\nAvoinna\n£$£ab", 1), "Hissi\nAvoinna");
  EXPECT_EQ(popup::kupuranLisarivi("Hissi\nAvoinna", 1), "Hissi\nAvoinna");
}

TEST(PopupText, SelkoSplitsFinnishAndEnglish) {
  const std::string info = "Ylärinne / Upper slope (Punainen)\n09:00-16:00\nAvoinna";
  EXPECT_EQ(popup::selkonKieli(info, info, 1), "Ylärinne (Punainen)\n09:00-16:00\nAvoinna");
  EXPECT_EQ(popup::selkonKieli(info, info, 2), "Upper slope (Punainen)\n09:00-16:00\nAvoinna");
  EXPECT_EQ(popup::selkonKieli(" / Camera", " / Camera", 1), " ");
  EXPECT_EQ(popup::selkonKieli("Kamera", "Kamera", 1), "Kamera");
}

TEST(PopupText, LinkMarkupIsRemoved) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Alku <A>https://x.example/a</> loppu", "Alku  loppu"},
      {"<A>a</> ja <A>b</> c", " ja  c"},
      {"Teksti</A> jatkuu", "Teksti jatkuu"},
      {"<A>linkki</A>Loppu", "Loppu"},
      {"</> ennen <A>avoin", "</> ennen <A>avoin"},  // nothing closes the link: it stays
      {"Ei linkkejä", "Ei linkkejä"},
  };
  for (const Case& c : cases) EXPECT_EQ(popup::ilmanLinkkeja(c.in), c.out) << c.in;
}

TEST(PopupText, PlaceSearchBanner) {
  EXPECT_EQ(popup::paikkahakuteksti(2, 4, "Kivijärvi", 2), "3/5 Kivijärvi (click for next)");
  EXPECT_EQ(popup::paikkahakuteksti(2, 4, "Kivijärvi", 1), "3/5 Kivijärvi (klikkaamalla seuraavaan)");
  EXPECT_EQ(popup::paikkahakuteksti(4, 4, "Kivijärvi", 2), "5/5 Kivijärvi");
}

// Width: one unit per character, so the cut can be counted.
float merkit(const std::string& s) { return static_cast<float>(engine::text::charCount(s)); }

TEST(PopupText, BannerIsCutToTheScreenWithItsEnding) {
  EXPECT_STREQ(popup::bannerinLoppu(true, 2), "... READ MORE");
  EXPECT_STREQ(popup::bannerinLoppu(true, 1), "... LUE LISÄÄ");
  EXPECT_STREQ(popup::bannerinLoppu(false, 2), "... (offline)");
  const std::string pitka = "Kalliolla\nnäkyy jääkauden uurteita";
  // The first line that reaches the limit: a blank, 6 characters and the ending.
  const std::string s = popup::leikkaaBanneri(pitka, "... READ MORE", 20, merkit);
  EXPECT_EQ(s, " Kallio... READ MORE");
  EXPECT_EQ(merkit(s), 20);
  // Line breaks read as blanks; a text that never reaches the limit is kept whole.
  EXPECT_EQ(popup::leikkaaBanneri("a\nb", "... (offline)", 100, merkit), " a b... (offline)");
}

TEST(PopupText, BannerFormLosesItsLineBreaks) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"Nimi\nSelite", "NimiSelite"}, {"Nimi ja ö\n", "Nimi ja "}, {"\n", ""}, {"ei", "ei"}};
  for (const Case& c : cases) {
    std::string s = c.in;
    popup::ilmanRivinvaihtoja(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(PopupText, PlacePageEscapesEveryValue) {
  EXPECT_EQ(popup::paikkasivunPolku("Pirun kirkko & luola", "50%/100 <b>", "kuva 1.jpg", "https://a.example/?q=1#x",
                                    "64.1,27.5"),
            "/ruvaska_geopark_18/kohde.php?otsikko=Pirun%20kirkko%20%26%20luola&teksti=50%25%2F100%20%3Cb%3E"
            "&kuva=kuva%201.jpg&linkki=https%3A%2F%2Fa.example%2F%3Fq%3D1%23x&coords=64.1%2C27.5");
  EXPECT_EQ(popup::urlKoodaus("Ähtäri"), "%C3%84ht%C3%A4ri");
}

TEST(PopupText, OfflinePanelText) {
  EXPECT_EQ(popup::offlineTeksti("", 1, "Luola\n\n", "\nKuvaus"), "(Offline)\n\nLuola Kuvaus");
  EXPECT_EQ(popup::offlineTeksti("23.12.2026", 1, "Luola", "Kuvaus"),
            "(Offline, viimeksi päivitetty 23.12.2026)\n\nLuola Kuvaus");
  EXPECT_EQ(popup::offlineTeksti("23.12.2026", 2, "Luola", "Kuvaus"), "(Offline, last updated 23.12.2026)\n\nLuola Kuvaus");
}

}  // namespace
