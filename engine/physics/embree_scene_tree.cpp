#include <embree3/rtcore.h>

#include "engine/physics/collider_cast.hpp"
#include "engine/physics/embree_device.hpp"
#include "engine/physics/embree_trees.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/scene_accel.hpp"

namespace engine::physics {
namespace {

using Entry = SceneAccel::Entry;

struct CastContext {
  RTCIntersectContext rtc;  // first: Embree hands this pointer back to the callbacks
  Vec3 origin, dir;
  Entry* best = nullptr;    // the shape behind the current hit, if it is a shape's
  Vec3 bestNormal;
};

void boundsOf(const RTCBoundsFunctionArguments* args) {
  const auto& e = *static_cast<const Entry*>(args->geometryUserPtr);
  RTCBounds& b = *args->bounds_o;
  b.lower_x = e.boundsLo.x;
  b.lower_y = e.boundsLo.y;
  b.lower_z = e.boundsLo.z;
  b.upper_x = e.boundsHi.x;
  b.upper_y = e.boundsHi.y;
  b.upper_z = e.boundsHi.z;
}

// Spheres and boxes; mesh instances are traversed by Embree itself.
void intersect(const RTCIntersectFunctionNArguments* args) {
  if (!args->valid[0]) return;
  auto& ctx = *reinterpret_cast<CastContext*>(args->context);
  auto& e = *static_cast<Entry*>(args->geometryUserPtr);
  auto* rh = reinterpret_cast<RTCRayHit*>(args->rayhit);  // N is 1 for rtcIntersect1
  float t = 0;
  Vec3 n;
  if (!castEntry(e, ctx.origin, ctx.dir, rh->ray.tfar, t, n)) return;
  rh->ray.tfar = t;
  rh->hit.geomID = args->geomID;
  rh->hit.primID = args->primID;
  rh->hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  ctx.best = &e;
  ctx.bestNormal = n;
}

void setMask(RTCGeometry g, const Entry& e) { rtcSetGeometryMask(g, kSceneBit | e.lists); }

// Hands the entry's values to its geometry, made on first use, and commits it.
void apply(SceneTree& tree, Entry& e, RTCDevice device) {
  RTCGeometry& g = tree.geometry[e.order];
  if (!g) {
    if (e.kind == SceneAccel::Kind::Mesh) {
      g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_INSTANCE);
    } else {
      g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_USER);
      rtcSetGeometryUserPrimitiveCount(g, 1);
      rtcSetGeometryUserData(g, &e);
      rtcSetGeometryBoundsFunction(g, boundsOf, nullptr);
      rtcSetGeometryIntersectFunction(g, intersect);
    }
    setMask(g, e);
    const unsigned id = rtcAttachGeometry(tree.top, g);
    rtcReleaseGeometry(g);  // the scene holds it
    tree.geometryID[e.order] = id;
    if (tree.byGeometry.size() <= id) tree.byGeometry.resize(id + 1, 0);
    tree.byGeometry[id] = e.order;
  }
  if (e.kind == SceneAccel::Kind::Mesh) {
    rtcSetGeometryInstancedScene(g, e.accel->tree->scene);
    rtcSetGeometryTransform(g, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, e.toWorld.m);
  }
  rtcCommitGeometry(g);
}

}  // namespace

bool resetSceneTree(SceneAccel& a) {
  RTCDevice device = embreeDevice();
  if (!device) return false;
  freeSceneTree(a.tree);
  a.tree = new SceneTree;
  a.tree->top = rtcNewScene(device);
  // Rebuilt whenever a live collider moves, but over a few hundred boxes at most: a good
  // tree costs microseconds and every ray gains from it.
  rtcSetSceneBuildQuality(a.tree->top, RTC_BUILD_QUALITY_MEDIUM);
  return true;
}

void freeSceneTree(SceneTree* tree) { delete tree; }

// Brings the Embree scene up to the entries: new, moved, switched geometries, one commit.
void commitSceneTree(SceneAccel& a) {
  RTCDevice device = embreeDevice();
  SceneTree& tree = *a.tree;
  tree.geometry.resize(a.entries.size(), nullptr);
  tree.geometryID.resize(a.entries.size(), 0);
  for (Entry& e : a.entries) {
    if (!e.pending) continue;
    e.pending = false;
    RTCGeometry& g = tree.geometry[e.order];
    if (e.live) {
      const bool made = g == nullptr;
      apply(tree, e, device);
      if (!made && !e.inTree) rtcEnableGeometry(g);
      e.inTree = true;
    } else if (e.inTree) {
      rtcDisableGeometry(g);
      e.inTree = false;
    }
  }
  rtcCommitScene(tree.top);
}

void entryListsChanged(SceneAccel& a, uint32_t entry) {
  SceneTree& tree = *a.tree;
  if (entry >= tree.geometry.size() || !tree.geometry[entry]) return;
  setMask(tree.geometry[entry], a.entries[entry]);
  rtcCommitGeometry(tree.geometry[entry]);
}

void listsChanged(SceneAccel& a) { rtcCommitScene(a.tree->top); }

bool castSceneTree(SceneAccel& a, Vec3 origin, Vec3 dir, float maxDistance, uint32_t mask, RaycastHit& hit) {
  CastContext ctx;
  rtcInitIntersectContext(&ctx.rtc);
  ctx.origin = origin;
  ctx.dir = dir;
  RTCRayHit rh;
  rh.ray.org_x = origin.x;
  rh.ray.org_y = origin.y;
  rh.ray.org_z = origin.z;
  rh.ray.dir_x = dir.x;
  rh.ray.dir_y = dir.y;
  rh.ray.dir_z = dir.z;
  rh.ray.tnear = 0;
  rh.ray.tfar = maxDistance;
  rh.ray.time = 0;
  rh.ray.mask = mask;
  rh.ray.id = 0;
  rh.ray.flags = 0;
  rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(a.tree->top, &ctx.rtc, &rh);
  if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
  const float t = rh.ray.tfar;
  if (rh.hit.instID[0] != RTC_INVALID_GEOMETRY_ID) {
    // Embree's Ng is in the instance's space: the mesh's own face normal, as castMesh gives.
    const Entry& e = a.entries[a.tree->byGeometry[rh.hit.instID[0]]];
    fillHit(hit, origin, dir, t, normalToWorld(e.toLocal, Vec3{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z}), e.object,
            e.collider);
    return true;
  }
  if (!ctx.best) return false;
  fillHit(hit, origin, dir, t, ctx.bestNormal, ctx.best->object, ctx.best->collider);
  return true;
}

}  // namespace engine::physics
