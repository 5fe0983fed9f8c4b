// ui/menu_fields: the main controller's fields for its on-screen interface: the images the
// scene gives the menu, the states of the language choice, help, loading screen and extra
// buttons, and the styles the pass keeps between passes.
//
// Image fields hold resource names; a scene may override any of them in the controller's
// component settings. Class-level fields return to these values when a scene is created.
#pragma once

#include <string>

#include "engine/gui/gui_types.hpp"

struct TestiValikkoKentat {
  // Bottom bar and corner: normal, orange pressed (_or) and small corner (_ke) images.
  std::string tekstuuri_koti = "tekstuuri_koti", tekstuuri_koti_or = "tekstuuri_koti_or",
              tekstuuri_koti_ke = "tekstuuri_koti_ke";
  std::string tekstuuri_kierto = "tekstuuri_kierto", tekstuuri_kierto_or = "tekstuuri_kierto_or",
              tekstuuri_kierto_ke = "tekstuuri_kierto_ke";
  std::string tekstuuri_raahaus = "tekstuuri_raahaus", tekstuuri_raahaus_or = "tekstuuri_raahaus_or",
              tekstuuri_raahaus_ke = "tekstuuri_raahaus_ke";
  std::string tekstuuri_mittaus = "tekstuuri_mittaus", tekstuuri_mittaus_or = "tekstuuri_mittaus_or",
              tekstuuri_mittaus_ke = "tekstuuri_mittaus_ke";
  std::string tekstuuri_monimittaus = "tekstuuri_monimittaus", tekstuuri_monimittaus_or = "tekstuuri_monimittaus_or",
              tekstuuri_monimittaus_ke = "tekstuuri_monimittaus_ke";
  std::string tekstuuri_paikannus = "tekstuuri_paikannus", tekstuuri_paikannus_or = "tekstuuri_paikannus_or",
              tekstuuri_paikannus_ke = "tekstuuri_paikannus_ke";
  std::string tekstuuri_paikkomp = "tekstuuri_paikkomp", tekstuuri_paikkomp_or = "tekstuuri_paikkomp_or",
              tekstuuri_paikkomp_ke = "tekstuuri_paikkomp_ke";
  // Crosshair, logos and the top bar.
  std::string tekstuuri_hiusristikko = "tekstuuri_hiusristikko", tekstuuri_hiusristikko_or = "tekstuuri_hiusristikko_or",
              tekstuuri_hiusristikkoTormays = "tekstuuri_hiusristikkoTormays";
  std::string tekstuuri_logo = "tekstuuri_logo", tekstuuri_rinnora3D = "tekstuuri_rinnora3D";
  std::string tekstuuri_ohje = "tekstuuri_ohje";
  std::string tekstuuri_symbgrafOn = "tekstuuri_symbgrafOn", tekstuuri_symbgrafOff = "tekstuuri_symbgrafOff";
  std::string tekstuuri_asetukset = "tekstuuri_asetukset", tekstuuri_asetuksetYlanuoli = "tekstuuri_asetuksetYlanuoli";
  std::string tekstuuri_kielivalinta_fi = "tekstuuri_kielivalinta_fi",
              tekstuuri_kielivalinta_en = "tekstuuri_kielivalinta_en";
  // Help pages.
  std::string mt_rinnesymbolitausta = "mt_rinnesymbolitausta", mt_rinnesymbolitaustaEn = "mt_rinnesymbolitaustaEn",
              mt_tekijatiedot = "mt_tekijatiedot";
  // Backgrounds of the boxes and buttons.
  std::string mt_tausta = "mt_tausta", mt_boxtausta = "mt_boxtausta", mt_buttontausta = "mt_buttontausta",
              mt_kielitausta = "mt_kielitausta", mt_tyhja = "mt_tyhja";
  // Geopark model menu and button.
  std::string tekstuuri_mallivalikko = "tekstuuri_mallivalikko",
              tekstuuri_mallivalikko_pysty = "tekstuuri_mallivalikko_pysty";
  std::string tekstuuri_virvajokimallipainike = "tekstuuri_virvajokimallipainike",
              tekstuuri_ruvaskamallipainike = "tekstuuri_ruvaskamallipainike",
              tekstuuri_selussaarimallipainike = "tekstuuri_selussaarimallipainike";
  std::string tekstuuri_virvajokimallipainike_pysty = "tekstuuri_virvajokimallipainike_pysty",
              tekstuuri_ruvaskamallipainike_pysty = "tekstuuri_ruvaskamallipainike_pysty",
              tekstuuri_selussaarimallipainike_pysty = "tekstuuri_selussaarimallipainike_pysty";
  std::string tekstuuri_geopark = "tekstuuri_geopark";
  std::string tekstuuri_virvaj_orv = "tekstuuri_virvaj_orv", tekstuuri_ruvaska_orv = "tekstuuri_ruvaska_orv",
              tekstuuri_selus_orv = "tekstuuri_selus_orv";

  // Press sequences of Rotate/Drag and the corner button (",2,5,...").
  std::string painetut;
  // Geopark place and road tables: 1 once ready or skipped; 1 when the user skipped.
  static inline int kaytylatausrutiini = 0;
  static inline int ohitetaanpaikkatiedata = 0;
  // A scene flag: the pass draws nothing after the crosshair.
  bool sulku = false;
  // The settings button's rectangle while the bar is closed.
  static inline engine::GuiRect apuasetuksetpainikekoordinaatit;
  // Position field that the open on-screen keyboard edits (0: none).
  int nappaimistonKentta = 0;
  // Phase of a running model flight; any model menu press stops it.
  int malliajovaihe = 0;

  // The pass's styles, rebuilt when the density factor changes, so a pass copies no style.
  struct Tyylit {
    float k = 0;
    engine::GuiStyle mt_styleT, alaotsikko, laatikko, ohje, ilmoitus, kielidialogi, kielinappi, lataus, latausnappi,
        ohjekehys, ohjesisalto, ohjenappi, kuva, kentta;
  } tyylit;

  static void reset() {
    kaytylatausrutiini = 0;
    ohitetaanpaikkatiedata = 0;
    apuasetuksetpainikekoordinaatit = {};
  }
};
