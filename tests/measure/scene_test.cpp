// Measurement on the real edition scenes: pointer presses and drags through the camera,
// line pieces over the terrain, the terrain polyline, release, and the result panel.
#include <gtest/gtest.h>

#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/measure/lines.hpp"
#include "app/measure/measure.hpp"
#include "app/measure/metrit.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

using engine::Vec3;

struct Editio {
  engine::Engine eng;
  Testi* t = nullptr;

  explicit Editio(const char* tag) {
    std::string error;
    engine::Scene& scene = eng.newScene();
    if (!buildEditionScene(scene, tag, &error)) throw std::runtime_error(error);
    for (int i = 0; i < 5 && !Testi::testi_start; ++i) eng.frame();
    t = scene.find("Vaarorinne")->get<Testi>();
    // The start pose, not the pushed-out camera of the opening flight.
    t->MyCamera->setPosition(t->alkukamerasijainti);
    t->MyCamera->setRotation(t->alkukamerarotaatio);
    t->etaisyyssuhde = 1;
    Testi::alunkiertotie = 3;  // no opening flight
    Testi::mittausOnOff = true;
    Testi::kielivalinta = 2;
    eng.frame();  // the GUI pass sees the mode switched on (and clears) before any press
  }

  engine::Camera& kamera() { return *t->MyCamera->get<engine::Camera>(); }
  engine::Vec2 ruudulla(Vec3 maailma) {
    Vec3 s = kamera().worldToScreenPoint(maailma);
    return {s.x, s.y};
  }
  // The terrain straight below a model-plane point (model-root x, z), in world space.
  Vec3 maa(float x, float z) {
    engine::Object& root = *t->rinnoramuuttuja;
    engine::RaycastHit hit;
    Vec3 o = root.transformPoint({x, 100000, z});
    EXPECT_TRUE(measure::maastoOsuma(*t, engine::Ray(o, -root.up()), hit, 1e7f));
    return hit.point;
  }
  void askel() { eng.frame(); }
  void veto(Vec3 a, Vec3 b) {
    eng.input.mouseDown(0, ruudulla(a));
    askel();
    eng.input.mouseMove(ruudulla(b));
    askel();
  }
  void irti() {
    eng.input.mouseUp(0);
    askel();
  }
  engine::LineRenderer* suora(int n) { return measure::suoraViiva(*t, n); }
};

// A pair of ground points on the model plane whose straight line runs above the ground at
// both ends and under a rise between them.
bool loydaRinne(Editio& e, Vec3& a, Vec3& b) {
  engine::Object& root = *e.t->rinnoramuuttuja;
  for (float z = -600; z <= 600; z += 50)
    for (float x0 = -700; x0 <= 300; x0 += 50) {
      Vec3 p = e.maa(x0, z), q = e.maa(x0 + 400, z);
      Vec3 pl = root.inverseTransformPoint(p), ql = root.inverseTransformPoint(q);
      auto maaYlla = [&](int k) {
        Vec3 m = pl + (ql - pl) * (k / 20.0f);
        return root.inverseTransformPoint(e.maa(m.x, m.z)).y - m.y;
      };
      if (maaYlla(1) > -2 || maaYlla(19) > -2) continue;
      for (int k = 3; k < 18; ++k)
        if (maaYlla(k) > 10) {
          a = p;
          b = q;
          return true;
        }
    }
  return false;
}

TEST(MeasureScene, LineThroughARiseIsOddEvenOddAndTheGroundIsLonger) {
  Editio e("Vaaro");
  Vec3 a, b;
  ASSERT_TRUE(loydaRinne(e, a, b));
  e.veto(a, b);
  Testi& t = *e.t;
  ASSERT_EQ(t.mittausvaihe, 1);
  EXPECT_LT((t.mittauspiste1 - a).magnitude(), 5.0f);
  EXPECT_LT((t.mittauspiste2 - b).magnitude(), 5.0f);
  // Above, under and above again; the unused numbers are hidden.
  ASSERT_TRUE(e.suora(1)->enabled && e.suora(2)->enabled && e.suora(3)->enabled);
  for (int n = 4; n <= t.viivamaara; n += 2) EXPECT_FALSE(e.suora(n)->enabled) << n;
  EXPECT_EQ(e.suora(1)->points[1], e.suora(2)->points[0]);
  EXPECT_EQ(e.suora(2)->points[1], e.suora(3)->points[0]);
  // The terrain polyline is shown and follows the ground; its length exceeds the map distance.
  engine::LineRenderer* maasto = measure::maastoViiva(t, 1);
  ASSERT_TRUE(maasto && maasto->enabled);
  engine::Object& root = *t.rinnoramuuttuja;
  const measure::Metriasteikko s{t.metriUkoordIL, t.metriUkoordPE, t.metriUkoordPysty};
  float kartta = measure::karttaetaisyys(root.inverseTransformPoint(t.mittauspiste1),
                                         root.inverseTransformPoint(t.mittauspiste2), s);
  EXPECT_GT(t.maastometrimitta, kartta);
  EXPECT_EQ(t.karttamittastring, measure::pyoristettyna(kartta) + " m map distance");
  EXPECT_EQ(t.maastomittastring, measure::pyoristettyna(t.maastometrimitta) + " m      ");
  Vec3 keski = maasto->points[999];
  EXPECT_NEAR(keski.y, root.inverseTransformPoint(e.maa(keski.x, keski.z)).y + 0.8f, 0.5f);

  // Single-point release freezes the result; the next press starts anew.
  e.irti();
  EXPECT_EQ(t.mittausvaihe, 0);
  EXPECT_TRUE(e.suora(3)->enabled);
}

TEST(MeasureScene, DragOverAButtonNeverMovesThePoint) {
  Editio e("Vaaro");
  Vec3 a = e.maa(-200, 0), b = e.maa(200, 0), c = e.maa(300, 100);
  e.veto(a, b);
  Testi& t = *e.t;
  Vec3 loppu = t.mittauspiste2;
  engine::Vec2 sc = e.ruudulla(c);
  t.kotipainikekoordinaatit = {sc.x - 20, static_cast<float>(e.kamera().pixelHeight) - sc.y - 20, 40, 40};
  e.eng.input.mouseMove(sc);
  e.askel();
  EXPECT_EQ(t.mittauspiste2, loppu);
  EXPECT_FALSE(t.maastomittastring.empty());
}

TEST(MeasureScene, MultiPointChainsSegmentsAndShowsOnlyTheTotal) {
  Editio e("Kupura");
  Testi& t = *e.t;
  t.monimittaus = true;
  Vec3 a = e.maa(-300, 0), b = e.maa(0, 0), c = e.maa(0, 300);
  e.veto(a, b);
  float eka = t.maastometrimitta;
  e.irti();
  ASSERT_EQ(t.maastoviivavuorossa, 2);
  EXPECT_EQ(t.mittausvaihe, 1);
  EXPECT_FLOAT_EQ(t.yhteismaastometrimitta, eka);
  // The second segment's end follows the pointer without a press.
  e.eng.input.mouseMove(e.ruudulla(c));
  e.askel();
  EXPECT_LT((t.mittauspiste1 - b).magnitude(), 5.0f);
  EXPECT_LT((t.mittauspiste2 - c).magnitude(), 5.0f);
  EXPECT_TRUE(measure::maastoViiva(t, 1)->enabled && measure::maastoViiva(t, 2)->enabled);
  EXPECT_EQ(t.maastomittastring, measure::maastomittaTeksti(eka + t.maastometrimitta));

  engine::Gui& gui = e.eng.gui;
  t.mittausOnOffEdellinen = true;
  engine::GuiEvent repaint;
  repaint.type = engine::GuiEventType::Repaint;
  gui.beginEvent(repaint);
  gui.setOwner("Vaarorinne/Testi");
  measure::tulospaneeli(t);
  gui.endEvent();
  ASSERT_EQ(gui.drawList().size(), 2u);  // the terrain box and the close box
  EXPECT_EQ(gui.drawList()[0].text, t.maastomittastring);
  EXPECT_EQ(gui.drawList()[1].text, "x");
}

TEST(MeasureScene, PanelBoxesAndTheCloseBox) {
  Editio e("Selko");
  Testi& t = *e.t;
  Testi::kielivalinta = 1;
  e.veto(e.maa(-200, -100), e.maa(200, 150));
  e.irti();
  engine::Gui& gui = e.eng.gui;
  auto ev = [](engine::GuiEventType type, engine::Vec2 at = {}) {
    engine::GuiEvent g;
    g.type = type;
    g.mousePosition = at;
    return g;
  };
  auto pass = [&](engine::GuiEvent ev) {
    gui.beginEvent(ev);
    gui.setOwner("Vaarorinne/Testi");
    measure::tulospaneeli(t);
    gui.endEvent();
  };
  t.mittausOnOffEdellinen = true;
  pass(ev(engine::GuiEventType::Repaint));
  const auto& d = gui.drawList();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].text, t.maastomittastring);
  EXPECT_EQ(d[1].text, t.suoramittastring);
  EXPECT_EQ(d[2].text, t.karttamittastring);
  EXPECT_EQ(d[0].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(d[1].color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(d[0].background, std::optional<std::string>("mt_boxtausta"));
  EXPECT_EQ(t.suoramittastring.rfind("Kork.ero ", 0), 0u);
  EXPECT_EQ(t.karttamittastring.find(" m karttaetäisyys"), t.karttamittastring.size() - 18);
  EXPECT_GT(d[1].rect.y, d[0].rect.y + d[0].rect.height - 4);
  EXPECT_GT(d[2].rect.y, d[1].rect.y);
  const engine::GuiRect ruksi = d[3].rect;
  EXPECT_EQ(d[3].text, "x");
  EXPECT_FLOAT_EQ(ruksi.x + ruksi.width, d[2].rect.x + d[2].rect.width);
  EXPECT_FLOAT_EQ(ruksi.y, d[0].rect.y);

  // A press on the close box clears everything; a press right after it starts nothing.
  pass(ev(engine::GuiEventType::MouseDown, {ruksi.x + 1, ruksi.y + 1}));
  EXPECT_TRUE(t.maastomittastring.empty());
  EXPECT_EQ(t.maastoviivavuorossa, 0);
  for (int n = 1; n <= t.viivamaara; ++n) {
    EXPECT_FALSE(e.suora(n)->enabled) << n;
    EXPECT_FALSE(measure::maastoViiva(t, n)->enabled) << n;
  }
  EXPECT_FLOAT_EQ(t.ruksiaika, e.eng.clock.realtimeSinceStartup());
  e.eng.input.mouseDown(0, e.ruudulla(e.maa(0, 0)));
  measure::mittausAskel(t);  // same frame as the close-box press
  EXPECT_EQ(t.mittausvaihe, 0);
}

TEST(MeasureScene, VerticalSegmentAndTheGeoparkSubAreaRule) {
  Editio e("Geopark");
  Testi& t = *e.t;
  engine::Object& root = *t.rinnoramuuttuja;
  const Vec3 alku = e.maa(0, 0);
  const Vec3 up = root.transformVector({0, 1, 0});
  // Straight above: map distance 0 and no height difference.
  t.mittauspiste1 = alku;
  t.mittauspiste2 = alku + up * 30;
  measure::muutaMetreiksi(t, true);
  EXPECT_EQ(t.korkeusero, 0);
  EXPECT_EQ(t.karttamittastring, "0 m map distance");
  // From a sub-area point to the whole model, 40 m are taken off; below 40 m the sign flips.
  struct Case {
    float nousuMetreina;
    int alkumalli, loppumalli, odotus;
  } cases[] = {{100, 1, 0, 60}, {100, 0, 0, 100}, {25, 0, 1, -15}, {-100, 1, 0, -60}};
  for (const auto& c : cases) {
    t.mittausalkumalli = c.alkumalli;
    t.mittausloppumalli = c.loppumalli;
    t.mittauspiste2 = root.transformPoint(root.inverseTransformPoint(alku) +
                                          Vec3{50, c.nousuMetreina / t.metriUkoordPysty, 0});
    measure::muutaMetreiksi(t, true);
    EXPECT_NEAR(t.korkeusero, c.odotus, 1) << c.nousuMetreina;
    measure::paivitaTekstit(t);
    EXPECT_EQ(t.suoramittastring, measure::korkeuseroTeksti(t.korkeusero, 2));
  }
}

}  // namespace
