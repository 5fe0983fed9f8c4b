// places/tables_fields: the main controller's place and road tables and the loader's state.
//
// The geopark's place register and road network are loaded into these once per run, in
// stages behind the loading screen, and never changed or freed afterwards. Row r of every
// place column (and of every road-point column) belongs to the same place (road point);
// both tables are sorted by their 50 x 50 grid cell. The in-memory lengths come from the
// scene: a packaged file must fit, and after loading each column holds exactly its file's
// rows. The fine road grid keeps its full size; cells its file leaves out hold -1 (no road).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestiPaikkataulut {
  // Places: model plane north (local z) and east (local x), name, scale class, height, type.
  std::vector<float> PaikatN, PaikatE;
  std::vector<std::string> PaikatNimi;
  std::vector<int> PaikatMittakaava, PaikatKorkeus;
  std::vector<std::string> PaikatTyyppi;
  // Roads: first point row of each road, the fine grid, and per road point its position,
  // road number and the row of the road's next point (-2 after the last).
  std::vector<int> tiealku;
  std::vector<int16_t> tieruudut;
  std::vector<float> tiekoordN, tiekoordE;
  std::vector<int> tiekoordTieInd, tiekoordTieSisJarj;

  // Grids (one text line per cell) and extents: largest n, largest e, smallest n, smallest e.
  static inline std::vector<std::string> Koordruud50, Uloimmatkoordinaatit;
  static inline float pohjoisin = 0, itaisin = 0, etelaisin = 0, lantisin = 0;
  static inline std::vector<std::string> tieNimet, tieKoordruud50, tieUloimmatkoordinaatit;
  static inline float tiepohjoisin = 0, tieitaisin = 0, tieetelaisin = 0, tielantisin = 0;

  // Loader: stage counter and start guard (0 before, 18 when done), tables ready, and its
  // scratch lines. The skip (ohitetaanpaikkatiedata) and "loader finished or skipped"
  // (kaytylatausrutiini) flags belong to the loading screen's fields.
  static inline int latausvaihe = 0;
  static inline int paikattietladattu = 0;
  static inline std::vector<std::string> aputaulu;

  static void reset();
};
