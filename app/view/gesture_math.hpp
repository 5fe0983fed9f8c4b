// view/gesture_math: the pure computations behind the gestures, free of any scene, so the
// classifier and the glide shapes can be checked on plain numbers.
#pragma once

#include "engine/math/vec.hpp"

namespace view {

// Direction of a screen vector in degrees from screen-down toward screen-right
// (down 0, right 90, up 180, left 270); a zero vector gives 0.
float nayttoSuunta(engine::Vec2 d);

// Two-finger movement of one frame: deltas d0 and d1, bearings a1 (d0), a2 (d1) and a3 (from
// the first finger to the second). R, P, Q: angle limit, speed-difference limit (already
// divided by the density factor) and pinch angle limit.
struct KaksiSormiLuokka {
  bool kaanto = false;  // neither a drag nor a pinch: a turn
  bool pinch = false;
};
KaksiSormiLuokka luokitteleKaksiSormea(engine::Vec2 d0, engine::Vec2 d1, float a1, float a2, float a3, float R,
                                        float P, float Q);

// Sense of a two-finger turn: +1 for an anticlockwise movement on the screen, else -1.
int kaannonSuunta(engine::Vec2 d0, engine::Vec2 d1, engine::Vec2 p0, engine::Vec2 p1);

// Both fingers moving straight down (bearings near 0) or straight up: a tilt frame.
bool onKallistusFrame(engine::Vec2 d0, engine::Vec2 d1, float a1, float a2, float ikkuna);
// Both bearings within `ikkuna` of 0 (or 360), or both within it of 180.
bool molemmatPystyyn(float a1, float a2, float ikkuna);

// The heading reading moved by 360 toward the target when they are more than half a turn apart.
float lyhinLukema(float lukema, float kohde);
// Into 0..360 by whole turns.
float normalisoiSuunta(float a);

// Drag glide delta of one frame: the last touch delta capped at 50 px, decaying with g^2.
engine::Vec2 raahausLiuku(engine::Vec2 viimeisin, float g, float kerroin);

// Pixels below the screen centre where the pivot is looked for.
int keskipisteAlasOffset(float k, float alkuprosentti, float tokaprosentti, int H, float d, float viite);

// x/z scale of the pivot marker.
float kuutioKoko(float suhde, int W, int H, float kokokerroin, float lisakoko, float D);

}  // namespace view
