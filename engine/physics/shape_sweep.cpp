/*
 * Builds a four-way tree of bounding spheres and walks it to find the shapes a ray may meet. The
 * build sorts shape indices, not the shapes, and writes each node before its children, so the root
 * is node 0. The sweep tests a node's four lanes together, stacks the inner nodes that pass and
 * hands the leaves that pass to the visitor. Its tests lean towards acceptance, so a visited shape
 * is a candidate and not yet a hit.
 */
#include "engine/physics/shape_sweep.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics {
namespace {

// Rounding margins of the float tests, far above their error: the line's squared distance
// loses a few ulps of |oc|^2, the distances along the ray a few ulps of themselves.
constexpr float kLineShare = 1e-4f;
// Keeps some tolerance when radius and distance are both near zero, where the relative shares
// vanish.
constexpr float kLineFloor = 1e-6f;
constexpr float kAlongShare = 1e-5f;
// An origin this far inside a sphere (squared radius share) is surely inside it.
constexpr float kInsideShare = 1e-4f;

// Each pop pushes at most four children and the tree is a balanced four-way split.
constexpr int kStack = 64;

Vec3 vmin(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
Vec3 vmax(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }

// Orders [first, last) along the widest spread of the shapes' centres.
void sortWidest(std::vector<uint32_t>::iterator first, std::vector<uint32_t>::iterator last,
                const std::vector<ShapeSweep::Shape>& shapes) {
  // Reads the first element, so the range must not be empty; buildNode sorts only ranges of two or
  // more.
  Vec3 lo = shapes[*first].center, hi = lo;
  for (auto it = first; it != last; ++it) {
    lo = vmin(lo, shapes[*it].center);
    hi = vmax(hi, shapes[*it].center);
  }
  const Vec3 e = hi - lo;
  const int axis = e.x >= e.y && e.x >= e.z ? 0 : e.y >= e.z ? 1 : 2;
  std::sort(first, last, [&](uint32_t a, uint32_t b) { return shapes[a].center[axis] < shapes[b].center[axis]; });
}

}  // namespace

void ShapeSweep::build(const std::vector<Shape>& shapes) {
  // Cleared before the empty check, so building from no shapes leaves a tree that sweep returns
  // from at once.
  nodes_.clear();
  if (shapes.empty()) return;
  order_.resize(shapes.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  Vec3 c;
  float r = 0;
  buildNode(order_.begin(), order_.end(), shapes, c, r);
}

int32_t ShapeSweep::buildNode(std::vector<uint32_t>::iterator first, std::vector<uint32_t>::iterator last,
                              const std::vector<Shape>& shapes, Vec3& center, float& radius) {
  const auto n = last - first;
  // Four groups: single shapes when they fit, else halves of halves along the widest spread.
  std::vector<uint32_t>::iterator cut[5] = {first, first, first, first, last};
  // With n = 2 the cuts fall at 0, 1, 2, 2, 2: two single shapes and two empty lanes.
  if (n <= 4) {
    for (int k = 1; k < 4; ++k) cut[k] = first + std::min<decltype(n)>(k, n);
  } else {
    sortWidest(first, last, shapes);
    // Five shapes split into groups of 1, 1, 1 and 2. Above four shapes each group gets at least
    // one, so the recursion always works on smaller ranges and ends.
    cut[2] = first + n / 2;
    sortWidest(first, cut[2], shapes);
    sortWidest(cut[2], last, shapes);
    cut[1] = first + (cut[2] - first) / 2;
    cut[3] = cut[2] + (last - cut[2]) / 2;
  }
  // The slot is taken before the children are built, so no child ever has index 0.
  const int32_t index = static_cast<int32_t>(nodes_.size());
  nodes_.emplace_back();
  Vec3 laneCenter[4];
  float laneRadius[4];
  bool used[4] = {};
  for (int k = 0; k < 4; ++k) {
    const auto count = cut[k + 1] - cut[k];
    if (count == 0) continue;
    used[k] = true;
    int32_t child;
    // Zero switches the inside test off, as a squared distance is never below it; inner nodes and
    // shapes that are not solid keep it.
    float inner2 = 0;
    if (count == 1) {
      const Shape& s = shapes[*cut[k]];
      laneCenter[k] = s.center;
      laneRadius[k] = s.radius;
      // The complement makes leaves negative, even slot 0, which becomes -1, while node indices
      // stay at zero or above.
      child = ~static_cast<int32_t>(*cut[k]);
      if (s.solid) inner2 = s.radius * s.radius * (1 - kInsideShare);
    } else {
      child = buildNode(cut[k], cut[k + 1], shapes, laneCenter[k], laneRadius[k]);
    }
    Node& node = nodes_[index];  // buildNode may have moved the vector
    // Only the ray tests use the widened reach; the enclosing sphere below is computed from the
    // plain laneRadius.
    const float reach = laneRadius[k] * (1 + kAlongShare) + kLineFloor;
    node.x[k] = laneCenter[k].x;
    node.y[k] = laneCenter[k].y;
    node.z[k] = laneCenter[k].z;
    node.reach[k] = reach;
    node.reach2[k] = reach * reach;
    node.inner2[k] = inner2;
    node.child[k] = child;
  }
  Node& node = nodes_[index];
  for (int k = 0; k < 4; ++k)
    if (!used[k]) {
      node.x[k] = node.y[k] = node.z[k] = 0;
      // An empty lane's child is 0, the root, so following it would restart the walk; this reach
      // makes the front test fail.
      node.reach[k] = -INFINITY;  // never in front of a ray
      node.reach2[k] = node.inner2[k] = 0;
      node.child[k] = 0;
    }
  // This node's own sphere: about the centre of its lanes' box, around every lane.
  Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  for (int k = 0; k < 4; ++k)
    if (used[k]) {
      const Vec3 r{laneRadius[k], laneRadius[k], laneRadius[k]};
      lo = vmin(lo, laneCenter[k] - r);
      hi = vmax(hi, laneCenter[k] + r);
    }
  // Unit spheres at x = 0 and x = 10 span -1 to 11, giving centre 5 and radius 5 + 1 = 6.
  center = (lo + hi) * 0.5f;
  radius = 0;
  for (int k = 0; k < 4; ++k)
    if (used[k]) radius = std::fmax(radius, (laneCenter[k] - center).magnitude() + laneRadius[k]);
  radius *= 1 + kAlongShare;  // the sum above rounds too
  return index;
}

// d must have unit length, or along is no distance and the line test fails to measure the gap to
// the ray.
void ShapeSweep::sweep(Vec3 o, Vec3 d, float& maxDistance, Visit visit, void* context) const {
  if (nodes_.empty()) return;
  // Going down a level adds at most three waiting entries, so 16 levels, enough for 4^16 shapes,
  // need at most 49 slots.
  int32_t stack[kStack];
  int sp = 0;
  stack[sp++] = 0;
#if defined(__SSE2__)
  const __m128 ox = _mm_set1_ps(o.x), oy = _mm_set1_ps(o.y), oz = _mm_set1_ps(o.z);
  const __m128 dx = _mm_set1_ps(d.x), dy = _mm_set1_ps(d.y), dz = _mm_set1_ps(d.z);
  const __m128 lineShare = _mm_set1_ps(kLineShare), lineFloor = _mm_set1_ps(kLineFloor);
  const __m128 alongShare = _mm_set1_ps(kAlongShare), sign = _mm_set1_ps(-0.0f), zero = _mm_setzero_ps();
#endif
  while (sp > 0) {
    const Node& b = nodes_[static_cast<size_t>(stack[--sp])];
#if defined(__SSE2__)
    // The aligned loads need the node's arrays on 16-byte boundaries.
    const __m128 ocx = _mm_sub_ps(_mm_load_ps(b.x), ox);
    const __m128 ocy = _mm_sub_ps(_mm_load_ps(b.y), oy);
    const __m128 ocz = _mm_sub_ps(_mm_load_ps(b.z), oz);
    const __m128 along = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ocx, dx), _mm_mul_ps(ocy, dy)), _mm_mul_ps(ocz, dz));
    const __m128 cc = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ocx, ocx), _mm_mul_ps(ocy, ocy)), _mm_mul_ps(ocz, ocz));
    const __m128 reach = _mm_load_ps(b.reach);
    const __m128 lineMax = _mm_add_ps(_mm_add_ps(_mm_load_ps(b.reach2), _mm_mul_ps(cc, lineShare)), lineFloor);
    // By Pythagoras, a centre at (10, 3, 0) seen from the origin along x has cc = 109 and along =
    // 10, so its squared distance from the line is 9. The margin grows with cc: at distance 1000
    // it is about 100, which lets a unit sphere pass up to roughly 10 units off the line.
    const __m128 line = _mm_cmple_ps(_mm_sub_ps(cc, _mm_mul_ps(along, along)), lineMax);
    const __m128 slack = _mm_mul_ps(_mm_andnot_ps(sign, along), alongShare);
    // Adding the reach keeps a sphere whose centre lies behind the origin but which still extends
    // past it.
    const __m128 front = _mm_cmpge_ps(_mm_add_ps(_mm_add_ps(along, reach), slack), zero);
    // The limit is read again for each node, so a visitor that lowers it prunes the nodes popped
    // later, but not lanes already accepted here.
    const __m128 limit = _mm_cmple_ps(_mm_sub_ps(_mm_sub_ps(along, reach), slack), _mm_set1_ps(maxDistance));
    // Drops a solid shape when the ray starts clearly inside it.
    const __m128 outside = _mm_cmpge_ps(cc, _mm_load_ps(b.inner2));
    unsigned bits =
        static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(_mm_and_ps(line, front), _mm_and_ps(limit, outside))));
#else
    // The same four tests lane by lane; a change to either branch must be made in both.
    unsigned bits = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const float cx = b.x[k] - o.x, cy = b.y[k] - o.y, cz = b.z[k] - o.z;
      const float along = cx * d.x + cy * d.y + cz * d.z, cc = cx * cx + cy * cy + cz * cz;
      const float slack = std::fabs(along) * kAlongShare;
      const bool meets = cc - along * along <= b.reach2[k] + cc * kLineShare + kLineFloor &&
                         along + b.reach[k] + slack >= 0 && along - b.reach[k] - slack <= maxDistance &&
                         cc >= b.inner2[k];
      bits |= unsigned(meets) << k;
    }
#endif
    while (bits) {
      // Takes the lowest lane left, and the loop condition keeps zero, for which the builtin is
      // undefined, away from it. Leaves come in lane order and stacked nodes last first, not by
      // distance, so the visitor cannot take the first hit as the nearest.
      const int k = __builtin_ctz(bits);
      bits &= bits - 1;
      const int32_t c = b.child[k];
      if (c < 0)
        visit(context, static_cast<uint32_t>(~c), maxDistance);
      else
        stack[sp++] = c;
    }
  }
}

}  // namespace engine::physics
