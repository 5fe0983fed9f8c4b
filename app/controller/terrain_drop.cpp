/*
 * Finds the terrain point under a plane position by casting one ray at one collider at a time.
 * pudotaMaastoon builds the ray, then tries the sub-area's colliders and the main model's through
 * heita, which wraps osuuYhteen. The first collider hit in list order wins, not the nearest one.
 */
#include "app/controller/terrain_drop.hpp"

#include <string>

#include "app/config/muuttujat.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace {

constexpr float kPysakointiY = -20;

// With kytke set, a disabled collider can be hit too; its earlier state is put back whether or not
// the ray met it.
bool heita(engine::Collider* c, const engine::Ray& ray, engine::RaycastHit& hit, float pituus, bool kytke) {
  const bool ennen = c->enabled;
  if (kytke) c->enabled = true;
  const bool osui = osuuYhteen(c, ray, hit, pituus);
  if (kytke) c->enabled = ennen;
  return osui;
}

}  // namespace

bool osuuYhteen(engine::Collider* c, const engine::Ray& ray, engine::RaycastHit& hit, float pituus) {
  // The cast takes a list; one kept list spares a heap allocation per cast, which the name
  // lookup makes every frame (one thread runs the scene, so it is never shared).
  static std::vector<engine::Collider*> yksi(1);
  yksi[0] = c;
  const bool osui = engine::physics::raycast(yksi, ray, hit, pituus);
  // Clears the kept slot so no pointer to a scene's collider outlives the cast.
  yksi[0] = nullptr;
  return osui;
}

std::optional<engine::Vec3> pudotaMaastoon(const Maastopudotus& p, float x, float z) {
  if (!p.runko) return std::nullopt;
  const engine::Vec3 paikallinen{x, p.lahtokorkeus, z};
  if (p.luotain) p.luotain->setLocalPosition(paikallinen);
  // The ray is fixed before the probe is parked, so parking cannot move its start.
  const engine::Ray ray(p.runko->transformPoint(paikallinen), -p.runko->up());
  if (p.luotain) {
    if (p.pysakoiPaikallisesti)
      p.luotain->setLocalPosition({0, kPysakointiY, 0});
    else
      p.luotain->setPosition({0, kPysakointiY, 0});
  }
  engine::RaycastHit hit;
  const std::string& malli = Muuttujat::NytMalli.value_or("");
  if (Muuttujat::asiakas == "Geopark" && malli != "Orvanto")
    if (const engine::Object* o = p.runko->scene()->find(malli))
      for (engine::Collider* c : o->collidersInChildren())
        if (heita(c, ray, hit, p.pituus, p.kytkeColliderit)) return hit.point;
  if (p.isomalli)
    for (engine::Collider* c : *p.isomalli)
      if (heita(c, ray, hit, p.pituus, p.kytkeColliderit)) return hit.point;
  return std::nullopt;
}
