/*
 * Makes one pass over the place table and gathers two results side by side: distinct names with
 * their counts in numbered slots, and the terrain points that pass the filter. Slots are handed
 * out in table order, so the kept names are sorted only after the pass. Counts are held as text,
 * read back through maaraLukuna each time they are raised.
 */
#include "app/places/search.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/text/utf8.hpp"

namespace paikat {

namespace {

std::string yleinen(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.7g", static_cast<double>(v));
  return b;
}

bool ohittaa(int hakuehto, const std::string& nimi, std::string_view q) {
  switch (hakuehto) {
    case 0: return true;  // every match contains the query
    case 1: return engine::text::startsWith(nimi, q);
    default: return nimi == q;
  }
}

}  // namespace

int maaraLukuna(const std::string& s) {
  if (s.empty() || s == "-1") return 0;
  return std::atoi(s.c_str());
}

// Both prompts are tried in turn: "Type locationoulu" and "ouluType location" each give "oulu",
// and a text without a prompt comes back unchanged.
std::string ilmanKehotetta(const std::string& teksti) {
  std::string s = teksti;
  for (std::string_view kehote : {std::string_view("Syötä paikannimi"), std::string_view("Type location")}) {
    const std::optional<size_t> i = engine::text::charIndexOf(s, kehote);
    if (!i) continue;
    s = *i > 0 ? engine::text::charSubstr(s, 0, *i)
               : engine::text::charSubstr(s, engine::text::charCount(kehote));
  }
  return s;
}

Hakutulos paikkahaku(const Paikkataulu& t, std::string_view q, int hakuehto, const Pudotus& pudota, Hakutulos r) {
  r.valitut.clear();
  r.valitutNimi.clear();
  r.valitutTyyppi.clear();
  for (auto* l : {&r.loydot, &r.maara, &r.gps, &r.tyyppi})
    if (l->size() < kHakupaikat) l->resize(kHakupaikat);
  r.loytomaara = -1;
  r.maara[0] = r.maara[1] = "-1";

  const size_t rivit = std::min({t.N.size(), t.E.size(), t.Nimi.size(), t.Tyyppi.size(), t.NimiPienet.size()});
  std::vector<size_t> slotinRivi(kHakupaikat);  // the row whose name a kept slot holds
  for (size_t i = 0; i < rivit; ++i) {
    const std::string& nimi = t.NimiPienet[i];
    if (!engine::text::contains(nimi, q)) continue;
    // The name is tested first because the drop may cast rays; a row off the shown terrain adds to
    // no count.
    const std::optional<engine::Vec3> piste = pudota(t.E[i], t.N[i]);
    if (!piste) continue;
    // The first match lifts the index from -1 to 1, past the two count slots, so the increment
    // below puts the first name in slot 2.
    if (r.loytomaara == -1) r.loytomaara = 1;
    r.maara[0] = std::to_string(maaraLukuna(r.maara[0]) + 1);
    if (engine::text::startsWith(nimi, q)) r.maara[1] = std::to_string(maaraLukuna(r.maara[1]) + 1);

    bool loytyi = false;
    for (int s = 2; s <= std::min(58, r.loytomaara); ++s) {
      if (r.loydot[static_cast<size_t>(s)] == t.Nimi[i]) {
        r.maara[static_cast<size_t>(s)] = std::to_string(maaraLukuna(r.maara[static_cast<size_t>(s)]) + 1);
        loytyi = true;
        break;
      }
    }
    // The index keeps rising when the slots are full, so whoever reads it must clamp it to the
    // list size.
    if (!loytyi && ++r.loytomaara <= kHakupaikat - 1) {
      const auto s = static_cast<size_t>(r.loytomaara);
      r.loydot[s] = t.Nimi[i];
      r.maara[s] = "1";
      r.gps[s] = yleinen(t.E[i]) + "#" + yleinen(t.N[i]);
      r.tyyppi[s] = t.Tyyppi[i];
      slotinRivi[s] = i;
    }

    if (ohittaa(hakuehto, nimi, q) &&
        std::none_of(r.valitut.begin(), r.valitut.end(), [&](const engine::Vec3& v) { return v == *piste; })) {
      r.valitut.push_back(*piste);
      r.valitutNimi.push_back(t.Nimi[i]);
      r.valitutTyyppi.push_back(t.Tyyppi[i]);
    }
  }

  // Sort the kept names (a bubble sort's order: stable).
  const int viimeinen = std::min(kHakupaikat - 1, r.loytomaara);
  // Slots 2 to viimeinen hold viimeinen - 1 names: 4 gives three, in slots 2, 3 and 4. Below 3
  // there is nothing to sort, and with no match the -1 must not reach the vector size.
  if (viimeinen > 2) {
    std::vector<size_t> j(static_cast<size_t>(viimeinen - 1));
    std::iota(j.begin(), j.end(), size_t{2});
    auto pieni = [&](size_t s) -> const std::string& { return t.NimiPienet[slotinRivi[s]]; };
    std::stable_sort(j.begin(), j.end(), [&](size_t a, size_t b) {
      const bool aa = engine::text::startsWith(pieni(a), q), ba = engine::text::startsWith(pieni(b), q);
      if (aa != ba) return aa;
      return pieni(a) < pieni(b);
    });
    // All four lists take the same order, so a slot's name, count, position and type stay
    // together.
    for (auto* l : {&r.loydot, &r.maara, &r.gps, &r.tyyppi}) {
      std::vector<std::string> uusi(j.size());
      for (size_t k = 0; k < j.size(); ++k) uusi[k] = (*l)[j[k]];
      for (size_t k = 0; k < j.size(); ++k) (*l)[k + 2] = std::move(uusi[k]);
    }
  }
  return r;
}

}  // namespace paikat
