#include "engine/physics/bvh/build.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace engine::bvh {
namespace {

constexpr int kBins = 16;

// Bins for a range: small ranges near the leaves, which are most of the nodes, need no
// more bins than primitives.
int binsFor(uint32_t count) { return static_cast<int>(std::clamp<uint32_t>(count, 4, kBins)); }
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Bounds {
  float lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};
  // By value: std::min's reference result compiles to a branch, which mispredicts here.
  void grow(const float* l, const float* h) {
    for (int i = 0; i < 3; ++i) {
      const float a = l[i], b = h[i];
      lo[i] = a < lo[i] ? a : lo[i];
      hi[i] = b > hi[i] ? b : hi[i];
    }
  }
  void grow(const Bounds& b) { grow(b.lo, b.hi); }
  // Half the surface area: only ratios matter.
  float area() const {
    const float dx = hi[0] - lo[0], dy = hi[1] - lo[1], dz = hi[2] - lo[2];
    return dx < 0 ? 0 : dx * dy + dy * dz + dz * dx;
  }
};

struct Task {
  uint32_t node, begin, end;
  int depth;
};

int ceilLog2(uint32_t n) {
  int k = 0;
  while ((1ull << k) < n) ++k;
  return k;
}

// A primitive as the builder moves it: its box, its doubled centroid and its number, kept
// together so that every pass over a range reads memory in order.
struct Prim {
  float lo[3], hi[3], c[3];
  uint32_t id;
};

class Builder {
 public:
  Builder(const std::vector<Box>& boxes, const BuildOptions& options) : opt_(options) {
    prims_.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      Prim& p = prims_[i];
      for (int a = 0; a < 3; ++a) {
        p.lo[a] = boxes[i].lo[a];
        p.hi[a] = boxes[i].hi[a];
        p.c[a] = p.lo[a] + p.hi[a];
      }
      p.id = static_cast<uint32_t>(i);
    }
  }

  Tree run() {
    Tree tree;
    const auto n = static_cast<uint32_t>(prims_.size());
    if (n == 0) return tree;
    tree.nodes.reserve(2 * (n / std::max(1u, opt_.maxLeaf / 2)) + 1);
    tree.nodes.push_back({});
    std::vector<Task> tasks{{0, 0, n, 0}};
    while (!tasks.empty()) {
      const Task t = tasks.back();
      tasks.pop_back();
      split(tree, t, tasks);
    }
    tree.order.resize(n);
    for (uint32_t i = 0; i < n; ++i) tree.order[i] = prims_[i].id;
    return tree;
  }

 private:
  void split(Tree& tree, const Task& t, std::vector<Task>& tasks) {
    Prim* ps = prims_.data();
    Bounds box, cbox;
    for (uint32_t i = t.begin; i < t.end; ++i) {
      box.grow(ps[i].lo, ps[i].hi);
      cbox.grow(ps[i].c, ps[i].c);
    }
    Node& node = tree.nodes[t.node];
    std::copy(box.lo, box.lo + 3, node.lo);
    std::copy(box.hi, box.hi + 3, node.hi);
    const uint32_t count = t.end - t.begin;
    auto leaf = [&] {
      Node& nd = tree.nodes[t.node];
      nd.first = t.begin;
      nd.count = count;
    };
    if (count == 1) return leaf();

    // SAH only while a chain of median splits could still finish within the stack's depth.
    const bool sah = t.depth + ceilLog2(count) + 1 < kMaxDepth;
    uint32_t mid = t.begin;
    bool found = false;
    if (sah) {
      int axis = -1, bin = 0;
      float cost = 0;
      found = bestSplit(ps, t.begin, t.end, cbox, axis, bin, cost);
      const float leafCost = box.area() * static_cast<float>(count);
      const float splitCost = box.area() * opt_.traversalCost + cost;
      if (count <= opt_.maxLeaf && (!found || leafCost <= splitCost)) return leaf();
      if (found) {
        const int nb = binsFor(count);
        const float lo = cbox.lo[axis], k = static_cast<float>(nb) * (1 - 1e-6f) / (cbox.hi[axis] - lo);
        mid = static_cast<uint32_t>(std::partition(ps + t.begin, ps + t.end,
                                                   [&](const Prim& p) { return binOf(p.c[axis], lo, k, nb) < bin; }) -
                                    ps);
        found = mid != t.begin && mid != t.end;
      }
    } else if (count <= opt_.maxLeaf) {
      return leaf();
    }
    if (!found) {
      // Centroids that coincide, or a branch too deep: halve along the widest axis.
      int axis = 0;
      for (int a = 1; a < 3; ++a)
        if (cbox.hi[a] - cbox.lo[a] > cbox.hi[axis] - cbox.lo[axis]) axis = a;
      mid = t.begin + count / 2;
      std::nth_element(ps + t.begin, ps + mid, ps + t.end,
                       [&](const Prim& a, const Prim& b) { return a.c[axis] < b.c[axis]; });
    }
    const auto left = static_cast<uint32_t>(tree.nodes.size());
    tree.nodes.push_back({});
    tree.nodes.push_back({});
    Node& nd = tree.nodes[t.node];
    nd.first = left;
    nd.count = 0;
    // The left child is split next, so a subtree's nodes stay close together.
    tasks.push_back({left + 1, mid, t.end, t.depth + 1});
    tasks.push_back({left, t.begin, mid, t.depth + 1});
  }

  static int binOf(float c, float lo, float k, int nb) { return std::min(nb - 1, static_cast<int>((c - lo) * k)); }

  // The cheapest bin boundary over the three axes; cost is sum(area * count) of the sides.
  bool bestSplit(const Prim* ps, uint32_t begin, uint32_t end, const Bounds& cbox, int& bestAxis, int& bestBin,
                 float& bestCost) const {
    bool found = false;
    bestCost = kInf;
    const int nb = binsFor(end - begin);
    std::array<std::array<Bounds, kBins>, 3> bins;
    std::array<std::array<uint32_t, kBins>, 3> counts{};
    float lo[3], k[3];
    bool usable[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = cbox.lo[a];
      const float extent = cbox.hi[a] - cbox.lo[a];
      usable[a] = extent > 0;
      k[a] = usable[a] ? static_cast<float>(nb) * (1 - 1e-6f) / extent : 0;
    }
    for (uint32_t i = begin; i < end; ++i) {
      const Prim& p = ps[i];
      for (int a = 0; a < 3; ++a) {
        const int bin = binOf(p.c[a], lo[a], k[a], nb);
        bins[a][bin].grow(p.lo, p.hi);
        ++counts[a][bin];
      }
    }
    for (int a = 0; a < 3; ++a) {
      if (!usable[a]) continue;
      // Right-hand sides, swept from the top bin down.
      std::array<float, kBins> rightCost{};
      Bounds acc;
      uint32_t n = 0;
      for (int b = nb - 1; b > 0; --b) {
        acc.grow(bins[a][b]);
        n += counts[a][b];
        rightCost[b] = acc.area() * static_cast<float>(n);
      }
      acc = Bounds();
      n = 0;
      for (int b = 0; b < nb - 1; ++b) {
        acc.grow(bins[a][b]);
        n += counts[a][b];
        if (n == 0 || n == end - begin) continue;
        const float c = acc.area() * static_cast<float>(n) + rightCost[b + 1];
        if (c < bestCost) {
          bestCost = c;
          bestAxis = a;
          bestBin = b + 1;
          found = true;
        }
      }
    }
    return found;
  }

  BuildOptions opt_;
  std::vector<Prim> prims_;
};

}  // namespace

Tree build(const std::vector<Box>& boxes, const BuildOptions& options) { return Builder(boxes, options).run(); }

}  // namespace engine::bvh
