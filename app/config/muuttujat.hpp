// config/muuttujat: the edition record and the behaviour that fills it.
//
// One code base serves four editions; which one runs is the tag of the map root
// "Vaarorinne" in the scene, read once at scene start. The record is a set of class-level
// fields that every other behaviour reads directly; `muuttujat_start` tells them it is
// complete. Strings the edition leaves unset stay without text (nullopt), as readers and the
// inspector distinguish "no text" from an empty one.
#pragma once

#include <optional>
#include <string>

#include "app/config/geo.hpp"
#include "engine/scene/behaviour.hpp"

namespace engine {
class Object;
class Scene;
}  // namespace engine

using Teksti = std::optional<std::string>;

class Muuttujat : public engine::Behaviour {
 public:
  const char* typeName() const override { return "Muuttujat"; }
  void start() override;

  // Identity and hand-over.
  static inline Teksti asiakas;   // "Vaaro", "Kupura", "Selko", "Geopark"; exact comparison
  static inline Teksti NytMalli;  // the terrain model shown now
  static inline bool muuttujat_start = false;
  static inline engine::Object* rinnoramuuttuja = nullptr;  // "Vaarorinne"

  // Geometry.
  static inline float center_N = 0, center_E = 0, center_n = 0, center_e = 0;
  static inline float ero_N = 0, ero_E = 0, ero_n = 0, ero_e = 0;
  static inline float metriUkoordPE = 0, metriUkoordIL = 0, metriUkoordPysty = 0;
  static inline float vasala_N = 0, vasala_E = 0, vasyla_N = 0, oikala_E = 0, kesala_N = 0, kesvas_E = 0;
  static inline float huipun_korkeus = 0, alin_korkeus = 0;

  // Coordinate correction.
  static inline float NE_avainluku = 0;
  static inline float N_muutosapuluku1 = 0, E_muutosapuluku1 = 0;
  static inline float N_muutosapuluku2 = 0, E_muutosapuluku2 = 0;
  static inline float N_muutosapuluku3 = 0, E_muutosapuluku3 = 0;
  static inline float projektiopoikkeus = 0;
  static inline float E_raja = 0, E_poikkeama = 0;

  // View.
  static inline float rinteenkompassilukema = 0, rinteenkallistuslukema = 0;
  static inline float zoomraja = 0, lisakoko = 0, keskipistekerroin = 0;

  // Positions: "first,second" texts.
  static inline Teksti wantedkoord, viimwantedkoord, halkepsikoord, viimkepsikoord;

  // Texts.
  static inline Teksti kielivalinta1, kielivalinta2, yksityisyys1, yksityisyys2, logoURL;

  // Server: paths resolved by the web client against the configured server host.
  static inline Teksti urlaika, url, url1, url2, url3, url4, url5;
  static inline Teksti hissietsi1, hissietsi2, hissietsi3, hissietsi4, hissietsi5, hissietsi6;
  static inline Teksti etsihissitunniste1, etsihissitunniste2, etsihissitunniste3, etsihissitunniste4,
      etsihissitunniste5, etsihissitunniste6;
  static inline float palvelinmuuttujatlukuaika = 0;  // seconds
  static inline float geoparkhotspotaika = 0;         // seconds

  // Puts every class-level field back to its class-initialisation value.
  static void reset();

  // Reads the edition key from the map root's tag: sets asiakas and NytMalli, and the
  // re-reading periods whatever the tag.
  static void selectEdition(const std::string& tag);
  // Runs the block of the edition named by asiakas (at most one). yRoot and yCam are the
  // vertical-axis angles of the map root and the main camera as placed in the scene.
  // Returns false when no edition matched.
  static bool fillEditionBlock(engine::Object* root, float yRoot, float yCam);

  // The record's current values as the conversion reads them.
  static GeoRecord geoRecord();
};
