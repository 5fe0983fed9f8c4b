// status/status_records: the record reader of the six status texts.
//
// The maker's scripts are loose text: a record starts with its key ("*ko_3_hissi ") and
// its fields are separated by "|". The reader turns each record into the values that a
// marker shows (kind, icon, label, info text, opening state, weather data) and hands out
// marker numbers in record order over all six slots. It is pure: placing a marker on the
// terrain is a callback, so the rules are tested without a scene. A record whose times or
// numbers cannot be read is skipped alone; one that lacks a separator the reader needs ends
// its slot: whatever the server sends, the reader stops cleanly and the records before it
// stand.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Painos { Vaaro, Kupura, Selko, Geopark, Muu };
Painos painosAvaimesta(std::string_view asiakas);

// Where a slot's records are found: the first key, then prefix + number + suffix.
struct SlotinAvaimet {
  std::string ensimmainen, etuliite, jalkiliite;
};
// "_hissi ", "_rinne ", "_mittari " / "_rav ", "_rav ", "_cam " for slots 1..6.
const char* avaimenJalkiliite(Painos p, int slot);

struct LukuAsetukset {
  Painos painos = Painos::Vaaro;
  int kieli = 1;         // stored "kieli": bilingual fields and fixed labels
  int kielivalinta = 1;  // the controller's language: Kupura's extra text
  int rinneaikanum = 1100;
  bool vainKategoriaListat = false;
  bool hotspotitviivatNakyvissa = true;
  bool iosLaite = false;  // geopark icons come from resources rather than the controller's sprites
};

struct KategoriaListat {
  std::string luonto, kulttuuri, palvelut, info;
};

// What one record writes into its marker "spritekoe" + n. Optional values are left as
// they were when unset.
struct MerkkiTietue {
  int n = 0;
  int slot = 0;
  bool ohitettu = false;  // too short a name, no opening time, or an unreadable time or number
  std::string geonimi, hotspotinfoteksti, hotspotselite;
  std::string kategoria, wwwdomain, kuvatiedostonimi;  // geopark
  std::string kamerapienoiskuva, kameraosoite;         // webcams
  bool onkoRinne = false, onkoRavintola = false, onkoKamera = false, onkoMittari = false;
  bool vilkutetaan = false, kaynnissa = false;
  int hpkaynnistetaannum = 0, hppysaytetaannum = 0;
  std::string aukeaa, sulkeutuu;  // fields 4 (zero-padded) and 5
  std::string tilateksti, tilaselite;
  std::string haluttuGPS, hissialkuGPS, hissiloppuGPS;
  std::optional<bool> naytetaan;            // ski editions: the marker's renderer
  std::optional<std::string> ikoni;         // sprite resource name
  std::optional<std::string> ohjaimenSprite;  // geopark off iOS: vihbl, orabl, kelbl or sinbl
  std::optional<std::string> viivaTekstuuri;  // on "hissiviiva" + n
  // Weather meters.
  std::string saakoodi;
  std::optional<std::string> lampotila;
  int tuuliK = 0;  // > 0: wind arrow "nuoli" + K and text "tuuliteksti" + K
  std::string tuuliteksti;
  std::optional<float> tuulilukema;
  bool pidetty = false;  // kept: the next record takes the next marker
  // The category list entry, added only when the record is kept.
  std::string KategoriaListat::*lista = nullptr;
  std::string listarivi;
};

struct Kasittelytulos {
  std::vector<MerkkiTietue> tietueet;  // in the order read, skipped ones included
  KategoriaListat listat;
  int hotspotmaara = 0;  // the highest marker number kept plus one; 0 when none was kept
  int tuulimittarimaara = 0;
  std::array<bool, 6> kesken{};  // the slot's last record was cut short or unreadable
  std::vector<std::string> varoitukset;  // one line per record skipped or cut short, for the log
};

// Applies a read record to its marker, places it (and draws its lift line); returns whether
// it may be kept: true when the record has no position or its position is on the terrain.
// Not called for skipped records.
using Sijoitin = std::function<bool(const MerkkiTietue&)>;

// Processes the six slot texts (each already ending in its "*"). Without a placer every
// position counts as found.
Kasittelytulos kasitteleTekstit(const std::array<std::string, 6>& tekstit,
                                const std::array<SlotinAvaimet, 6>& avaimet, const LukuAsetukset& asetukset,
                                const Sijoitin& sijoita = {});

// Whether a geopark download (ending in its "*") reads as a hotspot file: at least one
// record, and the last one whole, so that an error page or a cut-off file never replaces
// the copy the device has.
bool luetaanHotspottiedostona(const std::string& teksti, const SlotinAvaimet& avaimet);
// Whether the text holds a key of one of the slot's records.
bool sisaltaaTietueen(std::string_view teksti, const SlotinAvaimet& avaimet);

// Pieces, exposed for their own tests.
bool avautuuPian(int nyt, int aukeaa);             // opens within 30 minutes
bool aukiNyt(int nyt, int aukeaa, int sulkeutuu);  // open at the server time
std::optional<float> tuulensuunta(std::string_view nimi);  // 180 + 22.5 * index, or none
std::string kieliosa(std::string_view teksti, int kieli);   // bilingual " / " rule
