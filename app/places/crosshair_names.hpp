// places/crosshair_names: the place name under the crosshair, and its fading labels.
//
// The crosshair's terrain point is looked up in the place table through its 50 x 50 grid:
// the 3 x 3 cells around it when the camera is near, the 5 x 5 cells and only the largest
// scale class when it is far. Up to five names stay on screen; each fades in while it is
// the current name and fades out once the crosshair has moved on. A slot's time stamp holds
// its fade: t > 0 began fading in at t, t < 0 began fading out at -t, 0 is an empty slot.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/places/grid.hpp"
#include "engine/math/vec.hpp"

namespace paikat {

// The place table as the lookup reads it.
struct Paikkanakyma {
  std::span<const float> N, E;
  std::span<const std::string> nimi, tyyppi;
  std::span<const int> mittakaava;
  const std::vector<std::string>* ruudukko = nullptr;  // Koordruud50
  Laajuus laajuus;
};

// Types never labelled: their codes contain "200", "300", "310" or "570".
bool nimetonTyyppi(std::string_view tyyppi);

// The nearest place row to plane point (e, n), or -1. `lahella`: the 3 x 3 block and every
// scale class; otherwise the 5 x 5 block and only the 500000 class. The first of equal
// distances wins (cell order, then row order).
int lahinNimipaikka(const Paikkanakyma& p, float e, float n, bool lahella);

// The label slots (the fields of the same names on the controller), with the table row
// each holds.
struct Nimipaikat {
  std::vector<std::string>& nimet;
  std::vector<float>& aika;
  std::vector<engine::Vec3>& paikka;
  std::vector<std::string>& tyyppi;
  std::vector<int>& rivi;
};

struct Haivytys {
  float sisaan = 0.7f, ulos = 2;       // seconds
  float alku = 0.2f, loppu = 0.93f;    // opacity at the start and end of a fade-in
};

// The current name, table row `rivi`, goes into the slots: a slot already holding that row
// and fading out fades in again from the opacity it had reached; otherwise the name takes
// the first empty slot, or when none is left the slot chosen by age.
void paivitaNimipaikat(Nimipaikat s, int rivi, const std::string& nimi, engine::Vec3 paikka,
                       const std::string& tyyppi, float nyt, const Haivytys& h);

// The label's opacity now, or none when it is not drawn. A label still fading in whose name
// is no longer the current one turns to fading out at the same opacity; a finished fade-in
// turns to the fade-out. `t` is updated in place.
std::optional<float> nimenAlfa(float& t, float nyt, bool nykyinen, const Haivytys& h);

// Label style by type code: font size (before the density factor) and italics.
int nimenFonttikoko(std::string_view tyyppi);
bool nimiKursiivilla(std::string_view tyyppi);

}  // namespace paikat
