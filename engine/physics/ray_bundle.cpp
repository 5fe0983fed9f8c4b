#include "engine/physics/ray_bundle.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Widenings far above the float rounding of the projections: a share of the radius, a
// floor, and a share of the distance the projection is taken over.
constexpr float kRadiusShare = 1e-4f;
constexpr float kRadiusFloor = 1e-4f;
constexpr float kDistanceShare = 1e-5f;
constexpr float kAngleMargin = 1e-4f;  // radians
// Shared-direction rays cover origins up to this many times the shapes' own scale.
constexpr float kOriginReach = 10.0f;
constexpr float kQuarter = 1.5707963f;

// The slope range x/z over a disc of radius r about (a, z) seen from the origin, clipped to
// the half-plane z > 0; false when the disc lies wholly behind it.
bool slopes(float a, float z, float r, float& lo, float& hi) {
  const float d = std::hypot(a, z);
  if (!(d > r * (1 + 1e-3f))) {
    lo = -INFINITY;
    hi = INFINITY;
    return true;
  }
  const float theta = std::atan2(a, z), alpha = std::asin(r / d) + kAngleMargin;
  // alpha stays below asin(1 / 1.001) + margin, so the interval is narrower than a half
  // turn and never reaches the front half-plane around the back.
  const float t0 = theta - alpha, t1 = theta + alpha;
  if (t0 >= kQuarter || t1 <= -kQuarter) return false;
  lo = t0 <= -kQuarter + 1e-3f ? -INFINITY : std::tan(t0);
  hi = t1 >= kQuarter - 1e-3f ? INFINITY : std::tan(t1);
  return true;
}

}  // namespace

void RayBundle::frame(Vec3 w) {
  w_ = w;
  const Vec3 a = std::fabs(w.x) < 0.6f ? Vec3{1, 0, 0} : std::fabs(w.y) < 0.6f ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
  u_ = Vec3::cross(w, a).normalized();
  v_ = Vec3::cross(w, u_);
}

void RayBundle::buildSameOrigin(Vec3 origin, Vec3 forward, const std::vector<ShapeSweep::Shape>& shapes) {
  kind_ = Kind::SameOrigin;
  key_ = origin;
  frame(forward);
  boxes_.assign(4 * shapes.size(), NAN);
  // The grid spans the shapes' slopes only (a far camera sees them all in a few degrees);
  // a covered ray outside it meets none.
  lo_[0] = lo_[1] = kSlopeExtent;
  hi_[0] = hi_[1] = -kSlopeExtent;
  near_ = INFINITY;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapeSweep::Shape& s = shapes[i];
    const Vec3 c = s.center - origin;
    const float dist = c.magnitude();
    // A sphere collider around the origin is never hit from inside.
    if (s.solid && dist < s.radius * (1 - 1e-3f)) continue;
    const float r = s.radius * (1 + kRadiusShare) + kRadiusFloor + dist * kDistanceShare;
    // A hit lies at least dist - radius away; the widened radius covers the rounding.
    near_ = std::min(near_, dist - r);
    const float x = Vec3::dot(c, u_), y = Vec3::dot(c, v_), z = Vec3::dot(c, w_);
    float* b = &boxes_[4 * i];
    if (!slopes(x, z, r, b[0], b[2]) || !slopes(y, z, r, b[1], b[3])) {
      b[0] = NAN;
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      lo_[k] = std::min(lo_[k], std::max(b[k], -kSlopeExtent));
      hi_[k] = std::max(hi_[k], std::min(b[k + 2], kSlopeExtent));
    }
  }
  for (int k = 0; k < 2; ++k) inv_[k] = hi_[k] > lo_[k] ? kGrid / (hi_[k] - lo_[k]) : 1;
  fill();
}

void RayBundle::buildSameDirection(Vec3 dir, const std::vector<ShapeSweep::Shape>& shapes) {
  kind_ = Kind::SameDirection;
  key_ = dir;
  frame(dir);
  float scale = 0;
  for (const ShapeSweep::Shape& s : shapes) scale = std::max(scale, s.center.magnitude() + s.radius);
  const float reach = scale * kOriginReach;
  reach2_ = reach * reach;
  // Origins within reach project with an error far below this.
  const float margin = reach * kDistanceShare + kRadiusFloor;
  boxes_.resize(4 * shapes.size());
  lo_[0] = lo_[1] = INFINITY;
  hi_[0] = hi_[1] = -INFINITY;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapeSweep::Shape& s = shapes[i];
    const float r = s.radius * (1 + kRadiusShare) + margin;
    const float x = Vec3::dot(s.center, u_), y = Vec3::dot(s.center, v_);
    float* b = &boxes_[4 * i];
    b[0] = x - r;
    b[1] = y - r;
    b[2] = x + r;
    b[3] = y + r;
    for (int k = 0; k < 2; ++k) {
      lo_[k] = std::min(lo_[k], b[k]);
      hi_[k] = std::max(hi_[k], b[k + 2]);
    }
  }
  for (int k = 0; k < 2; ++k) inv_[k] = hi_[k] > lo_[k] ? kGrid / (hi_[k] - lo_[k]) : 1;
  fill();
}

void RayBundle::fill() {
  const size_t n = boxes_.size() / 4;
  // Counted, then placed: every cell's shapes in one run, in shape order.
  start_.assign(kGrid * kGrid + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const float* b = &boxes_[4 * i];
      if (std::isnan(b[0])) continue;
      const int x0 = cellOf(b[0], 0), x1 = cellOf(b[2], 0), y0 = cellOf(b[1], 1), y1 = cellOf(b[3], 1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const size_t c = static_cast<size_t>(y * kGrid + x);
          if (pass == 0)
            ++start_[c + 1];
          else
            items_[cursor_[c]++] = static_cast<uint32_t>(i);
        }
    }
    if (pass == 0) {
      for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
      items_.resize(start_.back());
      cursor_.assign(start_.begin(), start_.end() - 1);
    }
  }
}

}  // namespace engine::physics
