// The place search over a small table: counts, distinct names, the order of the kept names,
// the filter of the chosen places, places off the model, the 60 slots, and the lower-case
// names kept beside the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/places/search.hpp"
#include "app/places/search_names.hpp"

namespace {

using paikat::Hakutulos;

struct Taulu {
  std::vector<float> N, E;
  std::vector<std::string> Nimi, Tyyppi;
  mutable paikat::PienetNimet pienet;
  paikat::Paikkataulu nakyma() const { return {N, E, Nimi, Tyyppi, pienet.hae(Nimi, "fi_FI")}; }
};

// Row 4 is off the model; rows 6 and 7 drop onto the same terrain point.
Taulu kivet() {
  Taulu t;
  t.Nimi = {"Kivijärvi", "Pieni Kivijärvi", "Kivijärvi", "kivikko", "Äkäskivi", "Öljykivi", "Kivi-Ämmä", "Kivi-Aho"};
  for (size_t i = 0; i < t.Nimi.size(); ++i) {
    t.E.push_back(static_cast<float>(i) + 0.5f);
    t.N.push_back(static_cast<float>(i) * 10);
    t.Tyyppi.push_back(std::to_string(400 + i));
  }
  return t;
}

std::optional<engine::Vec3> pudota(float e, float n) {
  if (e == 4.5f) return std::nullopt;
  if (e == 7.5f) e = 6.5f;
  return engine::Vec3{e, 1, n == 70 ? 60 : n};
}

TEST(Paikkahaku, CountsNamesOrderAndChosenPlaces) {
  const Taulu t = kivet();
  const Hakutulos r = paikat::paikkahaku(t.nakyma(), "kivi", 0, pudota);
  EXPECT_EQ(r.loytomaara, 7);
  EXPECT_EQ(r.maara[0], "7");  // every match on the model
  EXPECT_EQ(r.maara[1], "5");  // those starting with the query
  // Prefix group first; within a group the code points of the lower-case forms ("-" < "j",
  // "a" < "ä", "p" < "ö").
  EXPECT_EQ(std::vector<std::string>(r.loydot.begin() + 2, r.loydot.begin() + 8),
            (std::vector<std::string>{"Kivi-Aho", "Kivi-Ämmä", "Kivijärvi", "kivikko", "Pieni Kivijärvi", "Öljykivi"}));
  EXPECT_EQ(std::vector<std::string>(r.maara.begin() + 2, r.maara.begin() + 8),
            (std::vector<std::string>{"1", "1", "2", "1", "1", "1"}));
  // A name's position and type are its first place's, and travel with it in the sort.
  EXPECT_EQ(r.gps[4], "0.5#0");
  EXPECT_EQ(r.tyyppi[4], "400");
  EXPECT_EQ(r.tyyppi[2], "407");
  EXPECT_EQ(r.loydot.size(), 60u);

  struct Suodatin {
    const char* q;
    int hakuehto;
    std::vector<std::string> valitut;
  } suodattimet[] = {
      // Two places of one name: two labels.
      {"kivijärvi", 2, {"Kivijärvi", "Kivijärvi"}},
      {"kivi", 2, {}},
      // Rows 6 and 7 share a terrain point: one label.
      {"kivi", 1, {"Kivijärvi", "Kivijärvi", "kivikko", "Kivi-Ämmä"}},
      {"kivi", 0, {"Kivijärvi", "Pieni Kivijärvi", "Kivijärvi", "kivikko", "Öljykivi", "Kivi-Ämmä"}},
      {"äkäs", 0, {}},  // only off the model
  };
  for (const Suodatin& s : suodattimet) {
    const Hakutulos v = paikat::paikkahaku(t.nakyma(), s.q, s.hakuehto, pudota);
    EXPECT_EQ(v.valitutNimi, s.valitut) << s.q << " " << s.hakuehto;
    EXPECT_EQ(v.valitut.size(), v.valitutTyyppi.size());
  }
  const Hakutulos ei = paikat::paikkahaku(t.nakyma(), "äkäs", 0, pudota);
  EXPECT_EQ(ei.loytomaara, -1);
  EXPECT_EQ(ei.maara[0], "-1");
  EXPECT_EQ(ei.maara[1], "-1");
}

TEST(Paikkahaku, NamesBeyondTheSlotsAreCountedNotKept) {
  Taulu t;
  for (int i = 0; i < 70; ++i) {
    t.Nimi.push_back("Lampi " + std::to_string(100 + i));
    t.N.push_back(1);
    t.E.push_back(static_cast<float>(i));
    t.Tyyppi.push_back("400");
  }
  const Hakutulos r = paikat::paikkahaku(
      t.nakyma(), "lampi", 2, [](float e, float n) { return std::optional<engine::Vec3>({e, 0, n}); });
  EXPECT_EQ(r.loytomaara, 71);
  EXPECT_EQ(r.maara[0], "70");
  EXPECT_EQ(r.loydot[59], "Lampi 157");
  EXPECT_EQ(r.loydot.size(), 60u);
}

TEST(Paikkahaku, LowerCaseNamesFollowTheTableAndTheCulture) {
  Taulu t = kivet();
  EXPECT_EQ(paikat::paikkahaku(t.nakyma(), "öljy", 0, pudota).loytomaara, 2);
  // A name replaced in place, as the loader writes its rows: searched as it reads now.
  t.Nimi[5] = "Ylikivi";
  t.pienet.vanhene();
  EXPECT_EQ(paikat::paikkahaku(t.nakyma(), "öljy", 0, pudota).loytomaara, -1);
  EXPECT_EQ(paikat::paikkahaku(t.nakyma(), "ylik", 0, pudota).loytomaara, 2);
  // A table of another length is never compared against the old forms.
  t.Nimi.push_back("Isokivi");
  t.N.push_back(80);
  t.E.push_back(8.5f);
  t.Tyyppi.push_back("400");
  EXPECT_EQ(paikat::paikkahaku(t.nakyma(), "isok", 0, pudota).loydot[2], "Isokivi");
  // The forms are the culture's: Turkish has a dotless i.
  paikat::PienetNimet p;
  const std::vector<std::string> nimet{"Iso Äijälä"};
  EXPECT_EQ(p.hae(nimet, "fi_FI")[0], "iso äijälä");
  EXPECT_EQ(p.hae(nimet, "tr_TR")[0], "ıso äijälä");
}

TEST(Paikkahaku, PromptIsCutFromTheKeyboardText) {
  struct Tapaus {
    const char* teksti;
    const char* odotettu;
  } tapaukset[] = {
      {"Syötä paikannimi", ""},
      {"KSyötä paikannimi", "K"},
      {"Syötä paikannimiKivi", "Kivi"},
      {"Type locationLampi", "Lampi"},
      {"Kivi", "Kivi"},
  };
  for (const Tapaus& c : tapaukset) EXPECT_EQ(paikat::ilmanKehotetta(c.teksti), c.odotettu) << c.teksti;
}

}  // namespace
