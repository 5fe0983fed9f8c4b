/*
 * Registers the ball behaviour with the engine and exposes its fields, together with the
 * controller's fix and placement fields, to the inspector. The scene supplies just one ball
 * setting; start() and the calibration fill in the others at run time.
 */
#include "app/location/register.hpp"

#include "app/controller/testi.hpp"
#include "app/location/sijaintipalloscript.hpp"
#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

void registerLocation() {
  static bool done = false;
  if (done) return;
  done = true;
  namespace ins = engine::inspect;
  engine::registerComponentType("sijaintipalloscript",
                                [](engine::Object& o, const nlohmann::json& s, engine::LoadContext&) {
                                  auto& b = o.add<sijaintipalloscript>();
                                  // The fallback 0 means "not given": start() turns it into 1.
                                  // Above 233 dpi start() replaces even a given value, for example
                                  // 233 / 466 = 0.5.
                                  b.nayttotiheyskerroin = engine::content::getFloat(s, "nayttotiheyskerroin", 0);
                                });
  // Calibration only ever raises pixkerroin from its current value, so a new scene must begin
  // again from 0 to measure afresh.
  engine::Engine::onSceneReset(&sijaintipalloscript::reset);

#define PALLO(f) ins::exposeMember<sijaintipalloscript, decltype(sijaintipalloscript::f)>("sijaintipalloscript", #f, &sijaintipalloscript::f)
  PALLO(kameraetaisyysalussa); PALLO(nayttotiheyskerroin); PALLO(vaakaresoluutio);
  // Both object references are assigned by start(), so scenarios may look at them but not replace
  // them.
  ins::exposeMemberReadOnly<sijaintipalloscript, engine::Object*>("sijaintipalloscript", "rinnemalli",
                                                                 &sijaintipalloscript::rinnemalli);
  ins::exposeMemberReadOnly<sijaintipalloscript, engine::Object*>("sijaintipalloscript", "MyCamera",
                                                                 &sijaintipalloscript::MyCamera);
  ins::exposeStatic("sijaintipalloscript", "pixkerroin", sijaintipalloscript::pixkerroin);
#undef PALLO

// Both template arguments are spelled out so that a pointer to a member inherited from a base
// struct converts to a Testi member pointer.
#define KENTTA(f) ins::exposeMember<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
  KENTTA(paikannusSeurAika); KENTTA(GPShaussa); KENTTA(gpshakualoitettu); KENTTA(maxWait); KENTTA(maxWait1);
  KENTTA(apuzGPS); KENTTA(GPSsijainti2parametria); KENTTA(GPSaikaleima); KENTTA(GPShortarkkuus);
  KENTTA(GPSvertarkkuus); KENTTA(halkepsiaikaleima); KENTTA(halkepsihortarkkuus); KENTTA(halkepsivertarkkuus);
  KENTTA(apueka); KENTTA(aputoka); KENTTA(foundS1); KENTTA(N); KENTTA(E); KENTTA(n); KENTTA(e);
  KENTTA(viimkepsiPohj); KENTTA(viimkepsiIta); KENTTA(viimkepsiaikaleima); KENTTA(viimkepsihortarkkuus);
  KENTTA(viimkepsivertarkkuus); KENTTA(raycastosuma);
#undef KENTTA
}
