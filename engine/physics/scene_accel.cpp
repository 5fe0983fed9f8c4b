#include "engine/physics/scene_accel.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/backend.hpp"
#include "engine/physics/collider_cast.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {
namespace physics {
namespace {

using Entry = SceneAccel::Entry;

// Cached collider lists at once; each takes one bit of the entries' list bits.
constexpr size_t kMaxLists = 32;

// After a change, this many casts test the live shapes one by one before the sweep is
// rebuilt (some ten microseconds over a hundred shapes): a dragged frame moves every marker
// and casts a handful of rays; a measurement casts thousands and gets the sweep at once.
constexpr uint32_t kScanCasts = 64;

// Rays in a row from one origin or along one direction before their bundle is built (about
// as long as the sweep): a frame's few picking rays never pay it.
constexpr uint32_t kBundleRays = 16;

// Whether the ray meets the box before maxDistance (slab test; dir unit, origin finite).
bool meetsBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, float maxDistance) {
  float t0 = 0, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float a = (lo[i] - o[i]) * inv, b = (hi[i] - o[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::fmax(t0, a);
    t1 = std::fmin(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The world box of a local box under localToWorld.
void worldBounds(const Mat4& toWorld, Vec3 lo, Vec3 hi, Vec3& wlo, Vec3& whi) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  wlo = {inf, inf, inf};
  whi = {-inf, -inf, -inf};
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = transformPoint(toWorld, {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    wlo = {std::fmin(wlo.x, p.x), std::fmin(wlo.y, p.y), std::fmin(wlo.z, p.z)};
    whi = {std::fmax(whi.x, p.x), std::fmax(whi.y, p.y), std::fmax(whi.z, p.z)};
  }
}

// Widened a little so that a ray grazing the collider's edge is not culled by rounding in
// the transform.
void pad(Vec3& lo, Vec3& hi) {
  const float m = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y),
                            std::fabs(hi.z), hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  const float e = m * 1e-5f + 1e-6f;
  lo = lo - Vec3{e, e, e};
  hi = hi + Vec3{e, e, e};
}

// Reads the collider's shape and pose as its own raycast would now; false when it can hit
// nothing (no mesh or no usable triangle, non-finite pose).
bool refresh(Entry& e) {
  const Object& obj = *e.object;
  e.pose = obj.poseVersion();
  switch (e.kind) {
    case SceneAccel::Kind::Mesh: {
      const auto& mc = static_cast<const MeshCollider&>(*e.collider);
      e.mesh = mc.mesh;
      if (!e.mesh) return false;
      meshAccel(*e.mesh);
      e.accel = e.mesh->accel;
      if (!e.accel || !e.accel->tree) return false;
      e.toLocal = obj.worldToLocal();
      e.toWorld = obj.localToWorld();
      worldBounds(e.toWorld, e.accel->lo, e.accel->hi, e.boundsLo, e.boundsHi);
      break;
    }
    case SceneAccel::Kind::Sphere: {
      sphereInWorld(static_cast<const SphereCollider&>(*e.collider), e.center, e.radius);
      const Vec3 r{e.radius, e.radius, e.radius};
      e.boundsLo = e.center - r;
      e.boundsHi = e.center + r;
      break;
    }
    case SceneAccel::Kind::Box: {
      boxInLocal(static_cast<const BoxCollider&>(*e.collider), e.lo, e.hi);
      e.toLocal = obj.worldToLocal();
      worldBounds(obj.localToWorld(), e.lo, e.hi, e.boundsLo, e.boundsHi);
      break;
    }
  }
  if (!finite(e.boundsLo) || !finite(e.boundsHi)) return false;
  pad(e.boundsLo, e.boundsHi);
  return true;
}

void rebuild(SceneAccel& a, const Scene& scene) {
  a.entries.clear();
  a.index.clear();
  a.lists.clear();
  a.entries.resize(scene.colliders().size());
  uint32_t i = 0;
  for (const Collider* c : scene.colliders()) {
    Entry& e = a.entries[i];
    e.collider = c;
    e.object = &c->object();
    e.order = i;
    if (dynamic_cast<const SphereCollider*>(c))
      e.kind = SceneAccel::Kind::Sphere;
    else if (dynamic_cast<const BoxCollider*>(c))
      e.kind = SceneAccel::Kind::Box;
    else
      e.kind = SceneAccel::Kind::Mesh;
    a.index.emplace(c, i);
    ++i;
  }
}

// The live lists the casts walk, after any change of liveness or pose.
void relist(SceneAccel& a) {
  a.liveList.clear();
  a.meshList.clear();
  a.shapeList.clear();
  a.sweepShapes.clear();
  a.shapeLists = 0;
  for (Entry& e : a.entries) {
    if (!e.live) continue;
    a.liveList.push_back(&e);
    if (e.kind == SceneAccel::Kind::Mesh) {
      a.meshList.push_back(&e);
      continue;
    }
    a.shapeList.push_back(&e);
    a.shapeLists |= e.lists;
    if (e.kind == SceneAccel::Kind::Sphere) {
      a.sweepShapes.push_back({e.center, e.radius, true});
    } else {
      // A box by the sphere around its padded world box.
      a.sweepShapes.push_back({(e.boundsLo + e.boundsHi) * 0.5f, (e.boundsHi - e.boundsLo).magnitude() * 0.5f, false});
    }
  }
  a.sweepStale = true;
  a.staleCasts = 0;
  a.bundle.clear();
  std::stable_sort(a.meshList.begin(), a.meshList.end(), [](const Entry* x, const Entry* y) {
    return x->mesh->triangleCount() > y->mesh->triangleCount();
  });
  a.liveCount = static_cast<uint32_t>(a.liveList.size());
  a.onlyLive = a.liveCount == 1 ? a.liveList.front() : nullptr;
}

// The entry's exact test; the ray is already checked (unit direction, finite origin). Sets
// t and what finishNormal needs of the hit: meshes and boxes their local face normal.
bool castEntry(Entry& e, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& local) {
  switch (e.kind) {
    case SceneAccel::Kind::Mesh: {
      // A mesh regenerated since the entry was made answers for itself, as it would alone.
      const auto& mc = static_cast<const MeshCollider&>(*e.collider);
      if (mc.mesh.get() != e.mesh.get() || !accelCurrent(*e.mesh, e.accel.get())) {
        e.mesh = mc.mesh;
        e.accel = nullptr;
        if (!e.mesh) return false;
        meshAccel(*e.mesh);
        e.accel = e.mesh->accel;
      }
      if (!e.accel->tree) return false;
      LocalRay ray;
      toLocalRay(e.toLocal, origin, dir, ray);
      return castMeshLocal(*e.accel->tree, ray, maxDistance, t, local);
    }
    case SceneAccel::Kind::Sphere:
      // Most candidates are settled in floats; the doubles run for the few that may hit.
      return !sphereRuledOut(origin, dir, e.center, e.radius, maxDistance) &&
             castSphereDistance(e.center, e.radius, origin, dir, maxDistance, t);
    case SceneAccel::Kind::Box: return castBoxLocal(e.toLocal, e.lo, e.hi, origin, dir, maxDistance, t, local);
  }
  return false;
}

// The world normal of a hit castEntry found: computed for the winner only, by the same
// formulas as the collider's own raycast.
Vec3 finishNormal(const Entry& e, Vec3 origin, Vec3 dir, float t, Vec3 local) {
  if (e.kind == SceneAccel::Kind::Sphere) return sphereNormal(e.center, origin, dir, t);
  return normalToWorld(e.toLocal, local);
}

bool castEntryHit(Entry& e, Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit) {
  float t = 0;
  Vec3 local;
  if (!castEntry(e, origin, dir, maxDistance, t, local)) return false;
  fillHit(hit, origin, dir, t, finishNormal(e, origin, dir, t, local), e.object, e.collider);
  return true;
}

// The shapes' part of a cast: the best hit so far, which each candidate's exact test may beat.
struct ShapeCast {
  SceneAccel& a;
  Vec3 origin, dir;
  uint32_t mask;
  Entry* best;
  Vec3 bestLocal;

  void consider(uint32_t slot, float& bestT) {
    Entry& e = *a.shapeList[slot];
    float t = 0;
    Vec3 local;
    if ((mask && !(e.lists & mask)) || !castEntry(e, origin, dir, bestT, t, local)) return;
    if (best && t == bestT && e.order < best->order) return;  // ties to the later collider
    best = &e;
    bestT = t;
    bestLocal = local;
  }
};

void visitShape(void* context, uint32_t slot, float& bestT) { static_cast<ShapeCast*>(context)->consider(slot, bestT); }

bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Follows the runs of rays sharing an origin or a direction and builds their bundle once a
// run is long enough; whether the bundle now holds this ray's origin or direction.
bool bundleFor(SceneAccel& a, Vec3 origin, Vec3 dir) {
  a.originRun = same(origin, a.lastOrigin) ? a.originRun + 1 : 0;
  a.dirRun = same(dir, a.lastDir) ? a.dirRun + 1 : 0;
  a.runDirs = a.originRun ? a.runDirs + dir : dir;
  a.lastOrigin = origin;
  a.lastDir = dir;
  if (a.bundle.holds(origin, dir)) return true;
  if (a.originRun >= kBundleRays) {
    // Forward along the run's mean direction, so that the rest of a screen stays covered.
    const Vec3 forward = a.runDirs.sqrMagnitude() > 0 ? a.runDirs.normalized() : dir;
    a.bundle.buildSameOrigin(origin, forward, a.sweepShapes);
    return true;
  }
  if (a.dirRun >= kBundleRays) {
    a.bundle.buildSameDirection(dir, a.sweepShapes);
    return true;
  }
  return false;
}

}  // namespace

SceneAccel* updateSceneAccel(const Scene& scene) {
  const bool fresh = !scene.accel;
  if (fresh) scene.accel = std::make_shared<SceneAccel>();
  SceneAccel& a = *scene.accel;
  bool changed = false;
  const bool listChanged = fresh || a.listStamp != scene.colliderListStamp();
  if (listChanged) {
    rebuild(a, scene);
    changed = true;
  }
  if (listChanged || a.stateStamp != scene.colliderStateStamp()) {
    for (Entry& e : a.entries) {
      const bool want = e.collider->Toggle::enabled && e.object->activeInHierarchy();
      if (want == e.live) continue;
      changed = true;
      e.live = want && refresh(e);
    }
  }
  // The live entries whose object (or an ancestor) moved.
  for (Entry& e : a.entries) {
    if (!e.live || e.object->poseVersion() == e.pose) continue;
    changed = true;
    e.live = refresh(e);
  }
  if (changed) relist(a);
  a.listStamp = scene.colliderListStamp();
  a.stateStamp = scene.colliderStateStamp();
  a.poseStamp = scene.poseStamp();
  return &a;
}

bool castScene(SceneAccel& a, const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask,
               std::vector<RaycastHit>* all) {
  if (!(maxDistance >= 0) || a.liveCount == 0) return false;
  Vec3 dir;
  if (!unitDirection(ray, dir)) return false;
  if (all) {
    // Every hit: each live entry once, nearest first, equal distances in attach order.
    const size_t first = all->size();
    RaycastHit h;
    for (Entry& e : a.entries)
      if (e.live && (!mask || (e.lists & mask)) && castEntryHit(e, ray.origin, dir, maxDistance, h))
        all->push_back(h);
    std::stable_sort(all->begin() + static_cast<std::ptrdiff_t>(first), all->end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return all->size() > first;
  }
  if (a.onlyLive && !mask) {
    // One live collider: its own test is the whole cast.
    return castEntryHit(*a.onlyLive, ray.origin, dir, maxDistance, hit);
  }
  // The meshes first: the nearest ground hit bounds the shapes' cast, so markers standing
  // on the terrain or hidden behind it cost little.
  Entry* best = nullptr;
  float bestT = maxDistance;
  Vec3 bestLocal;
  bool first = true;
  for (Entry* e : a.meshList) {
    if (mask && !(e->lists & mask)) continue;
    // The first is mostly the ground the ray ends on; its own tree culls as fast as a box.
    if (!first && !meetsBox(ray.origin, dir, e->boundsLo, e->boundsHi, bestT)) continue;
    first = false;
    float t = 0;
    Vec3 local;
    if (!castEntry(*e, ray.origin, dir, bestT, t, local)) continue;
    if (best && t == bestT && e->order < best->order) continue;  // ties to the later collider
    best = e;
    bestT = t;
    bestLocal = local;
  }
  if (!a.shapeList.empty() && (!mask || (a.shapeLists & mask))) {
    ShapeCast c{a, ray.origin, dir, mask, best, bestLocal};
    const uint32_t* first = nullptr;
    const uint32_t* last = nullptr;
    if (a.sweepStale && a.staleCasts < kScanCasts) {
      ++a.staleCasts;
      for (uint32_t slot = 0; slot < a.shapeList.size(); ++slot) {
        const Entry& e = *a.shapeList[slot];
        if (meetsBox(ray.origin, dir, e.boundsLo, e.boundsHi, bestT)) c.consider(slot, bestT);
      }
    } else {
      if (a.sweepStale) {
        a.sweep.build(a.sweepShapes);
        a.sweepStale = false;
      }
      if (bundleFor(a, ray.origin, dir) && a.bundle.candidates(ray.origin, dir, first, last)) {
        for (; first != last; ++first) c.consider(*first, bestT);
      } else {
        a.sweep.sweep(ray.origin, dir, bestT, visitShape, &c);
      }
    }
    best = c.best;
    bestLocal = c.bestLocal;
  }
  if (!best) return false;
  fillHit(hit, ray.origin, dir, bestT, finishNormal(*best, ray.origin, dir, bestT, bestLocal), best->object,
          best->collider);
  return true;
}

uint32_t listMask(SceneAccel& a, const std::vector<Collider*>& colliders) {
  ++a.listUse;
  for (SceneAccel::List& l : a.lists)
    if (l.members == colliders) {
      l.used = a.listUse;
      return l.bit;
    }
  for (const Collider* c : colliders)
    if (c && !a.index.count(c)) return 0;
  uint32_t bit = 0;
  if (a.lists.size() < kMaxLists) {
    uint32_t taken = 0;
    for (const SceneAccel::List& l : a.lists) taken |= l.bit;
    for (uint32_t b = 1; b; b <<= 1)
      if (!(taken & b)) {
        bit = b;
        break;
      }
    a.lists.push_back({});
  } else {
    // The least recently used list gives up its bit.
    auto old = std::min_element(a.lists.begin(), a.lists.end(),
                                [](const auto& x, const auto& y) { return x.used < y.used; });
    bit = old->bit;
    for (Entry& e : a.entries) e.lists &= ~bit;
    std::swap(*old, a.lists.back());
  }
  SceneAccel::List& l = a.lists.back();
  l.members = colliders;
  l.bit = bit;
  l.used = a.listUse;
  for (const Collider* c : colliders) {
    if (!c) continue;
    a.entries[a.index.at(c)].lists |= bit;
  }
  a.shapeLists = 0;
  for (const Entry* e : a.shapeList) a.shapeLists |= e->lists;
  return bit;
}

}  // namespace physics
}  // namespace engine
