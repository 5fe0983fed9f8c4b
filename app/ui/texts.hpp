// ui/texts: the fixed texts of the main menu in Finnish and English.
//
// Built once, so a pass hands the GUI a reference and concatenates nothing.
#pragma once

#include <string>

namespace ui::teksti {

struct Kaksikielinen {
  std::string fi, en;
  // Finnish when the language is below 2, as the menu's texts are chosen.
  const std::string& alle2(int kielivalinta) const { return kielivalinta < 2 ? fi : en; }
  // Finnish only when the language is 1.
  const std::string& vain1(int kielivalinta) const { return kielivalinta == 1 ? fi : en; }
};

inline const Kaksikielinen kAlkuun{"Alkuun", "Reset"};
inline const Kaksikielinen kKierto{"Kierto", "Rotate"};
inline const Kaksikielinen kRaahaus{"Raahaus", "Drag"};
inline const Kaksikielinen kMittaus{"Mittaus", "Measure"};
inline const Kaksikielinen kMonimittaus{"Monimittaus", "Measure+"};
inline const Kaksikielinen kOmaSijainti{"Oma sijainti", "My Location"};
inline const Kaksikielinen kKompassi{"Kompassi", "Compass"};
inline const Kaksikielinen kHaetaan{"Haetaan..", "Wait..."};
inline const Kaksikielinen kKohdista{"Kohdista", "Focus"};
inline const Kaksikielinen kKalibrointi{"Kompassin kalibrointi - katso ohje!", "Compass Calibration - see instructions!"};
inline const Kaksikielinen kEiKompassia{"Kompassi ei käytettävissä.", "Compass not available."};

inline const Kaksikielinen kLataus{"\nKäsitellään tie- ja paikkatietoja.", "\nProcessing way and location data."};
inline const std::string kLatausMolemmat = "\nKäsitellään tie- ja paikkatietoja. \n\n Processing way and location data.";
inline const Kaksikielinen kOhita{"Ohita", "Skip"};
inline const std::string kOhitaMolemmat = "Ohita/Skip";

inline const std::string kKieliOtsikko = "Valitse kieli / Choose language";
inline const std::string kSuomi = "Suomi", kEnglish = "English";

inline const Kaksikielinen kTietoja{"Tietoja", "About"};
inline const Kaksikielinen kRinnesymbolit{"Rinnesymbolit", "Symbols"};
inline const Kaksikielinen kOhjeet{"Ohjeet", "Instructions"};
inline const Kaksikielinen kYksityisyys{"Yksityisyys", "Privacy"};
inline const std::string kOk = "OK";
inline const std::string kPyorayta = "Pyöräytä";

inline const std::string kTyhja;

}  // namespace ui::teksti
