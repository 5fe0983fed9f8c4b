// physics/scene_accel: one ray-cast structure over every live collider of an engine scene.
//
// Each enabled collider on an active object is one entry of a top-level tree (the
// backend's SceneTree, see backend.hpp): a mesh collider is an instance of its mesh's
// shared tree (built once per mesh, in the mesh's space), so moving or re-parenting it
// only changes the instance's transform; a sphere or box is bounded by its world box and
// runs its exact analytic test. Disabled colliders and inactive objects are not in the
// tree at all. The structure follows the scene's change stamps and is brought up to date
// lazily before the next cast: a cast that finds all three stamps unchanged goes straight
// to the tree. After a change the first casts test the live colliders one by one (disabled
// ones still cost nothing) and the tree is rebuilt only when more casts follow, so a frame
// that moves every marker and casts a few rays pays no rebuild.
//
// Shape fields (a sphere's centre and radius, a box's centre and size, a collider's mesh
// and its size) are read when the collider is added, switched on or moved.
//
// A cast limited to a list of colliders gives the list one bit of a small cache of lists,
// sets it in its members' entries and casts the same tree with that bit as its mask.
//
// Sphere and box hits are those of the colliders' own raycast to the last bit; mesh hits
// go through the instance transform and agree with the collider's own cast to float
// rounding (about 1e-6 of the distance).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/physics/backend.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Collider;
struct MeshAccel;

struct SceneAccel {
  enum class Kind : uint8_t { Mesh, Sphere, Box };

  // One collider as the top-level tree sees it; the values are those its own raycast
  // would compute from its object's pose now.
  struct Entry {
    const Collider* collider = nullptr;
    Object* object = nullptr;
    Kind kind = Kind::Mesh;
    bool live = false;       // enabled on an active object, and able to hit
    bool inTree = false;     // the tree casts against it
    bool pending = false;    // changed since the tree last took it
    uint32_t order = 0;      // attach order (its index): equal distances go to the later collider
    uint32_t lists = 0;      // bits of the cached collider lists it belongs to
    uint64_t pose = 0;       // the object's pose version the values below belong to
    Mat4 toWorld, toLocal;   // mesh, box
    Vec3 center, lo, hi;     // sphere: world centre; box: local corners
    float radius = 0;        // sphere, world
    Vec3 boundsLo, boundsHi;  // world box the tree bounds it by
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<MeshAccel> accel;
  };

  struct List {
    std::vector<Collider*> members;  // as the caller gave them
    uint32_t bit = 0;
    uint64_t used = 0;
  };

  SceneAccel() = default;
  SceneAccel(const SceneAccel&) = delete;
  SceneAccel& operator=(const SceneAccel&) = delete;
  ~SceneAccel() { physics::freeSceneTree(tree); }

  physics::SceneTree* tree = nullptr;  // the backend's; null before the first update
  std::vector<Entry> entries;  // scene.colliders() order; never reallocated between rebuilds
  std::unordered_map<const Collider*, uint32_t> index;
  std::vector<List> lists;
  uint64_t listUse = 0;
  uint32_t liveCount = 0;
  std::vector<Entry*> liveList;
  Entry* onlyLive = nullptr;  // the single live entry, if exactly one: cast without the tree
  bool treeStale = false;     // entries changed since the tree was committed
  uint32_t staleCasts = 0;    // scene-wide casts answered by a scan since
  uint64_t listStamp = 0, stateStamp = 0, poseStamp = 0;
};

namespace physics {

// Every live entry carries this bit in its mask; the cached lists take the others.
inline constexpr uint32_t kSceneBit = 1u << 31;

// The scene's structure, brought up to date with the scene; null when the backend cannot
// cast (Embree missing).
SceneAccel* updateSceneAccel(const Scene& scene);
inline SceneAccel* sceneAccel(const Scene& scene) {
  SceneAccel* a = scene.accel.get();
  if (a && a->listStamp == scene.colliderListStamp() && a->stateStamp == scene.colliderStateStamp() &&
      a->poseStamp == scene.poseStamp())
    return a;
  return updateSceneAccel(scene);
}

// The nearest hit among the entries whose list bits meet mask (0: every entry), or every
// hit within maxDistance when all is given. Unusable rays and limits hit nothing.
bool castScene(SceneAccel& accel, const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask,
               std::vector<RaycastHit>* all);

// The list's bit in the scene's cache (made on first use), or 0 when some member is not
// one of the scene's colliders.
uint32_t listMask(SceneAccel& accel, const std::vector<Collider*>& colliders);

// The entry's exact test, for the trees' leaves; the ray is already checked (unit
// direction, finite origin).
bool castEntry(SceneAccel::Entry& e, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& n);

}  // namespace physics
}  // namespace engine
