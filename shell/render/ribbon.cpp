/*
 * Builds the band in three passes: near-duplicate points are dropped, path lengths are summed, and
 * each remaining point is pushed half the width to both sides.
 */
#include "shell/render/ribbon.hpp"

#include <algorithm>

namespace shell::render {

using engine::Vec3;

std::vector<RibbonPoint> buildRibbon(const std::vector<Vec3>& in, float startWidth, float endWidth, Vec3 cam) {
  std::vector<Vec3> pts;
  pts.reserve(in.size());
  for (const Vec3& p : in)
    if (pts.empty() || (p - pts.back()).sqrMagnitude() > 1e-12f) pts.push_back(p);
  std::vector<RibbonPoint> out;
  if (pts.size() < 2) return out;
  std::vector<float> len(pts.size(), 0);
  for (size_t i = 1; i < pts.size(); ++i) len[i] = len[i - 1] + Vec3::distance(pts[i], pts[i - 1]);
  float total = len.back() > 0 ? len.back() : 1;
  Vec3 lastSide = Vec3::right();
  out.reserve(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // The neighbours on both sides give the direction, which smooths corners; an end point uses
    // its single neighbour.
    Vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1];
    // Square to both path and line of sight, so the band shows its full width to the camera.
    Vec3 side = Vec3::cross(tangent, pts[i] - cam).normalized();
    // Looking straight along the path there is no side; keep the previous one.
    if (side.sqrMagnitude() == 0) side = lastSide;
    lastSide = side;
    float t = len[i] / total;
    float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    out.push_back({pts[i] - side * half, pts[i] + side * half, t});
  }
  return out;
}

}  // namespace shell::render
