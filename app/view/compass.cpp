// Compass mode: the model's heading follows the device compass and its tilt the device's
// tilt. The same step lowers the tilt to 45 degrees during a focus flight.
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/gesture_math.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

void kompassiSeuranta(Testi& t) {
  engine::Engine& e = *t.engine();
  if (!(nyt(t) - t.paikannusajoLoppuaika > feel::kKompassiTauko)) return;
  const float aika = dt(t);
  const engine::Vec3 ennen = t.rinnoramuuttuja->position();

  if (Testi::kompassiOnOff && t.malliajo < 1) kaannaSuuntaaKohti(t, e.device.compass.trueHeading, aika);

  // The pose is saved after the heading turn, so a refused tilt is undone without losing the turn.
  // The tilt reading grows just when the tilt is kept, which keeps it equal to the model's real
  // tilt.
  tallennaAsento(t);
  float kulma = 0;
  if (t.paikannusajoOnOff || !Testi::kompassiOnOff) {
    // Above 45 degrees the tilt eases down: at 60 degrees and a 0.02 s frame it changes by (45 -
    // 60) * 0.02 * 2 = -0.6 degrees.
    if (Testi::rinteenkallistuslukema > feel::kLentoKallistusMax)
      kulma = (feel::kLentoKallistusMax - Testi::rinteenkallistuslukema) * aika * feel::kKallistusNopeus;
  } else {
    // An acceleration of 0.5 along y aims at 45 degrees, 1 at 90.
    const float kohde = std::fabs(e.device.accelerometer.acceleration.y) * feel::kPystyKallistus;
    kulma = (kohde - Testi::rinteenkallistuslukema) * aika * feel::kKallistusNopeus;
  }
  t.skimaster->rotate(kallistusAkseli(t), kulma, engine::Space::Self);
  if (tarkistaRinneosuma(t, 1) || (e.input.getAxis("Mouse Y") > 0 && kulmatKameranYlla(t)))
    palautaAsento(t);
  else
    Testi::rinteenkallistuslukema += kulma;
  tarvPalauta(t);
  // The drag offset takes up the model's shift, so a drag under way does not jump.
  t.apueroMalli += t.rinnoramuuttuja->position() - ennen;
}

void laitteenKompassi(Testi& t) {
  engine::Compass& c = t.engine()->device.compass;
  if (Testi::kompassiOnOff && !t.kompassiOnOffedellinen) c.enabled = true;
  if (!Testi::kompassiOnOff && t.kompassiOnOffedellinen) c.enabled = false;
  // Stored after both tests, so the sensor is switched just when the mode changes.
  t.kompassiOnOffedellinen = Testi::kompassiOnOff;
  Testi::rinteenkompassilukema = normalisoiSuunta(Testi::rinteenkompassilukema);
}

}  // namespace view
