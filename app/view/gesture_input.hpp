// view/gesture_input: the per-frame reading of touches and pointer shared by the gestures.
#pragma once

#include "engine/input/input.hpp"
#include "engine/math/vec.hpp"

class Testi;

namespace view {

struct Sormet {
  int maara = 0;
  engine::Touch t0, t1;
  engine::Vec2 d0, d1;  // deltas of the first two touches
  // Two touches farther apart than the finger-distance setting.
  bool kaksiErillaan = false;
  // One finger, or two touches so close that they count as one.
  bool yksiSormi = false;
};

Sormet lueSormet(const Testi& t);
float akseli(const Testi& t, const char* nimi);
// The pointer, or the midpoint of the first two touches.
engine::Vec2 elePiste(const Testi& t, const Sormet& s);

}  // namespace view
