// The geopark's choice of visible model: the whole area, or one detailed sub-area on top.
#include <string>

#include "app/controller/testi.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace {

// The parts are the scene objects "<name>_MeshPart0" up to parts - 1.
struct SubArea {
  const char* name;
  int parts;
};
// Position gives the number callers use: index 0 is shown by 1, index 2 by 3. The loop in
// GeoparkMallienNakyvyys has the length 3 written in, so a new entry needs that bound raised too.
constexpr SubArea kSubAreas[] = {{"Virvajoki", 2}, {"Ruvaska", 3}, {"Selus", 3}};

// Renderer and colliders switch together, so ray casts do not hit a sub-area that is not drawn. An
// absent object is skipped.
void setPart(engine::Scene& scene, const std::string& name, bool on) {
  engine::Object* o = scene.find(name);
  if (!o) return;
  if (auto* r = o->get<engine::MeshRenderer>()) r->enabled = on;
  for (engine::Collider* c : o->colliders()) c->enabled = on;
}

}  // namespace

void Testi::GeoparkMallienNakyvyys(int tilanne) {
  engine::Scene& scene = *object().scene();
  naytaTienNimi.clear();
  naytettavantienNro = -1;
  viivaNaytettavantienNro = -2;
  if (tieviiva)
    if (auto* line = tieviiva->get<engine::LineRenderer>()) line->enabled = false;

  mallimuuttuiPaikkapaivitys = true;
  mittauspaivityslennosta = true;
  mallinakyvyysmuutos = true;
  if (pallo)
    if (auto* r = pallo->get<engine::MeshRenderer>(); r && r->enabled) mallivaihtunut = true;

  for (int i = 0; i < 5; ++i)
    if (engine::Object* part = scene.find("Isomalli_MeshPart" + std::to_string(i)))
      if (auto* r = part->get<engine::MeshRenderer>()) r->enabled = true;

  // The sign is dropped, so -2 and 2 both show Ruvaska. With 0 no s + 1 matches and all three
  // sub-areas go off.
  const int a = tilanne < 0 ? -tilanne : tilanne;
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < kSubAreas[s].parts; ++p)
      setPart(scene, std::string(kSubAreas[s].name) + "_MeshPart" + std::to_string(p), a == s + 1);
}
