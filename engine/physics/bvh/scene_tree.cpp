// The portable backend's top-level tree: a small BVH over the live entries' world boxes,
// rebuilt whole on commit (a few hundred boxes take microseconds).
#include <vector>

#include "engine/physics/backend.hpp"
#include "engine/physics/bvh/build.hpp"
#include "engine/physics/bvh/node.hpp"
#include "engine/physics/collider_cast.hpp"
#include "engine/physics/scene_accel.hpp"

namespace engine::physics {

struct SceneTree {
  std::vector<bvh::Node> nodes;
  std::vector<uint32_t> entries;  // entry index by leaf slot
  std::vector<bvh::Box> boxes;    // the live entries' boxes and indices, kept between
  std::vector<uint32_t> live;     // commits to save their allocations
};

namespace {

// One or two colliders a leaf: their own tests cost more than a node visit.
constexpr bvh::BuildOptions kTopBuild{2, 0.5f};

}  // namespace

bool resetSceneTree(SceneAccel& a) {
  if (!a.tree) a.tree = new SceneTree;
  a.tree->nodes.clear();
  a.tree->entries.clear();
  return true;
}

void freeSceneTree(SceneTree* tree) { delete tree; }

void commitSceneTree(SceneAccel& a) {
  SceneTree& tree = *a.tree;
  tree.boxes.clear();
  tree.live.clear();
  for (SceneAccel::Entry& e : a.entries) {
    e.pending = false;
    e.inTree = e.live;
    if (!e.live) continue;
    tree.live.push_back(e.order);
    tree.boxes.push_back({{e.boundsLo.x, e.boundsLo.y, e.boundsLo.z}, {e.boundsHi.x, e.boundsHi.y, e.boundsHi.z}});
  }
  bvh::Tree built = bvh::build(tree.boxes, kTopBuild);
  tree.nodes = std::move(built.nodes);
  tree.entries.resize(built.order.size());
  for (size_t i = 0; i < built.order.size(); ++i) tree.entries[i] = tree.live[built.order[i]];
}

// Masks are read from the entries at cast time: nothing to hand over.
void entryListsChanged(SceneAccel&, uint32_t) {}
void listsChanged(SceneAccel&) {}

bool castSceneTree(SceneAccel& a, Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask, RaycastHit& hit) {
  const SceneTree& tree = *a.tree;
  if (tree.nodes.empty()) return false;
  SceneAccel::Entry* best = nullptr;
  Vec3 bestNormal;
  float bestT = maxDistance;
  const bvh::RayBox box(origin, dir);
  bvh::walk(tree.nodes.data(), box, bestT, [&](uint32_t first, uint32_t count, float& tMax) {
    for (uint32_t k = first; k < first + count; ++k) {
      SceneAccel::Entry& e = a.entries[tree.entries[k]];
      if (!((kSceneBit | e.lists) & mask)) continue;
      float t = 0;
      Vec3 n;
      if (!castEntry(e, origin, dir, tMax, t, n)) continue;
      // As a scan in attach order decides: an equal distance goes to the later collider.
      if (best && t == tMax && e.order < best->order) continue;
      best = &e;
      tMax = t;
      bestNormal = n;
    }
    return false;
  });
  if (!best) return false;
  fillHit(hit, origin, dir, bestT, bestNormal, best->object, best->collider);
  return true;
}

}  // namespace engine::physics
