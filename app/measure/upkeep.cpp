// Idle upkeep of the measurement lines and clearing them.
#include "app/controller/testi.hpp"
#include "app/measure/lines.hpp"
#include "app/measure/measure.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace measure {

namespace {

constexpr int kYllapidettavat = 20;  // lines kept up while idle
constexpr float kPudotusNosto = 10000;
constexpr float kPudotusMatka = 20000;

// Puts every point of the line onto the terrain below it; points without ground stay.
void pudota(const Testi& t, engine::LineRenderer* l) {
  engine::Object& root = malli(t);
  // Line points are stored in model-root coordinates while rays and hits are in world coordinates,
  // so each point is converted out, lifted, cast down and converted back.
  const engine::Vec3 nosto = root.transformVector(engine::Vec3::up()) * kPudotusNosto;
  const engine::Vec3 alas = -root.up();
  engine::RaycastHit hit;
  for (engine::Vec3& p : l->points)
    if (maastoOsuma(t, engine::Ray(root.transformPoint(p) + nosto, alas), hit, kPudotusMatka))
      p = root.inverseTransformPoint(hit.point);
  ++l->version;
}

}  // namespace

void viivojenYllapito(Testi& t) {
  const float leveys = viivanLeveys(t);
  for (int n = 1; n <= kYllapidettavat; ++n) {
    engine::LineRenderer* l = suoraViiva(t, n);
    // Straight pieces can have gaps in their numbering, because odd and even numbers stand for
    // different kinds, so a hidden line does not end the loop. Terrain polylines are numbered in
    // sequence, and the loop below stops at the first hidden one.
    if (!l || !l->enabled) continue;
    asetaLeveys(l, leveys);
    if (t.mallinakyvyysmuutos) pudota(t, l);
  }
  for (int k = 1; k <= kYllapidettavat; ++k) {
    engine::LineRenderer* l = maastoViiva(t, k);
    if (!l || !l->enabled) break;
    asetaLeveys(l, leveys);
    if (t.mallinakyvyysmuutos) pudota(t, l);
  }
}

void tyhjennaKaikki(Testi& t) {
  for (int n = 1; n <= t.viivamaara; ++n) {
    nayta(suoraViiva(t, n), false);
    nayta(maastoViiva(t, n), false);
  }
  t.mittausvaihe = 0;
  // Zero here ends any chain in mittausAskel, and the emptied maastomittastring makes tulospaneeli
  // return before drawing.
  t.maastoviivavuorossa = 0;
  t.maastomittastring.clear();
  t.suoramittastring.clear();
  t.karttamittastring.clear();
  t.yhteismaastometrimitta = t.maastometrimitta = 0;
}

}  // namespace measure
