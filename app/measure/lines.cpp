/*
 * Finds the scene's measuring lines by number and changes them. Lookups are bound on first use and
 * cached in the controller; the setters raise a line's version so that a change can be noticed.
 */
#include "app/measure/lines.hpp"

#include <string>

#include "app/controller/testi.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace measure {

namespace {

// Binds the scene's line objects once; a scene's objects live as long as the controller.
void sido(Testi& t) {
  // The vectors get at least one slot, so this holds even with no lines. Later changes to
  // viivamaara have no effect.
  if (!t.mittausviivat.empty()) return;
  engine::Scene& scene = *t.object().scene();
  int maara = t.viivamaara > 0 ? t.viivamaara : 0;
  // Slot 0 stays null so that the index equals the line number: 3 lines need 4 slots.
  t.mittausviivat.assign(static_cast<size_t>(maara) + 1, nullptr);
  t.maastoviivat.assign(static_cast<size_t>(maara) + 1, nullptr);
  for (int n = 1; n <= maara; ++n) {
    std::string nro = std::to_string(n);
    if (auto* o = scene.find("mittausviiva" + nro)) t.mittausviivat[static_cast<size_t>(n)] = o->get<engine::LineRenderer>();
    if (auto* o = scene.find("mittausviivamaasto" + nro))
      t.maastoviivat[static_cast<size_t>(n)] = o->get<engine::LineRenderer>();
  }
}

// Numbers outside 1 ... viivamaara give null, which the setters below accept.
engine::LineRenderer* hae(std::vector<engine::LineRenderer*>& v, int n) {
  return (n >= 1 && static_cast<size_t>(n) < v.size()) ? v[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

engine::LineRenderer* suoraViiva(Testi& t, int n) {
  sido(t);
  return hae(t.mittausviivat, n);
}

engine::LineRenderer* maastoViiva(Testi& t, int n) {
  sido(t);
  return hae(t.maastoviivat, n);
}

void nayta(engine::LineRenderer* l, bool paalla) {
  // An unchanged state leaves the version alone, avoiding needless updates.
  if (!l || l->enabled == paalla) return;
  l->enabled = paalla;
  ++l->version;
}

void asetaPiste(engine::LineRenderer* l, int i, engine::Vec3 p) {
  if (!l) return;
  l->setPosition(i, p);
  ++l->version;
}

void asetaLeveys(engine::LineRenderer* l, float leveys) {
  if (!l || (l->startWidth == leveys && l->endWidth == leveys)) return;
  l->startWidth = l->endWidth = leveys;
  ++l->version;
}

float viivanLeveys(const Testi& t) { return t.etaisyyssuhde * t.mittaviivaleveys; }

// The model root must be set before this is called.
engine::Object& malli(const Testi& t) { return *t.rinnoramuuttuja; }

engine::Vec3 malliin(const Testi& t, engine::Vec3 maailma) { return malli(t).inverseTransformPoint(maailma); }

}  // namespace measure
