/*
 * Derives six planes from a matrix and rejects a box only when one plane has all eight of its
 * world-space corners outside.
 */
#include "shell/render/frustum.hpp"

namespace shell::render {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

Frustum Frustum::fromMatrix(const Mat4& m) {
  // Gribb-Hartmann: each plane is the last row plus or minus one of the others.
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 r3 = row(3);
  Frustum f;
  // Clip space keeps -w <= x <= w, so row 3 plus or minus row 0 bounds x, and likewise for y and
  // z. The planes stay unnormalised because only the sign is tested.
  for (int i = 0; i < 3; ++i) {
    Vec4 r = row(i);
    f.planes[2 * i] = {r3.x + r.x, r3.y + r.y, r3.z + r.z, r3.w + r.w};
    f.planes[2 * i + 1] = {r3.x - r.x, r3.y - r.y, r3.z - r.z, r3.w - r.w};
  }
  return f;
}

bool Frustum::intersects(Vec3 lo, Vec3 hi, const Mat4& toWorld) const {
  Vec3 corners[8];
  for (int k = 0; k < 8; ++k)
    corners[k] = toWorld.multiplyPoint3x4({(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z});
  for (const Vec4& p : planes) {
    bool anyInside = false;
    for (const Vec3& c : corners)
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w >= 0) {
        anyInside = true;
        break;
      }
    if (!anyInside) return false;
  }
  return true;
}

}  // namespace shell::render
