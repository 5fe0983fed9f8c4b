/*
 * Works out marker scale, height, screen bounds and pulse from the arguments alone, keeping no
 * state; merkinKoko combines the distance, screen, device and density factors.
 */
#include "app/ui/marker/marker_size.hpp"

#include <algorithm>
#include <cmath>

#include "app/ui/marker/marker_feel.hpp"

namespace merkki {

namespace {
bool onko(std::string_view malli, std::string_view laite) { return malli.find(laite) != std::string_view::npos; }
}  // namespace

// r = 4 gives 2, and growth stops at r = 9.
float kokokerroin(float r) { return r > 1 ? std::min(3.f, std::sqrt(r)) : std::max(0.3f, r); }

float merkinKoko(float c, float k, float resoluutio, float e, float apple, float tiheys) {
  return c * k * resoluutio * e * apple / tiheys;
}

float nostoKorkeus(Laji laji, bool geopark, float r) {
  // Tested first, so a slope keeps this cap in the geopark too.
  if (laji == Laji::Rinne) return std::min(10.f, r * 17);
  if (geopark) return std::min(7.f, r * 7);
  return std::min(17.f, r * (laji == Laji::Mittari ? 19.f : 17.f));
}

float tiheyskerroin(float dpi, float sceneValue, std::string_view malli) {
  // 466 dpi gives 0.5, or 0.45 on an iPhone; merkinKoko divides by it, so a smaller factor means a
  // larger marker.
  float d = dpi > feel::kTiheysRaja ? feel::kTiheysRaja / dpi : (sceneValue == 0 ? 1.f : sceneValue);
  if (onko(malli, "iPad")) d *= feel::kIpadTiheys;
  else if (onko(malli, "iPhone")) d *= feel::kIphoneTiheys;
  return d;
}

float resoluutiokerroin(int W, int H) {
  // Whole areas only: 3840 x 2160 holds 6.75 and gives 6.
  const auto alueet = static_cast<float>((static_cast<long long>(W) * H) / feel::kNayttoalue);
  return std::max({0.6f, 2.f, alueet});
}

float applekerroin(std::string_view malli) {
  return onko(malli, "iPad") || onko(malli, "iPhone") ? feel::kAppleKoko : 1.f;
}

bool ruudulla(float x, float y, float W, float H) {
  return x > feel::kReunaVasen && x < W + feel::kReunaOikea && y > feel::kReunaVasen && y < H + feel::kReunaOikea;
}

bool sykkeessa(float nyt, float avattu) {
  // Half to even, as the engine rounds.
  const float askel = std::nearbyint(nyt - avattu - 0.5f);
  // 1.3 s after the opening the step is 1 (false), at 2.3 s it is 2 (true).
  return std::fmod(askel, 2.f) == 0;
}

float sykkeetonSade(float perus, float koko, float tavallinen, float z) {
  const float nyt = std::max(std::fabs(koko), std::fabs(z));
  if (nyt == 0) return perus;
  // With z at 1, a pulse from 1 to 1.5 cuts the radius to two thirds; a z above both sizes leaves
  // it unchanged.
  return perus * (std::max(std::fabs(tavallinen), std::fabs(z)) / nyt);
}

}  // namespace merkki
