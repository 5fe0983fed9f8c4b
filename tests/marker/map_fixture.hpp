// A running edition for the marker tests: the scenario runner on the sample server's data,
// with the marker behaviours and the camera at hand to find markers on screen and tap them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "shell/scenario/editions.hpp"
#include "tests/marker/sample_data.hpp"

namespace marker_test {

class Kartta {
 public:
  explicit Kartta(const std::string& painos, const std::string& lisa = "",
                  const std::string& laite = "device android 1080 1920 420\n", bool kamerakuvat = false,
                  bool verkossa = true)
      : runner_(scenario::editionRunOptions(), out_) {
    // Offline: the maker's server answers nothing.
    const std::string alku = verkossa ? palvelin(painos, "12:00", kamerakuvat) : "edition " + painos + "\n";
    aja(alku + laite + "setting-int kieli 2\n" + lisa + "wait 6\n");
  }

  void aja(const std::string& skripti) {
    auto p = scenario::parseScript(skripti);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_TRUE(runner_.run(p.commands)) << runner_.error();
  }
  void sekunnit(double s) { aja("wait " + std::to_string(s) + "\n"); }

  engine::Engine& e() { return *runner_.engine(); }
  engine::Camera& cam() { return *e().scene().mainCamera(); }
  engine::Object& obj(int n) { return *e().scene().find("spritekoe" + std::to_string(n)); }
  Spritehiiri& m(int n) { return *Spritehiiri::merkki(n); }
  float nyt() { return e().clock.realtimeSinceStartup(); }

  // Screen point (y up) of the middle of marker n's icon, where its collider sits.
  engine::Vec2 piste(int n) {
    engine::Object& o = obj(n);
    const engine::Vec3 s = cam().worldToScreenPoint(o.transformPoint(o.get<engine::SphereCollider>()->center));
    return {s.x, s.y};
  }
  // The pointer ray at that point hits the marker itself.
  bool osuu(int n) {
    engine::RaycastHit hit;
    const engine::Vec2 p = piste(n);
    return engine::physics::raycast(e().scene(), cam().screenPointToRay({p.x, p.y, 0}), hit) && hit.object == &obj(n);
  }
  // A numbered marker that is drawn well inside the screen, away from its centre and bottom
  // strip, that a tap hits, and that passes the test; 0 if none.
  int loyda(const std::function<bool(int)>& ehto = {}, int ohita = 0) {
    const float W = static_cast<float>(e().device.profile.width), H = static_cast<float>(e().device.profile.height);
    for (int n = 1; n <= Hotspotit::hotspotmaara; ++n) {
      if (n == ohita || !obj(n).get<engine::SpriteRenderer>()->enabled) continue;
      const engine::Vec2 p = piste(n);
      // Room on the left for the bubble; clear of the bottom strip and the crosshair.
      const bool sisalla = p.x > 0.28f * W && p.x < 0.9f * W && p.y > 0.16f * H && p.y < 0.84f * H;
      const bool keskella = std::fabs(p.x - W / 2) < 0.14f * W && std::fabs(p.y - H / 2) < 0.08f * H;
      if (sisalla && !keskella && osuu(n) && (!ehto || ehto(n))) return n;
    }
    return 0;
  }
  // Moves marker n so that the middle of its icon sits under the crosshair.
  void ristikonAlle(int n) {
    engine::Object& juuri = *e().scene().find("Vaarorinne");
    const float W = static_cast<float>(e().device.profile.width), H = static_cast<float>(e().device.profile.height);
    engine::Vec2 kohde{W / 2, H / 2};
    for (int i = 0; i < 3; ++i) {
      engine::RaycastHit hit;
      const auto maasto = juuri.collidersInChildren();
      ASSERT_TRUE(engine::physics::raycast(maasto.empty() ? juuri.colliders() : maasto,
                                           cam().screenPointToRay({kohde.x, kohde.y, 0}), hit));
      m(n).maapiste = juuri.inverseTransformPoint(hit.point);
      aja("step 2\n");
      const engine::Vec2 p = piste(n);
      kohde = {kohde.x - (p.x - W / 2), kohde.y - (p.y - H / 2)};
    }
  }
  void napauta(engine::Vec2 p) {
    aja("mouse-down 0 " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nstep 1\nmouse-up 0\nstep 1\n");
  }
  void napauta(int n) { napauta(piste(n)); }
  bool auki(int n) { return !m(n).hpinfoteksti.empty(); }
  // Items marker n drew in the last repaint.
  std::vector<engine::DrawItem> piirretty(int n) {
    std::vector<engine::DrawItem> out;
    for (const auto& d : e().gui.drawList())
      if (d.owner == obj(n).name + "/Spritehiiri") out.push_back(d);
    return out;
  }

 private:
  std::ostringstream out_;
  scenario::Runner runner_;
};

}  // namespace marker_test
