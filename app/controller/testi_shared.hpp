// controller/testi_shared: the main controller's class-level fields.
//
// Other behaviours (status manager, markers, table loader, panel handlers) read and write
// these directly, so they live once per application; reset() puts them back to their
// class-initialisation values when a scene is created.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.hpp"

struct TestiJaetut {
  static inline bool testi_start = false;
  static inline int kielivalinta = 0;  // 0 not chosen, 1 Finnish, 2 English
  static inline bool kielialku = true;
  static inline bool extraalku = true;
  static inline float nayttotiheyskerroin = 0;  // 1 or less once started
  static inline float pinchzoomausnopeus = 0;
  static inline float yetipyorityskerroin = 0;
  static inline int yetisormietaisyys = 0;
  static inline std::string pyorasteraja, pinchpyorasteraja, pyorpikseliraja, pyortapahtumaraja;
  static inline float rinteenkompassilukema = 0, rinteenkallistuslukema = 0;
  static inline int alunkiertotie = 0;
  static inline bool mittausOnOff = false;
  static inline bool kompassiOnOff = false;
  static inline bool hotspotitviivatNakyvissa = true;
  static inline std::string vihbl, kelbl, orabl, sinbl;  // status sprites, by resource name
  static inline float kategoriaAvusteAika = 0;
  static inline std::string kategoriailmoitus;
  static inline std::string koordtiedot = "Syötä paikannimi";
  static inline std::string koordtiedot1 = "Hakutulosmäärä";
  static inline std::string viimeisinpaikkahaku = "Syötä paikannimi";
  static inline int paikkahakuloytomaara = -1;
  static inline std::vector<std::string> paikkahakuloydot, paikkahakuloydotGPS, paikkahakuloydotmaara,
      paikkahakuloydotTyyppi;
  static inline int ajettupaikkaanInd = -1;
  static inline int ajettupaikkaanMontako = -1;  // the last chosen place's index (a copy for the popup)
  static inline std::string ajettupaikkaanNimi;
  static inline bool seuraavapaikka = false;     // the popup asks to fly to the next chosen place
  static inline std::string naytaLahinNimi;
  static inline int naytettavantienNro = -1, estoNaytettavantienNro = -1, napsautettutie = -1,
                    tieruudutustila = -1, tieruudutusvalmis = -1;
  static inline std::string naytaTienNimi, naytaTienNimi1;
  static inline int tieruudutEmaara = 0, tieruudutNmaara = 0;
  static inline std::string lahinmittarihotspot;
  static inline engine::Vec3 viimeisinkeskipiste;
  static inline float apuframerate = 0;
  static inline bool liikutettujo = false;
  static inline int raahVaipyor = 0;
  static inline bool kameraAjoOmaanSijaintiin = false;
  // Place names are recomputed after a change of the shown model.
  static inline bool mallimuuttuiPaikkapaivitys = false;

  static void reset();
};
