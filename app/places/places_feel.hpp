// places/places_feel: the place search's and the road precompute's constants, each with its unit.
#pragma once

namespace paikat::feel {

inline constexpr float kLuotainKorkeus = 10000;  // terrain drop start above the model plane, model units
inline constexpr float kLuotainPituus = 20000;   // terrain drop length, model units
inline constexpr float kKehoteAika = 2;          // the keyboard's prompt stays selected this long, s
inline constexpr int kKehoteValinta = 3;         // characters selected from character 1 on a reopening
inline constexpr float kPainikeSiirto = 15;      // first result button's one-time move down, pixels
inline constexpr float kPainikeVali = 30;        // each further button moves this much more, pixels
inline constexpr float kKuvake = 120;            // search icon and field, pixels / density
inline constexpr float kKuvakeVali = 20;         // icon below the logo, pixels / density
inline constexpr float kRuksi = 60;              // clear cross, pixels / density
inline constexpr float kMerkki = 22;             // map label font, pixels / density
inline constexpr float kRuudutusTallennus = 120;  // the in-program fine grid precompute saves this often, s

}  // namespace paikat::feel
