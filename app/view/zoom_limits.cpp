#include "app/view/zoom_limits.hpp"

#include <algorithm>
#include <cmath>

#include "app/view/feel.hpp"

namespace view {

bool rullaKelpaa(float akseli) { return std::isfinite(akseli) && std::fabs(akseli) <= feel::kRullaAkseliMax; }

float sisaanAskel(float askel, float osumaEtaisyys, float raja) {
  if (!(askel > 0)) return 0;
  if (osumaEtaisyys < 0) return askel;
  return std::clamp(osumaEtaisyys - raja, 0.f, askel);
}

float ulosAskel(float askel, engine::Vec3 kamerasta, engine::Vec3 eteen, float maxEtaisyys) {
  if (!(askel > 0)) return 0;
  // Backing off by s leaves the root at kamerasta + s * eteen: the step ends where that
  // reaches maxEtaisyys (the larger root of |kamerasta + s eteen|^2 = max^2).
  const float b = engine::Vec3::dot(kamerasta, eteen);
  const float c = kamerasta.sqrMagnitude() - maxEtaisyys * maxEtaisyys;
  if (c >= 0) return 0;
  const float s = -b + std::sqrt(b * b - c);
  return std::clamp(s, 0.f, askel);
}

}  // namespace view
