/*
 * Restores the controller's shared state for a new scene, so that values left by the previous one
 * do not leak into the next start-up.
 */
#include "app/controller/testi_shared.hpp"

void TestiJaetut::reset() {
  // Closes the start gate again; while this stays true, startGate returns early and tStart would
  // not run for the new scene.
  testi_start = false;
  kielivalinta = 0;
  kielialku = true;
  extraalku = true;
  // Zero means not yet computed: densityFactors replaces it with 1 unless the dpi rule has already
  // set a value.
  nayttotiheyskerroin = 0;
  pinchzoomausnopeus = 0;
  yetipyorityskerroin = 0;
  yetisormietaisyys = 0;
  pyorasteraja.clear();
  pinchpyorasteraja.clear();
  pyorpikseliraja.clear();
  pyortapahtumaraja.clear();
  rinteenkompassilukema = rinteenkallistuslukema = 0;
  alunkiertotie = 0;
  mittausOnOff = false;
  kompassiOnOff = false;
  hotspotitviivatNakyvissa = true;
  vihbl.clear();
  kelbl.clear();
  orabl.clear();
  sinbl.clear();
  kategoriaAvusteAika = 0;
  kategoriailmoitus.clear();
  koordtiedot = "Syötä paikannimi";
  koordtiedot1 = "Hakutulosmäärä";
  // Copies the prompt, so koordtiedot has to be set first.
  viimeisinpaikkahaku = koordtiedot;
  paikkahakuloytomaara = -1;
  paikkahakuloydot.clear();
  paikkahakuloydotGPS.clear();
  paikkahakuloydotmaara.clear();
  paikkahakuloydotTyyppi.clear();
  ajettupaikkaanInd = -1;
  naytaLahinNimi.clear();
  naytettavantienNro = estoNaytettavantienNro = napsautettutie = tieruudutustila = tieruudutusvalmis = -1;
  naytaTienNimi.clear();
  naytaTienNimi1.clear();
  tieruudutEmaara = tieruudutNmaara = 0;
  lahinmittarihotspot.clear();
  viimeisinkeskipiste = {};
  apuframerate = 0;
  liikutettujo = false;
  raahVaipyor = 0;
  kameraAjoOmaanSijaintiin = false;
  mallimuuttuiPaikkapaivitys = false;
}
