// status/slot1_choice: which text the first slot's records are read from.
//
// The geopark must work offline: its hotspot file is kept in the stored settings whenever a
// download differs from the copy, and a packaged copy serves the very first run. A download
// counts only when it succeeded, reads as a hotspot file and holds the word "geopark"; an
// error page or a cut-off file never replaces the copy. A ski edition whose lift script
// cannot be downloaded keeps showing the last one it had, marked offline.
#pragma once

#include <functional>
#include <string>

#include "app/status/status_records.hpp"

struct Slot1Syote {
  Painos painos = Painos::Vaaro;
  bool vainKategoriaListat = false;
  std::string lataus;             // D: the slot's download
  std::string muistilista;        // hotspotitKategoriaMuistilista
  std::string tallennettu;        // stored "hotspottiedosto" ("" when missing)
  std::function<std::string()> pakattu;  // the packaged "geopark_hotspots"
  // The download succeeded with status 200 and, in the geopark, reads as a hotspot file.
  bool kelpaa = true;
};

struct Slot1Valinta {
  std::string teksti;       // what the reader reads, ending in "*"
  std::string muistilista;  // the new hotspotitKategoriaMuistilista
  bool tallenna = false;    // store teksti as "hotspottiedosto" and the server date
  bool ladattu = false;     // processed from a download: geoparkhotspotitKertaalleenLuettu
  enum class Online { Ennallaan, Paalle, Pois } online = Online::Ennallaan;  // sovellusOnline
  const char* loki = "";    // the debug line of the branch taken
};

Slot1Valinta valitseSlot1Teksti(const Slot1Syote& s);
