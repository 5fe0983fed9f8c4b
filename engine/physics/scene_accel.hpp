// physics/scene_accel: one Embree scene over every live collider of an engine scene.
//
// Each enabled collider on an active object is one user geometry of a top-level Embree
// scene, bounded by its world box: a mesh collider points at its mesh's shared BVH (built
// once per mesh, in the mesh's space), so moving or re-parenting it only moves its box; a
// sphere or box is its exact analytic test. Disabled colliders and inactive objects are
// not in the scene at all. The structure follows the scene's change stamps and is brought
// up to date lazily before the next cast: a cast that finds all three stamps unchanged
// goes straight to Embree.
//
// Shape fields (a sphere's centre and radius, a box's centre and size, a collider's mesh)
// are read when the collider is added, switched on or moved; the mesh itself is checked on
// every cast that reaches it.
//
// A cast limited to a list of colliders marks the list's members with one bit of a small
// cache of lists and traverses the same scene, skipping everything without that bit.
#pragma once

#include <embree3/rtcore.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Collider;
struct MeshAccel;

struct SceneAccel {
  enum class Kind : uint8_t { Mesh, Sphere, Box };

  // One collider as the top-level scene sees it; the values are those its own raycast
  // would compute from its object's pose now.
  struct Entry {
    const Collider* collider = nullptr;
    Object* object = nullptr;
    Kind kind = Kind::Mesh;
    bool live = false;       // attached and enabled in the Embree scene
    uint32_t order = 0;      // attach order: equal distances go to the later collider
    uint32_t lists = 0;      // bits of the cached collider lists it belongs to
    uint64_t pose = 0;       // the object's pose version the values below belong to
    RTCGeometry geometry = nullptr;
    Mat4 toLocal;            // mesh, box
    Vec3 center, lo, hi;     // sphere: world centre; box: local corners
    float radius = 0;        // sphere, world
    Vec3 boundsLo, boundsHi;  // world box handed to Embree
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
  ~SceneAccel();

  RTCScene top = nullptr;
  std::vector<Entry> entries;  // scene.colliders() order; never reallocated between rebuilds
  std::unordered_map<const Collider*, uint32_t> index;
  std::vector<List> lists;
  uint64_t listUse = 0;
  uint32_t liveCount = 0;
  const Entry* onlyLive = nullptr;  // the single live entry, if exactly one
  uint64_t listStamp = 0, stateStamp = 0, poseStamp = 0;
};

namespace physics {

// The scene's structure, brought up to date with the scene; null when Embree is missing.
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

}  // namespace physics
}  // namespace engine
