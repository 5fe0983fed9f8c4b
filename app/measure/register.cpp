/*
 * Exposes the measurement fields of Testi to the inspector under their own names.
 */
#include "app/measure/register.hpp"

#include "app/controller/testi.hpp"
#include "engine/inspect/inspector.hpp"

void registerMeasureFields() {
  namespace ins = engine::inspect;
// One argument gives the name, the type and the member pointer, so the three cannot drift apart
// when a field is renamed.
#define KENTTA(f) ins::exposeMember<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
  KENTTA(mittausvaihe); KENTTA(mittauspiste1); KENTTA(mittauspiste2); KENTTA(apumittapiste);
  KENTTA(mittausalkumalli); KENTTA(mittausloppumalli); KENTTA(maastoviivavuorossa);
  KENTTA(maastometrimitta); KENTTA(yhteismaastometrimitta); KENTTA(korkeusero);
  KENTTA(maastomittastring); KENTTA(suoramittastring); KENTTA(karttamittastring);
  KENTTA(muutametreiksialkupiste); KENTTA(muutametreiksiloppupiste); KENTTA(ruksiaika);
#undef KENTTA
}
