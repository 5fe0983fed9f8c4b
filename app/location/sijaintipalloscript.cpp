#include "app/location/sijaintipalloscript.hpp"

#include <cmath>
#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/scene_helpers.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace {

constexpr float kKameraetaisyysAlussa = 1750.8f;  // world units
constexpr float kKalibrointiSyvyys = 1750;        // world units in front of the camera
constexpr float kKalibrointiReunaPx = 15;         // ball radius sought on screen, pixels
constexpr float kPixkerroinAskel = 0.1f;
constexpr float kPixkerroinRaja = 5000;
constexpr float kKalibrointiSade = 90000;  // world units
constexpr float kTiheysRajaDpi = 233;
constexpr float kSykeLisa = 0.5f;  // extra size in the odd seconds
const char* const kOmaPallo = "sijaintipallotesti";
const char* const kOmaPalloSisa = "sijaintipallotesti_in";

bool onTiepallo(const std::string& nimi) { return nimi == "tiepalloA" || nimi == "tiepalloB"; }

}  // namespace

namespace location {

float pallonKoko(float kameraetaisyys, float kameraetaisyysalussa, float pixkerroin, float aika, bool sykkii) {
  const float a = kameraetaisyys / kameraetaisyysalussa;
  if (!sykkii) return a * pixkerroin;
  const float r = std::nearbyint(aika);  // the default rounding mode: halves to even
  return a * pixkerroin * (1 + kSykeLisa * std::fmod(r, 2.0f));
}

}  // namespace location

void sijaintipalloscript::start() {
  engine::Engine& eng = *engine();
  if (engine::Camera* cam = object().scene()->mainCamera()) MyCamera = &cam->object();
  kameraetaisyysalussa = kKameraetaisyysAlussa;
  rinnemalli = Muuttujat::rinnoramuuttuja;
  const float dpi = eng.device.profile.dpi;
  if (dpi > kTiheysRajaDpi) nayttotiheyskerroin = kTiheysRajaDpi / dpi;
  if (nayttotiheyskerroin == 0) nayttotiheyskerroin = 1;

  tiepallo_ = onTiepallo(object().name);
  if (tiepallo_) return;
  piilota(&object());
  piilota(object().scene()->find(kOmaPalloSisa));
}

void sijaintipalloscript::kalibroi() {
  engine::Camera* cam = MyCamera->get<engine::Camera>();
  if (!cam) return;
  engine::SphereCollider* osuttava = object().get<engine::SphereCollider>();
  const int w = cam->pixelWidth, h = cam->pixelHeight;
  vaakaresoluutio = static_cast<float>(w);
  if (osuttava) osuttava->enabled = true;
  object().setPosition(cam->screenToWorldPoint(
      {static_cast<float>(w / 2), static_cast<float>(h / 2), kKalibrointiSyvyys}));

  const std::vector<engine::Collider*> colliderit = object().colliders();
  const engine::Ray sade = cam->screenPointToRay(
      {static_cast<float>(w) * 0.5f - kKalibrointiReunaPx / nayttotiheyskerroin, static_cast<float>(h) * 0.5f, 0});
  const float alussa = pixkerroin;
  int askeleet = 0;
  engine::RaycastHit osuma;
  while (pixkerroin < kPixkerroinRaja) {
    pixkerroin += kPixkerroinAskel;
    ++askeleet;
    object().setLocalScale({pixkerroin, pixkerroin, pixkerroin});
    if (engine::physics::raycast(colliderit, sade, osuma, kKalibrointiSade)) break;
  }
  // The collider only measures: left on, the hidden ball in front of the camera would catch
  // the terrain rays (in Vaaro it sits among the terrain model's colliders).
  if (osuttava) osuttava->enabled = false;
  engine::logDebug("pixkerroin " + std::to_string(alussa) + " -> " + std::to_string(pixkerroin) + " in " +
                   std::to_string(askeleet) + " steps at width " + std::to_string(w));
}

void sijaintipalloscript::update() {
  if (!MyCamera) return;
  if (object().name == kOmaPallo) {
    const engine::Camera* cam = MyCamera->get<engine::Camera>();
    if (cam && static_cast<float>(cam->pixelWidth) != vaakaresoluutio) kalibroi();
  }
  // A hidden ball keeps its size: it draws nothing, and resizing it would redraw a still map.
  if (!nakyvissa(&object())) return;
  const float etaisyys = engine::Vec3::distance(object().position(), MyCamera->position());
  const float s = location::pallonKoko(etaisyys, kameraetaisyysalussa, pixkerroin,
                                       engine()->clock.realtimeSinceStartup(), !tiepallo_);
  object().setLocalScale({s, s, s});
}
