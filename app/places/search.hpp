// places/search: the place-name search over the place table, as a pure function.
//
// A row matches when its lower-case name contains the lower-case query and its place lies on
// the terrain shown now. Slot 0 counts the matches, slot 1 those whose name starts with the
// query; slots 2 ... 59 hold distinct names with their counts, the plane position (e#n) and
// type of their first place. Names beyond slot 59 are counted but not kept. The places that
// pass the filter (0 contains, 1 starts with, 2 equals) are chosen for the map labels, one
// per terrain point. The kept names are sorted: those starting with the query first, then by
// the code points of their lower-case forms.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"

namespace paikat {

inline constexpr int kHakupaikat = 60;  // result slots

struct Paikkataulu {
  std::span<const float> N, E;
  std::span<const std::string> Nimi, Tyyppi;
  std::span<const std::string> NimiPienet;  // Nimi in lower case, row for row (search_names)
};

struct Hakutulos {
  // The four result lists (kHakupaikat slots each) and the index of the last slot used.
  std::vector<std::string> loydot, maara, gps, tyyppi;
  int loytomaara = -1;
  // The chosen places, in table order.
  std::vector<engine::Vec3> valitut;
  std::vector<std::string> valitutNimi, valitutTyyppi;
};

// The place's terrain point in the model's local space, or nothing when it is off the
// terrain shown now.
using Pudotus = std::function<std::optional<engine::Vec3>(float e, float n)>;

// Searches for q (already lower case, as the table's NimiPienet). The result lists start from
// `edellinen`'s (slots a search does not reach keep their texts) and are grown to kHakupaikat
// slots.
Hakutulos paikkahaku(const Paikkataulu& t, std::string_view q, int hakuehto, const Pudotus& pudota,
                     Hakutulos edellinen = {});

// A count as its list holds it: "-1" (none) reads as 0.
int maaraLukuna(const std::string& s);
// The query without the keyboard's prompt ("Syötä paikannimi" / "Type location"): what
// stands before it, or after it when it stands at the start.
std::string ilmanKehotetta(const std::string& teksti);

}  // namespace paikat
