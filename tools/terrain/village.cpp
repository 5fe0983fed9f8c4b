#include "tools/terrain/village.hpp"

#include <algorithm>
#include <cmath>

#include "tools/terrain/brush.hpp"
#include "tools/terrain/resort.hpp"

namespace terrain {

namespace {

// Shares of the village's radius.
constexpr double kStreetWidth = 0.08, kSideStreetEvery = 0.42, kHouseGap = 0.025, kKeepOffPiste = 0.03;

P2 at(P2 a, P2 d, double k) { return {a.x + d.x * k, a.z + d.z * k}; }

// Whether a house's corners and centre stay clear of every piste and lift lane.
bool clear(const Building& b, const std::vector<Piste>& pistes, const std::vector<Lift>& lifts, double keep) {
  P2 side{-b.axis.z, b.axis.x};
  for (double u : {-1.0, 0.0, 1.0})
    for (double v : {-1.0, 0.0, 1.0}) {
      P2 p = at(at(b.centre, b.axis, u * b.halfLength), side, v * b.halfWidth);
      for (const Piste& s : pistes)
        if (distanceToPath(p, s.path) < s.width * 0.6 + keep) return false;
      for (const Lift& l : lifts)
        if (distanceToPath(p, {l.bottom, l.top}) < keep * 2) return false;
    }
  return true;
}

// Houses along one side of a street, from its start to its end.
void lineStreet(VillagePlan& v, const Feature& street, double side, double radius, uint32_t salt,
                const std::vector<Piste>& pistes, const std::vector<Lift>& lifts) {
  double total = 0;
  for (size_t k = 1; k < street.path.size(); ++k) total += std::hypot(street.path[k].x - street.path[k - 1].x, street.path[k].z - street.path[k - 1].z);
  if (total <= 0) return;
  int n = 0;
  for (double s = radius * 0.04; s < total; ++n) {
    double u = unit(n, static_cast<int32_t>(side), salt), w = unit(n, 7, salt + 1);
    Building h;
    h.halfLength = radius * (0.06 + 0.05 * u);
    h.halfWidth = radius * (0.04 + 0.025 * w);
    double mid = s + h.halfLength;
    s += 2 * h.halfLength + radius * kHouseGap * (1 + 2 * unit(n, 9, salt + 3));
    if (s > total) break;
    P2 a = alongPath(street.path, (mid - radius * 0.01) / total), b = alongPath(street.path, (mid + radius * 0.01) / total);
    double len = std::max(std::hypot(b.x - a.x, b.z - a.z), 1e-9);
    h.axis = {(b.x - a.x) / len, (b.z - a.z) / len};
    P2 out{-h.axis.z * side, h.axis.x * side};
    h.roof = static_cast<int>(hash(n, static_cast<int32_t>(side), salt + 2) % 4);
    h.centre = at(alongPath(street.path, mid / total), out, street.width * 0.5 + h.halfWidth + radius * kHouseGap);
    // A gap now and then: a yard or a few spruces left standing.
    if (unit(n, 11, salt + 4) < 0.12) continue;
    if (clear(h, pistes, lifts, radius * kKeepOffPiste)) v.buildings.push_back(h);
  }
}

}  // namespace

VillagePlan planVillage(P2 centre, P2 uphill, double radius, const std::vector<Piste>& pistes,
                        const std::vector<Lift>& lifts) {
  VillagePlan v;
  P2 across{-uphill.z, uphill.x};
  // The main street across the slope, bending a little.
  Feature main{{}, radius * kStreetWidth};
  for (int k = -4; k <= 4; ++k) main.path.push_back(at(at(centre, across, radius * k / 4.0), uphill, radius * 0.06 * std::sin(k * 0.7)));
  v.streets.push_back(main);
  // Side streets off it, up toward the lifts and down, in turn.
  int n = 0;
  for (double s = -radius * 0.8; s <= radius * 0.81; s += radius * kSideStreetEvery, ++n) {
    P2 from = at(at(centre, across, s), uphill, radius * 0.06 * std::sin(s / radius * 2.8));
    double dir = n % 2 ? 1 : -1, length = radius * (0.45 + 0.2 * unit(n, 0, 120));
    Feature side{{from, at(at(from, uphill, dir * length * 0.5), across, length * 0.08), at(from, uphill, dir * length)},
                 radius * kStreetWidth * 0.8};
    v.streets.push_back(side);
  }
  for (size_t k = 0; k < v.streets.size(); ++k)
    for (double side : {-1.0, 1.0}) lineStreet(v, v.streets[k], side, radius, 130 + static_cast<uint32_t>(k) * 8, pistes, lifts);
  // Parking below the main street, at the village's middle, where the road comes in.
  Lot lot{at(centre, uphill, -radius * 0.3), across, radius * 0.28, radius * 0.14};
  v.parking.push_back(lot);
  // Houses the lot has taken the place of.
  std::erase_if(v.buildings, [&](const Building& b) {
    double du = (b.centre.x - lot.centre.x) * across.x + (b.centre.z - lot.centre.z) * across.z;
    double dv = (b.centre.x - lot.centre.x) * uphill.x + (b.centre.z - lot.centre.z) * uphill.z;
    return std::fabs(du) < lot.halfLength + b.halfLength && std::fabs(dv) < lot.halfWidth + b.halfLength;
  });
  return v;
}

}  // namespace terrain
