/*
 * Turns finger movements into bearings, classes and glide amounts, using only the numbers passed
 * in and keeping no state between calls. Bearings from nayttoSuunta feed the two-finger classifier
 * and the tilt tests, so they all share its zero direction and its range of 0 to 360. The heading
 * helpers handle the wrap at a full turn. The remaining functions shape the drag glide, the
 * pivot's screen offset and the marker size.
 */
#include "app/view/gesture_math.hpp"

#include <algorithm>
#include <cmath>

namespace view {

float nayttoSuunta(engine::Vec2 d) {
  if (d.x == 0 && d.y == 0) return 0;
  float a = std::atan2(d.x, -d.y) * engine::kRad2Deg;
  return a < 0 ? a + 360 : a;
}

namespace {
// |a - b + c| < limit for any whole or half turn c.
bool lahella(float a, float b, float limit) {
  for (float c : {0.f, 360.f, -360.f, -180.f, 180.f})
    if (std::fabs(a - b + c) < limit) return true;
  return false;
}
}  // namespace

// The first test that matches decides between turn and drag; neither flag set means a drag. The
// pinch test comes last and overrides a turn. It takes the faster finger's bearing and accepts
// opposite directions: 275 against a finger line of 90 is 5 degrees off a half turn, a pinch when
// Q is 10.
KaksiSormiLuokka luokitteleKaksiSormea(engine::Vec2 d0, engine::Vec2 d1, float a1, float a2, float a3, float R,
                                        float P, float Q) {
  KaksiSormiLuokka k;
  const float m0 = d0.magnitude(), m1 = d1.magnitude();
  if (m0 > 3 && m1 > 3 && std::fabs(a1 - a2) < R) k.kaanto = false;
  else if (std::fabs(a1 + 360 - a2) < R) k.kaanto = false;
  else if (std::fabs(a1 - 360 - a2) >= R) k.kaanto = true;
  else if (std::fabs(m0 - m1) >= P) k.kaanto = true;
  else if (lahella(a1, a3, R) || lahella(a2, a3, R)) k.kaanto = false;
  else k.kaanto = true;

  const float b = m0 > m1 ? a1 : a2;
  if (lahella(b, a3, Q)) {
    k.pinch = true;
    k.kaanto = false;
  }
  return k;
}

int kaannonSuunta(engine::Vec2 d0, engine::Vec2 d1, engine::Vec2 p0, engine::Vec2 p1) {
  // The slower finger holds still; the faster one sweeps around it.
  const bool ekaLiikkuu = d0.magnitude() > d1.magnitude();
  const engine::Vec2 m = ekaLiikkuu ? d0 : d1;
  const engine::Vec2 M = ekaLiikkuu ? p0 : p1;
  const engine::Vec2 F = ekaLiikkuu ? p1 : p0;
  if (std::fabs(m.x) > std::fabs(m.y)) {
    // A faster finger moving right below the still one gives +1. Fingers level on the compared
    // axis fall through to -1.
    if ((m.x < 0 && F.y < M.y) || (m.x > 0 && F.y > M.y)) return 1;
  } else if ((m.y > 0 && F.x < M.x) || (m.y < 0 && F.x > M.x)) {
    return 1;
  }
  return -1;
}

namespace {
bool lahellaNollaa(float a, float w) { return a < w || a > 360 - w; }
bool lahella180(float a, float w) { return std::fabs(a - 180) < w; }
}  // namespace

bool onKallistusFrame(engine::Vec2 d0, engine::Vec2 d1, float a1, float a2, float ikkuna) {
  if (lahellaNollaa(a1, ikkuna) && lahellaNollaa(a2, ikkuna)) return true;
  // A finger with no sideways movement passes whatever its bearing, so a resting finger does not
  // spoil an upward tilt.
  return (d0.x == 0 || lahella180(a1, ikkuna)) && (d1.x == 0 || lahella180(a2, ikkuna));
}

bool molemmatPystyyn(float a1, float a2, float ikkuna) {
  return (lahellaNollaa(a1, ikkuna) && lahellaNollaa(a2, ikkuna)) || (lahella180(a1, ikkuna) && lahella180(a2, ikkuna));
}

// For a reading of 350 and a target of 10 the result is -10, so the turn is 20 degrees forward
// instead of 340 back.
float lyhinLukema(float lukema, float kohde) {
  if (std::fabs(kohde - lukema) > 180) lukema += lukema > 180 ? -360.f : 360.f;
  return lukema;
}

float normalisoiSuunta(float a) {
  while (a < 0) a += 360;
  while (a > 360) a -= 360;
  return a;
}

engine::Vec2 raahausLiuku(engine::Vec2 v, float g, float kerroin) {
  auto akseli = [&](float x) {
    float s = x > 0 ? 1.f : (x < 0 ? -1.f : 0.f);
    // Each axis is capped separately: -80 with g 0.5 and kerroin 2 gives -50 * 0.25 * 2 = -25.
    return s * std::min(50.f, std::fabs(x)) * g * g * kerroin;
  };
  return {akseli(v.x), akseli(v.y)};
}

int keskipisteAlasOffset(float k, float alkuprosentti, float tokaprosentti, int H, float d, float viite) {
  const float h = static_cast<float>(H);
  // The extra part fades out as d nears viite and is cut at 0 beyond it. With k 1, shares 0.25 and
  // 0.25, H 800 and d half of viite, the offset is 200 + 100 = 300. A viite of 0 skips the
  // division.
  float lisa = viite != 0 ? k * h * tokaprosentti * (1 - d / viite) : 0;
  return static_cast<int>(k * alkuprosentti * h + std::max(0.f, lisa));
}

float kuutioKoko(float suhde, int W, int H, float kokokerroin, float lisakoko, float D) {
  // Whole-number division after widening, so the pixel product cannot overflow an int: 1920 x 1080
  // gives 1 and 2560 x 1440 gives 3. Because of the floor of 2 below, only the latter enlarges the
  // marker.
  const float alueet = static_cast<float>((static_cast<long long>(W) * H) / 1228800);
  return suhde * std::max({0.6f, alueet, 2.f}) * 50 * kokokerroin * lisakoko / D;
}

}  // namespace view
