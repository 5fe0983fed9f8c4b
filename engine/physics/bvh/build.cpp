#include "engine/physics/bvh/build.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace engine::bvh {
namespace {

constexpr int kBins = 16;
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Bounds {
  float lo[3] = {kInf, kInf, kInf}, hi[3] = {-kInf, -kInf, -kInf};
  void grow(const float* l, const float* h) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], l[i]);
      hi[i] = std::max(hi[i], h[i]);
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

class Builder {
 public:
  Builder(const std::vector<Box>& boxes, const BuildOptions& options) : boxes_(boxes), opt_(options) {
    const size_t n = boxes.size();
    centroid_.resize(n);
    for (size_t i = 0; i < n; ++i)
      for (int a = 0; a < 3; ++a) centroid_[i][a] = boxes[i].lo[a] + boxes[i].hi[a];  // doubled
  }

  Tree run() {
    Tree tree;
    const auto n = static_cast<uint32_t>(boxes_.size());
    if (n == 0) return tree;
    tree.order.resize(n);
    for (uint32_t i = 0; i < n; ++i) tree.order[i] = i;
    tree.nodes.reserve(2 * (n / std::max(1u, opt_.maxLeaf / 2)) + 1);
    tree.nodes.push_back({});
    std::vector<Task> tasks{{0, 0, n, 0}};
    while (!tasks.empty()) {
      const Task t = tasks.back();
      tasks.pop_back();
      split(tree, t, tasks);
    }
    return tree;
  }

 private:
  void split(Tree& tree, const Task& t, std::vector<Task>& tasks) {
    uint32_t* ids = tree.order.data();
    Bounds box, cbox;
    for (uint32_t i = t.begin; i < t.end; ++i) {
      const Box& b = boxes_[ids[i]];
      box.grow(b.lo, b.hi);
      cbox.grow(centroid_[ids[i]].data(), centroid_[ids[i]].data());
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
      found = bestSplit(ids, t.begin, t.end, cbox, axis, bin, cost);
      const float leafCost = box.area() * static_cast<float>(count);
      const float splitCost = box.area() * opt_.traversalCost + cost;
      if (count <= opt_.maxLeaf && (!found || leafCost <= splitCost)) return leaf();
      if (found) {
        const float lo = cbox.lo[axis], k = kBins * (1 - 1e-6f) / (cbox.hi[axis] - lo);
        mid = static_cast<uint32_t>(std::partition(ids + t.begin, ids + t.end,
                                                   [&](uint32_t p) {
                                                     return binOf(centroid_[p][axis], lo, k) < bin;
                                                   }) -
                                    ids);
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
      std::nth_element(ids + t.begin, ids + mid, ids + t.end,
                       [&](uint32_t a, uint32_t b) { return centroid_[a][axis] < centroid_[b][axis]; });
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

  static int binOf(float c, float lo, float k) {
    return std::min(kBins - 1, static_cast<int>((c - lo) * k));
  }

  // The cheapest bin boundary over the three axes; cost is sum(area * count) of the sides.
  bool bestSplit(const uint32_t* ids, uint32_t begin, uint32_t end, const Bounds& cbox, int& bestAxis, int& bestBin,
                 float& bestCost) const {
    bool found = false;
    bestCost = kInf;
    std::array<std::array<Bounds, kBins>, 3> bins;
    std::array<std::array<uint32_t, kBins>, 3> counts{};
    float lo[3], k[3];
    bool usable[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = cbox.lo[a];
      const float extent = cbox.hi[a] - cbox.lo[a];
      usable[a] = extent > 0;
      k[a] = usable[a] ? kBins * (1 - 1e-6f) / extent : 0;
    }
    for (uint32_t i = begin; i < end; ++i) {
      const uint32_t p = ids[i];
      const Box& b = boxes_[p];
      for (int a = 0; a < 3; ++a) {
        const int bin = binOf(centroid_[p][a], lo[a], k[a]);
        bins[a][bin].grow(b.lo, b.hi);
        ++counts[a][bin];
      }
    }
    for (int a = 0; a < 3; ++a) {
      if (!usable[a]) continue;
      // Right-hand sides, swept from the top bin down.
      std::array<float, kBins> rightCost{};
      Bounds acc;
      uint32_t n = 0;
      for (int b = kBins - 1; b > 0; --b) {
        acc.grow(bins[a][b]);
        n += counts[a][b];
        rightCost[b] = acc.area() * static_cast<float>(n);
      }
      acc = Bounds();
      n = 0;
      for (int b = 0; b < kBins - 1; ++b) {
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

  const std::vector<Box>& boxes_;
  BuildOptions opt_;
  std::vector<std::array<float, 3>> centroid_;
};

}  // namespace

Tree build(const std::vector<Box>& boxes, const BuildOptions& options) { return Builder(boxes, options).run(); }

}  // namespace engine::bvh
