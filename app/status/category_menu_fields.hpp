// status/category_menu_fields: the main controller's fields for the hotspot category menu.
//
// Which categories are switched on, the list that the shared result panel shows, and the
// bar's images. Class-level fields return to these values when a scene is created.
#pragma once

#include <string>

#include "engine/scene/found_object.hpp"

struct TestiKategoriaKentat {
  // Bits 1 nature and geology, 2 culture, 4 services, 8 information points.
  static inline int valittukategoria = 0;
  static inline int kategoriaAvuste = 0;         // category whose heading hint is shown
  static inline int KategoriaVaiPaikkahaku = 0;  // 1: the panel holds a category list, 2: search results
  int scrolltekstiMille = 0;                     // category of the list shown last (0: none yet)

  // Scene-set images of the bar and its marks; by default the resources of the same names.
  std::string tekstuuri_kategoria = "tekstuuri_kategoria";
  std::string tekstuuri_kategoria_luonto = "tekstuuri_kategoria_luonto";
  std::string tekstuuri_kategoria_kulttuuri = "tekstuuri_kategoria_kulttuuri";
  std::string tekstuuri_kategoria_palvelut = "tekstuuri_kategoria_palvelut";
  std::string tekstuuri_kategoria_info = "tekstuuri_kategoria_info";
  std::string tekstuuri_kategoria_luonto_korostus = "tekstuuri_kategoria_luonto_korostus";
  std::string tekstuuri_kategoria_kulttuuri_korostus = "tekstuuri_kategoria_kulttuuri_korostus";
  std::string tekstuuri_kategoria_palvelut_korostus = "tekstuuri_kategoria_palvelut_korostus";
  std::string tekstuuri_kategoria_info_korostus = "tekstuuri_kategoria_info_korostus";

  // Bookkeeping of the menu: the list buttons' click handlers are attached once per scene,
  // and marker visibility is recomputed only when what it depends on changes.
  int nakyvyysKategoriat = -1, nakyvyysMerkit = -1;
  bool nakyvyysLukukesken = false;
  // The two list canvases, switched every frame.
  engine::FoundObject listakanvas{"3DCanvas"}, tekstikanvas{"3DtekstiCanvas"};

  static void reset() {
    valittukategoria = 0;
    kategoriaAvuste = 0;
    KategoriaVaiPaikkahaku = 0;
  }
};
