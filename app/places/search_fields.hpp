// places/search_fields: the main controller's fields for the place-name search and the
// terrain drop it shares with the road lookup.
//
// The query, result lists and flight request fields live with the controller's shared state
// and the view; these are the search's own: the chosen places it labels on the map, the
// on-screen keyboard it reads, and the one-time layout of the result buttons.
#pragma once

#include <string>
#include <vector>

#include "app/places/search_names.hpp"
#include "engine/math/vec.hpp"

namespace engine {
struct ScreenKeyboard;
}

struct TestiPaikkahaku {
  // The chosen places: terrain point in the model's local space, name, type code.
  std::vector<engine::Vec3> foundpaikat;
  std::vector<std::string> foundpaikatnimi, foundpaikattyyppi;
  static inline bool naytetaankopaikat = false;  // the chosen places are labelled on the map
  // The open keyboard, the text it held last frame, and the prompt's first opening.
  engine::ScreenKeyboard* apukeyboard = nullptr;
  int ekahaku = 0;
  float ekahakuaika = 0;
  int buttonitsiirretty = 0;  // 0 before the result buttons' move, 1 moved, 2 done
  std::string hakuq;          // the lower-case query of the last search
  paikat::PienetNimet paikatNimetPienina;  // PaikatNimi as the search compares it

  // Terrain drop: plane position (e, n) in, world point on the shown terrain (or zero) out.
  static inline float tiekoordx = 0, tiekoordz = 0;
  static inline engine::Vec3 tiekoordAB;

  static void reset() {
    naytetaankopaikat = false;
    tiekoordx = tiekoordz = 0;
    tiekoordAB = {};
  }
};
