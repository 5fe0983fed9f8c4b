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

// The ray's reciprocal direction, shared by its box tests; a zero component keeps its
// slab test (inside the slab or not) apart.
struct RaySlabs {
  Vec3 o, d, inv;
  RaySlabs(Vec3 origin, Vec3 dir) : o(origin), d(dir) {
    for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? 0.0f : 1.0f / dir[i];
  }
  // Whether the ray meets the box before maxDistance (dir unit, origin finite).
  bool meets(Vec3 lo, Vec3 hi, float maxDistance) const {
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
      if (d[i] == 0) {
        if (o[i] < lo[i] || o[i] > hi[i]) return false;
        continue;
      }
      float a = (lo[i] - o[i]) * inv[i], b = (hi[i] - o[i]) * inv[i];
      if (a > b) std::swap(a, b);
      // The limits are never NaN: fmax and fmin without their library calls.
      t0 = a > t0 ? a : t0;
      t1 = b < t1 ? b : t1;
      if (t0 > t1) return false;
    }
    return true;
  }
};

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
  // Ties by attach order, as a stable sort would keep them, without its temporary buffer: a
  // marker that pulses or is switched at rest relists, and frames at rest allocate nothing.
  std::sort(a.meshList.begin(), a.meshList.end(), [](const Entry* x, const Entry* y) {
    const size_t nx = x->mesh ? x->mesh->triangleCount() : 0, ny = y->mesh ? y->mesh->triangleCount() : 0;
    return nx != ny ? nx > ny : x->order < y->order;
  });
  a.liveCount = static_cast<uint32_t>(a.liveList.size());
  a.onlyLive = a.liveCount == 1 ? a.liveList.front() : nullptr;
}

// The mesh an entry casts against, made current when its collider's mesh was replaced or
// regenerated since; false when it can hit nothing.
[[gnu::noinline]] bool renewMesh(Entry& e) {
  // It answers for itself then, as it would alone.
  e.mesh = static_cast<const MeshCollider&>(*e.collider).mesh;
  e.accel = nullptr;
  if (!e.mesh) return false;
  meshAccel(*e.mesh);
  e.accel = e.mesh->accel;
  return true;
}

// Inline in every caller: the ground's cast is most of a scene cast.
[[gnu::always_inline]] inline bool castMeshEntry(Entry& e, Vec3 origin, Vec3 dir, float maxDistance, float& t,
                                                 Vec3& local) {
  const auto& mc = static_cast<const MeshCollider&>(*e.collider);
  if ((!e.mesh || mc.mesh.get() != e.mesh.get() || !accelCurrent(*e.mesh, e.accel.get())) && !renewMesh(e))
    return false;
  if (!e.accel->tree) return false;
  LocalRay ray;
  toLocalRay(e.toLocal, origin, dir, ray);
  return castMeshLocal(*e.accel->tree, ray, maxDistance, t, local);
}

// The entry's exact test; the ray is already checked (unit direction, finite origin). Sets
// t and what finishNormal needs of the hit: meshes and boxes their local face normal.
bool castEntry(Entry& e, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& local) {
  switch (e.kind) {
    case SceneAccel::Kind::Mesh: return castMeshEntry(e, origin, dir, maxDistance, t, local);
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
inline Vec3 finishNormal(const Entry& e, Vec3 origin, Vec3 dir, float t, Vec3 local) {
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

// The nearest hit of a cast so far; t bounds the tests still to come.
struct Nearest {
  Entry* entry = nullptr;
  float t = 0;
  Vec3 local;

  void take(Entry& e, float hitT, Vec3 hitLocal) {
    if (entry && hitT == t && e.order < entry->order) return;  // ties to the later collider
    entry = &e;
    t = hitT;
    local = hitLocal;
  }
};

// A shape candidate's exact test, which may beat the nearest hit so far; out of line, as
// most candidates are settled before it.
[[gnu::noinline]] void exactShape(SceneAccel& a, const Vec3& origin, const Vec3& dir, uint32_t mask,
                                  Nearest& nearest, uint32_t slot) {
  const ShapeSweep::Shape& s = a.sweepShapes[slot];
  Entry& e = *a.shapeList[slot];
  if (mask && !(e.lists & mask)) return;
  float t = 0;
  Vec3 local;
  if (s.solid ? castSphereDistance(s.center, s.radius, origin, dir, nearest.t, t)
              : castEntry(e, origin, dir, nearest.t, t, local))
    nearest.take(e, t, local);
}

// A sphere is mostly settled by its slot's copy of centre and radius, without its entry.
inline void considerShape(SceneAccel& a, const Vec3& origin, const Vec3& dir, uint32_t mask, Nearest& nearest,
                          uint32_t slot) {
  const ShapeSweep::Shape& s = a.sweepShapes[slot];
  if (!s.solid || !sphereRuledOut(origin, dir, s.center, s.radius, nearest.t))
    exactShape(a, origin, dir, mask, nearest, slot);
}

// What the sweep's visits need of the cast.
struct ShapeCast {
  SceneAccel& a;
  const Vec3& origin;  // the cast's own, not copied per cast
  const Vec3& dir;
  uint32_t mask;
  Nearest& nearest;
};

void visitShape(void* context, uint32_t slot, float&) {
  const ShapeCast& c = *static_cast<ShapeCast*>(context);
  considerShape(c.a, c.origin, c.dir, c.mask, c.nearest, slot);
}

bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// For a ray the current bundle does not cover: runs of rays sharing an origin or a
// direction are followed, and a run long enough gets a bundle of its own. False when no
// bundle covers the ray.
[[gnu::noinline]] bool startBundle(SceneAccel& a, Vec3 origin, Vec3 dir, float maxDistance, const uint32_t*& first,
                                   const uint32_t*& last) {
  if (a.bundle.holds(origin, dir)) return false;  // its origin or direction, off its grid
  a.originRun = same(origin, a.lastOrigin) ? a.originRun + 1 : 0;
  a.dirRun = same(dir, a.lastDir) ? a.dirRun + 1 : 0;
  a.runDirs = a.originRun ? a.runDirs + dir : dir;
  a.lastOrigin = origin;
  a.lastDir = dir;
  if (a.originRun >= kBundleRays) {
    // Forward along the run's mean direction, so that the rest of a screen stays covered.
    const Vec3 forward = a.runDirs.sqrMagnitude() > 0 ? a.runDirs.normalized() : dir;
    a.bundle.buildSameOrigin(origin, forward, a.sweepShapes);
  } else if (a.dirRun >= kBundleRays) {
    a.bundle.buildSameDirection(dir, a.sweepShapes);
  } else {
    return false;
  }
  return a.bundle.candidates(origin, dir, maxDistance, first, last);
}

[[gnu::always_inline]] inline void castMeshInto(Entry& e, Vec3 origin, Vec3 dir, Nearest& nearest) {
  float t = 0;
  Vec3 local;
  if (castMeshEntry(e, origin, dir, nearest.t, t, local)) nearest.take(e, t, local);
}

// Right after a change the shapes one by one; the sweep is built once more casts follow.
[[gnu::noinline]] bool castShapesStale(SceneAccel& a, const Vec3& origin, const Vec3& dir, uint32_t mask,
                                       Nearest& nearest) {
  if (a.staleCasts < kScanCasts) {
    ++a.staleCasts;
    const RaySlabs slabs(origin, dir);
    for (uint32_t slot = 0; slot < a.shapeList.size(); ++slot) {
      const Entry& e = *a.shapeList[slot];
      if (slabs.meets(e.boundsLo, e.boundsHi, nearest.t)) considerShape(a, origin, dir, mask, nearest, slot);
    }
    return true;
  }
  a.sweep.build(a.sweepShapes);
  a.sweepStale = false;
  return false;
}

// The shapes of the ray's cell when the current bundle covers the ray; false when it does not.
inline bool castBundleShapes(SceneAccel& a, const Vec3& origin, const Vec3& dir, uint32_t mask, Nearest& nearest) {
  const uint32_t* first = nullptr;
  const uint32_t* last = nullptr;
  if (!a.bundle.candidates(origin, dir, nearest.t, first, last)) return false;
  for (; first != last; ++first) considerShape(a, origin, dir, mask, nearest, *first);
  return true;
}

// The shapes after the meshes: through the current bundle of rays, else the sweep.
inline void castShapes(SceneAccel& a, const Vec3& origin, const Vec3& dir, uint32_t mask, Nearest& nearest) {
  if (a.sweepStale && castShapesStale(a, origin, dir, mask, nearest)) return;
  const uint32_t* first = nullptr;
  const uint32_t* last = nullptr;
  if (a.bundle.candidates(origin, dir, nearest.t, first, last) ||
      startBundle(a, origin, dir, nearest.t, first, last)) {
    for (; first != last; ++first) considerShape(a, origin, dir, mask, nearest, *first);
    return;
  }
  ShapeCast c{a, origin, dir, mask, nearest};
  a.sweep.sweep(origin, dir, nearest.t, visitShape, &c);
}

// Every hit: each live entry once, nearest first, equal distances in attach order.
[[gnu::noinline]] bool castAll(SceneAccel& a, Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask,
                               std::vector<RaycastHit>& all) {
  const size_t first = all.size();
  RaycastHit h;
  for (Entry& e : a.entries)
    if (e.live && (!mask || (e.lists & mask)) && castEntryHit(e, origin, dir, maxDistance, h)) all.push_back(h);
  std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(first), all.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return all.size() > first;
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
  if (all) return castAll(a, ray.origin, dir, maxDistance, mask, *all);
  if (a.onlyLive && !mask) {
    // One live collider: its own test is the whole cast.
    return castEntryHit(*a.onlyLive, ray.origin, dir, maxDistance, hit);
  }
  Nearest nearest;
  nearest.t = maxDistance;
  // A ray of the current bundle tries the few shapes of its cell first: a marker it meets
  // stands above the ground, and its hit cuts the ground's walk short. Other rays take the
  // meshes first, and the nearest ground hit bounds the shapes' cast.
  const bool shapesFirst = !a.sweepStale && !a.shapeList.empty() && (!mask || (a.shapeLists & mask)) &&
                           castBundleShapes(a, ray.origin, dir, mask, nearest);
  auto mesh = a.meshList.begin();
  const auto meshEnd = a.meshList.end();
  while (mesh != meshEnd && mask && !((*mesh)->lists & mask)) ++mesh;
  if (mesh != meshEnd) {
    // The first is mostly the ground the ray ends on; its own tree culls as fast as a box.
    castMeshInto(**mesh, ray.origin, dir, nearest);
    if (++mesh != meshEnd) {
      const RaySlabs slabs(ray.origin, dir);
      for (; mesh != meshEnd; ++mesh)
        if ((!mask || ((*mesh)->lists & mask)) && slabs.meets((*mesh)->boundsLo, (*mesh)->boundsHi, nearest.t))
          castMeshInto(**mesh, ray.origin, dir, nearest);
    }
  }
  if (!shapesFirst && !a.shapeList.empty() && (!mask || (a.shapeLists & mask)))
    castShapes(a, ray.origin, dir, mask, nearest);
  if (!nearest.entry) return false;
  const Entry& e = *nearest.entry;
  fillHit(hit, ray.origin, dir, nearest.t, finishNormal(e, ray.origin, dir, nearest.t, nearest.local), e.object,
          e.collider);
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
