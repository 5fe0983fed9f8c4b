// controller/terrain_drop: the terrain drop behind every `tieapu`.
//
// A point of a plane (x, z) local to `runko` is lifted high above the model, taken to world
// space and cast straight down the model's vertical axis onto the shown terrain: in the
// geopark, while a sub-area is shown, first onto the colliders under it, then onto the main
// model's colliders. The probe quad "Quadtesti" marks the start and is parked after the cast.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {
class Object;
class Collider;
struct Ray;
struct RaycastHit;
}  // namespace engine

struct Maastopudotus {
  engine::Object* runko = nullptr;  // the plane's owner: its transform lifts the point
  engine::Object* luotain = nullptr;  // "Quadtesti", or none
  const std::vector<engine::Collider*>* isomalli = nullptr;  // IsomalliColliderjoukko
  bool kytkeColliderit = false;       // switch each collider on for its cast, then back
  bool pysakoiPaikallisesti = false;  // park the probe at local (0, -20, 0), else world
  float lahtokorkeus = 10000;         // model units above the plane
  float pituus = 20000;               // model units
};

// The world point where the ray meets the terrain, or none.
std::optional<engine::Vec3> pudotaMaastoon(const Maastopudotus& p, float x, float z);

// A ray cast against one collider (skipped when disabled), without allocating.
bool osuuYhteen(engine::Collider* c, const engine::Ray& ray, engine::RaycastHit& hit, float pituus);
