// status/server_variables: the geopark's retuning file from the maker's server.
//
// Lets the maker move the geopark's coordinate fit and gesture tuning without a release.
// Each known key is searched anywhere in the text; an entry is key, an optional blank,
// a number and ";". Parsing stops at the first value that cannot be read, so a broken
// entry never half-applies the entries after it. The two periods it may set have a floor,
// so that no file can make every client poll the server every frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The keys in the order they are applied.
enum class Palvelinmuuttuja {
  center_n, center_e, ero_N, ero_E, ero_n, ero_e,
  N_muutosapuluku1, E_muutosapuluku1, N_muutosapuluku2, E_muutosapuluku2,
  palvelinmuuttujatlukuaika, geoparkhotspotaika,
  yetipyorityskerroin, pinchzoomausnopeus, yetisormietaisyys,
};
const char* palvelinmuuttujaAvain(Palvelinmuuttuja m);  // "*center_n =", ...

// The shortest period the server may set for its reads and the geopark's cycle.
constexpr float kLyhinPalvelinjakso = 10;  // seconds

struct PalvelinmuuttujaArvo {
  Palvelinmuuttuja kentta;
  float arvo;  // yetisormietaisyys truncated toward zero; periods raised to their floor
};

struct PalvelinmuuttujaTulos {
  std::vector<PalvelinmuuttujaArvo> arvot;  // in key order, found keys only
  bool kesken = false;                      // stopped at an unreadable or unterminated value
  std::string virhe;                        // the log line for that stop
};

PalvelinmuuttujaTulos luePalvelinmuuttujat(std::string_view text);

// The file's path for the stored "yetitabletti" value.
const char* palvelinmuuttujaPolku(int yetitabletti);
