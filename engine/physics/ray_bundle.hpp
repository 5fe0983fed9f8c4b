// physics/ray_bundle: the shapes a ray may hit, for many rays that share an origin or a
// direction.
//
// Casts come in bundles: the rays through a screen all leave the camera, and the drops
// onto a terrain all point down. For such a bundle every shape is projected once into a
// plane where each ray is a point (a direction seen from the shared origin, or an origin
// seen along the shared direction) and entered in the cells of a grid its projection may
// cover; a ray then reads one cell. The projections are widened beyond float rounding, so
// a shape whose exact test hits a ray is always in that ray's cell. Rays the grid does not
// cover (another origin or direction, or far off the bundle's forward axis) go elsewhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/physics/shape_sweep.hpp"

namespace engine::physics {

class RayBundle {
 public:
  enum class Kind : uint8_t { None, SameOrigin, SameDirection };

  void clear() { kind_ = Kind::None; }
  Kind kind() const { return kind_; }
  // For rays from origin, most of them near forward (unit).
  void buildSameOrigin(Vec3 origin, Vec3 forward, const std::vector<ShapeSweep::Shape>& shapes);
  // For rays along dir (unit).
  void buildSameDirection(Vec3 dir, const std::vector<ShapeSweep::Shape>& shapes);

  // Whether the bundle was built for rays from origin or along dir.
  bool holds(Vec3 origin, Vec3 dir) const {
    return (kind_ == Kind::SameOrigin && same(origin, key_)) || (kind_ == Kind::SameDirection && same(dir, key_));
  }
  // The shapes the ray (unit dir) may hit, as [first, last); false when the bundle does not
  // cover it. Inline: every ray of a bundle comes here.
  // A ray from the shared origin that ends (maxDistance) short of every shape meets none.
  [[gnu::always_inline]] bool candidates(Vec3 origin, Vec3 dir, float maxDistance, const uint32_t*& first,
                                        const uint32_t*& last) const {
    float px, py;
    if (kind_ == Kind::SameOrigin && same(origin, key_)) {
      if (maxDistance < near_) {
        first = last = items_.data();
        return true;
      }
      const float z = Vec3::dot(dir, w_);
      if (!(z > 0)) return false;
      const float iz = 1 / z;
      px = Vec3::dot(dir, u_) * iz;
      py = Vec3::dot(dir, v_) * iz;
      if (!(std::fabs(px) <= kSlopeExtent && std::fabs(py) <= kSlopeExtent)) return false;
    } else if (kind_ == Kind::SameDirection && same(dir, key_)) {
      px = Vec3::dot(origin, u_);
      py = Vec3::dot(origin, v_);
      if (!(origin.sqrMagnitude() <= reach2_)) return false;
    } else {
      return false;
    }
    if (!(px >= lo_[0] && px <= hi_[0] && py >= lo_[1] && py <= hi_[1])) {
      first = last = items_.data();  // beside every shape
      return true;
    }
    const size_t c = static_cast<size_t>(cellOf(py, 1) * kGrid + cellOf(px, 0));
    first = items_.data() + start_[c];
    last = items_.data() + start_[c + 1];
    return true;
  }

 private:
  static constexpr int kGrid = 64;  // cells a side
  // A shared origin covers directions whose slopes off the forward axis stay within this
  // (about 72 degrees): a phone's whole screen about its rays' mean direction.
  static constexpr float kSlopeExtent = 3.0f;

  // Bit for bit first: a bundle's rays carry its very origin or direction, compared in a
  // few integer instructions.
  static bool same(Vec3 a, Vec3 b) {
    uint64_t a01, b01;
    uint32_t a2, b2;
    std::memcpy(&a01, &a.x, 8);
    std::memcpy(&b01, &b.x, 8);
    std::memcpy(&a2, &a.z, 4);
    std::memcpy(&b2, &b.z, 4);
    return ((a01 ^ b01) | (a2 ^ b2)) == 0 || (a.x == b.x && a.y == b.y && a.z == b.z);
  }
  void frame(Vec3 w);
  void fill();
  // Clamped before truncating, which then floors: no call, and the same monotone function
  // for the shapes' boxes (unbounded ones too) and the rays.
  int cellOf(float p, int axis) const {
    const float f = (p - lo_[axis]) * inv_[axis];
    return f >= 1 ? (f < kGrid - 1 ? static_cast<int>(f) : kGrid - 1) : 0;
  }

  Kind kind_ = Kind::None;
  Vec3 key_;        // the shared origin or direction
  Vec3 u_, v_, w_;  // the projection's frame (w_: forward or the shared direction)
  float lo_[2] = {0, 0}, inv_[2] = {1, 1}, hi_[2] = {0, 0};  // the grid's span, cells per unit
  float near_ = 0;    // SameOrigin: no shape's surface is nearer the origin than this
  float reach2_ = 0;  // SameDirection: origins farther from the world origin are not covered
  std::vector<uint32_t> start_;   // cell c holds items_[start_[c], start_[c + 1])
  std::vector<uint32_t> items_;
  std::vector<uint32_t> cursor_;  // kept between builds
  std::vector<float> boxes_;      // per shape: lo x, lo y, hi x, hi y; NaN for one no ray can hit
};

}  // namespace engine::physics
