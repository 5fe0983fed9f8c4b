#include "engine/physics/bvh/wide.hpp"


namespace engine::bvh {
namespace {

float halfArea(const Node& n) {
  const float dx = n.hi[0] - n.lo[0], dy = n.hi[1] - n.lo[1], dz = n.hi[2] - n.lo[2];
  return dx * dy + dy * dz + dz * dx;
}

class Widener {
 public:
  explicit Widener(const std::vector<Node>& binary) : bin_(binary) {}

  std::vector<WideNode> run() {
    if (bin_.empty()) return {};
    // A wide node stands for about seven binary inner nodes, and half the nodes are leaves.
    out_.reserve(bin_.size() / 12 + 2);
    out_.emplace_back();
    if (bin_[0].count) {
      // A lone leaf: a root with one child.
      place(0, 0, 0);
      out_[0].used = 1;
      return std::move(out_);
    }
    fill(0, 0);
    out_.shrink_to_fit();
    return std::move(out_);
  }

 private:
  // Sets the wide node's slot from binary node b: its box, and a leaf run or a new node.
  void place(uint32_t wide, int slot, uint32_t b) {
    const Node& n = bin_[b];
    for (int a = 0; a < 3; ++a) {
      out_[wide].lo[a][slot] = n.lo[a];
      out_[wide].hi[a][slot] = n.hi[a];
    }
    if (n.count) {
      out_[wide].child[slot] = n.first;
      out_[wide].count[slot] = static_cast<uint8_t>(n.count);
      return;
    }
    const auto child = static_cast<uint32_t>(out_.size());
    out_.emplace_back();
    out_[wide].child[slot] = child;
    out_[wide].count[slot] = 0;
    fill(child, b);
  }

  // The wide node for binary inner node b: its children, opened largest first until eight.
  void fill(uint32_t wide, uint32_t b) {
    uint32_t kids[kWidth] = {bin_[b].first, bin_[b].first + 1};
    int k = 2;
    while (k < kWidth) {
      int open = -1;
      float best = -1;
      for (int i = 0; i < k; ++i)
        if (!bin_[kids[i]].count && halfArea(bin_[kids[i]]) > best) {
          best = halfArea(bin_[kids[i]]);
          open = i;
        }
      if (open < 0) break;
      const uint32_t first = bin_[kids[open]].first;
      kids[open] = first;
      kids[k++] = first + 1;
    }
    out_[wide].used = static_cast<uint8_t>(k);
    for (int i = 0; i < k; ++i) place(wide, i, kids[i]);
  }

  const std::vector<Node>& bin_;
  std::vector<WideNode> out_;
};

}  // namespace

std::vector<WideNode> widen(const std::vector<Node>& binary) { return Widener(binary).run(); }

}  // namespace engine::bvh
