// status/hotspotit: the status manager on "Tekstinesittely".
//
// Keeps the markers of lifts, slopes, restaurants, weather meters, webcams and geopark
// hotspots up to date: a per-frame trigger and watchdog start the update cycle, which reads
// the server clock, the geopark's retuning file and six texts, hands them to the record
// reader, and places each marker on the terrain and drapes the lift lines over it. What the
// cycle writes into a marker lives on the marker's own behaviour (its MerkinKentat), reached
// by number through merkki(n); the marker object itself gets its sprite and position.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/status/status_records.hpp"
#include "app/ui/marker/merkin_kentat.hpp"
#include "engine/core/tasks.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/behaviour.hpp"

namespace engine {
class Collider;
class Object;
class Scene;
}  // namespace engine

class Hotspotit : public engine::Behaviour {
 public:
  const char* typeName() const override { return "Hotspotit"; }
  void update() override;

  void hStart();
  engine::Task paivitaHotspotit();
  // The next frame starts a cycle (language change, markers back on, overview model).
  static void hotspotkielivaihto();
  bool maaritaHotspotPaikka(int indeksi);
  void asetahissiviiva(int hissiviivavuorossa);
  void poistaHotspotitHissiviivatNakyvista();

  // The six texts of a run, processed in one go; a slot whose download failed keeps its
  // last good text. Public for the benchmark and tests.
  static constexpr std::array<bool, 6> kKaikkiLadattu{true, true, true, true, true, true};
  void kasitteleTekstit(const std::array<std::string, 6>& lataukset,
                        const std::array<bool, 6>& onnistui = kKaikkiLadattu);

  // Cycle state, one copy for the application.
  static inline bool lukukesken = false;
  static inline float hotspotPaivAika = 0;
  static inline bool vainKategoriaListat = false;
  static inline bool paikkatiedotluettu = false;
  // Offline copies and lists.
  static inline std::string hotspotitKategoriaMuistilista;
  static inline bool geoparkhotspotitKertaalleenLuettu = false;
  static inline bool sovellusOnline = false;
  static inline std::string GeoparkLuontoLista, GeoparkKulttuuriLista, GeoparkPalvelutLista, GeoparkInfoLista;
  // Markers.
  static inline int hotspotmaara = 0;
  static inline bool hissiviivatasetettu = false;
  static inline float tuulinuoliZetaisyys = 0;
  static inline bool tuulikallistustauko = false;
  // The record fields of marker "spritekoe" + n. A number without a marker gets a spare
  // record that forgets what is written into it.
  static MerkinKentat& merkki(int n);
  // Marker n's record fields back to those of a marker no record has filled; what the
  // popup keeps of the marker's own display state stays.
  static void tyhjennaMerkki(int n);
  // The last good download of slots 2 to 6 (slot 1's is hotspotitKategoriaMuistilista).
  static inline std::array<std::string, 6> slotinViimeisinTeksti;
  // Starts the place-table loader of the geopark (set by the loader's owner).
  static inline std::function<void(Hotspotit&)> kaynnistaPaikkatiedot;
  static void reset();
  // The terrain colliders of the vertical probes: the overview model's in the geopark, the
  // map root's own in "Kupura" and "Selko", else those below the model shown now.
  static std::vector<engine::Collider*> isomalliColliderit(const engine::Scene& scene);

  // Per instance.
  bool aloitettu = false;
  float muuttujattiedostonlukuaika = 0;
  std::string apurinnepvm;
  std::string rinneaika = "1100";
  int rinneaikanum = -1;
  engine::Object* rinnemalli = nullptr;
  engine::Object* quadt = nullptr;
  float center_N = 0, center_E = 0, center_n = 0, center_e = 0, ero_N = 0, ero_E = 0, ero_n = 0, ero_e = 0;
  float kerroin_n = 0, kerroin_e = 0;
  std::string haluttuGPS, hissialkuGPS, hissiloppuGPS, haluttuGPS1, apueka, aputoka;
  int haluttuHotspot = 0;  // marker number being placed
  float N = 0, E = 0, n = 0, e = 0, N_muutos = 0, E_muutos = 0, projektiokerroin = 0;
  bool raycastosuma = false;
  engine::Vec3 hissialkukoord, hissiloppukoord;
  std::vector<engine::Collider*> IsomalliColliderjoukko;
  int tuulimittarimaara = 0;

 private:
  bool sovellaTietue(const MerkkiTietue& m);
  // Hides, and empties, the markers from the first one this processing left unfilled up to
  // the last one an earlier processing filled, and the lift lines no kept lift owns.
  void piilotaTayttamattomat(const Kasittelytulos& r, int aiempiMaara);
  bool osuma(const std::vector<engine::Collider*>& cs, engine::Vec3 origin, engine::Vec3 dir, float maxDist,
             engine::Vec3& hit) const;
  engine::Object* merkkiObjekti(int n) const;

  // Found once at start: the scene's markers, lines and colliders do not change.
  std::vector<engine::Object*> merkkiObjektit_, viivaObjektit_;  // index n - 1
  std::vector<engine::Collider*> maastoColliderit_, rinneColliderit_;
  std::array<std::vector<engine::Collider*>, 3> osaAlueColliderit_;
  std::map<int, engine::Quat> nuoliAlku_;
  // The lift ends each line was last draped between ("" when hidden), index n - 1.
  std::vector<std::pair<std::string, std::string>> viivanPaat_;
};
