// physics/scene_accel: one ray-cast structure over every live collider of an engine scene.
//
// A cast first tries the live mesh colliders one by one, each in its own mesh's tree (built
// once per mesh, in the mesh's space, by the backend; see backend.hpp) under the entry's
// cached world-to-local matrix, so moving or re-parenting a mesh costs no rebuild and a
// terrain ray pays nothing beyond the terrain's own cast. The nearest mesh hit then limits
// the shapes: every live sphere and box has a bounding sphere in a ShapeSweep, a tree that
// turns away in a few vector instructions the markers a ray ending on the ground never
// meets; the few candidates run their collider's exact test. Long runs of rays from one
// origin or along one direction (a screen's rays, drops onto the terrain) read a grid of
// the shapes projected for the run instead (RayBundle). Disabled colliders and inactive
// objects are in none of these. The structure follows the scene's change stamps and is
// brought up to date lazily before the next cast: a cast that finds all three stamps
// unchanged goes straight to the meshes and the shapes. After a change the first casts test
// the live shapes one by one and the sweep is rebuilt only when more casts follow, so a
// frame that moves every marker and casts a few rays pays no rebuild.
//
// Shape fields (a sphere's centre and radius, a box's centre and size, a collider's mesh
// and its size) are read when the collider is added, switched on or moved.
//
// A cast limited to a list of colliders gives the list one bit of a small cache of lists,
// sets it in its members' entries and skips the entries without it.
//
// Sphere and box hits are those of the colliders' own raycast to the last bit, and mesh
// hits those of the collider's own cast: the same tree under the same matrix.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/physics/ray_bundle.hpp"
#include "engine/physics/shape_sweep.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class Collider;
struct MeshAccel;

struct SceneAccel {
  enum class Kind : uint8_t { Mesh, Sphere, Box };

  // One collider as the casts see it; the values are those its own raycast
  // would compute from its object's pose now.
  struct Entry {
    const Collider* collider = nullptr;
    Object* object = nullptr;
    Kind kind = Kind::Mesh;
    bool live = false;       // enabled on an active object, and able to hit
    uint32_t order = 0;      // attach order (its index): equal distances go to the later collider
    uint32_t lists = 0;      // bits of the cached collider lists it belongs to
    uint64_t pose = 0;       // the object's pose version the values below belong to
    Mat4 toWorld, toLocal;   // mesh, box
    Vec3 center, lo, hi;     // sphere: world centre; box: local corners
    float radius = 0;        // sphere, world
    Vec3 boundsLo, boundsHi;  // world box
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

  std::vector<Entry> entries;  // scene.colliders() order; never reallocated between rebuilds
  std::unordered_map<const Collider*, uint32_t> index;
  std::vector<List> lists;
  uint64_t listUse = 0;
  uint32_t liveCount = 0;
  std::vector<Entry*> liveList;
  std::vector<Entry*> meshList;   // live meshes, most triangles first: the likely ground first
  std::vector<Entry*> shapeList;  // live spheres and boxes, by their slot in sweep
  physics::ShapeSweep sweep;
  std::vector<physics::ShapeSweep::Shape> sweepShapes;  // by slot; kept between rebuilds
  bool sweepStale = false;   // shapes changed since the sweep was built
  uint32_t staleCasts = 0;   // casts whose shapes were scanned since
  // The current bundle of rays sharing an origin or a direction, and the runs that find one.
  physics::RayBundle bundle;
  Vec3 lastOrigin, lastDir, runDirs;
  uint32_t originRun = 0, dirRun = 0;
  uint32_t shapeLists = 0;    // list bits carried by some live shape
  Entry* onlyLive = nullptr;  // the single live entry, if exactly one: its own test is the cast
  uint64_t listStamp = 0, stateStamp = 0, poseStamp = 0;
};

namespace physics {

// The scene's structure, brought up to date with the scene.
SceneAccel* updateSceneAccel(const Scene& scene);
inline bool accelUpToDate(const SceneAccel& a, const Scene& scene) {
  return a.listStamp == scene.colliderListStamp() && a.stateStamp == scene.colliderStateStamp() &&
         a.poseStamp == scene.poseStamp();
}
inline SceneAccel* sceneAccel(const Scene& scene) {
  SceneAccel* a = scene.accel.get();
  if (a && accelUpToDate(*a, scene)) return a;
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
