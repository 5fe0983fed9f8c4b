// controller/testi_fields: the main controller's instance fields, one group per subsystem.
//
// Values here are the construction defaults; the start-up sets the rest. Later subsystems
// add their fields to their own group so that no single header collects everything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/profile.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace engine {
class Object;
class Collider;
}  // namespace engine

// Scene objects bound at start, and what the scene itself provides.
struct TestiKohteet {
  std::string _vihbl, _kelbl, _orabl, _sinbl;      // status sprites given by the scene
  std::vector<engine::Object*> buttonit = std::vector<engine::Object*>(60, nullptr);
  std::vector<std::string> buttonit_hotspot;  // marker number behind each list button
  engine::Object* rinnoramuuttuja = nullptr;  // map root "Vaarorinne"
  engine::Object* skimaster = nullptr;        // pivot "rinnora_isanta"
  engine::Object* MyCamera = nullptr;
  engine::Object* teksties = nullptr;  // "Tekstinesittely"
  engine::Object *quadykk = nullptr, *quadkakk = nullptr, *quadkolm = nullptr, *quadnelo = nullptr;
  engine::Object *alinquad = nullptr, *ylinquad = nullptr, *sivuquad1 = nullptr, *sivuquad2 = nullptr;
  engine::Object* quadt = nullptr;  // probe for vertical ray casts
  std::vector<engine::Collider*> IsomalliColliderjoukko;
};

// View, gestures, pose and intro flight.
struct TestiNakyma {
  float pyor2kerroin = 8;
  float pyor2sormeaSuunta = -1;
  float ylasuunta = 1, ylasuunta1 = 1, suuntaapu = 1, apualin = 1;
  float apusijaintiy = -1;
  engine::Vec2 prevDist, curDist;
  bool pinchOrOrientation = true;
  float sormenXalkupaikka = -1;
  std::string parilliset = "02468";
  bool saasuurentaa = true;
  float saasuurentaaAika = -10;
  bool etsikeskikohta = true, etsikeskikohtapakko = true;
  engine::Vec3 etsikeskikohtaHotspot;
  std::string olise = "false";
  float alkupyoraytysmaara = 0;  // start turn, degrees
  bool kosketusnaytto = false;
  bool raahausOnOff = false, todellinenraahausOnOff = false;
  float alkuprosentti = 0, tokaprosentti = 0;
  float raahauskerroinoriginal = 0, hidastusajanpituus = 0;
  engine::Orientation nayttosuunta = engine::Orientation::Portrait;
  float raahausvaimennuskerroin = 0, alustakerroinPyoritys = 0;
  engine::Vec3 alkurinnesijainti, alkukamerasijainti;
  engine::Quat alkurinnerotaatio, alkukamerarotaatio;
  float kameraetaisyysalussa = 1750.8f;  // the scene may give its own; read once at start
  float hiusristikkoetaisyysapu = 0;
};

// Measurement lines and metre scales.
struct TestiMittaus {
  int viivamaara = 0;
  float mittaviivaleveys = 0;
  float metriUkoordPE = 0, metriUkoordIL = 0, metriUkoordPysty = 0;
  engine::Object* mittausviiva1 = nullptr;
  bool mittauspaivityslennosta = false, mallinakyvyysmuutos = false;
};

// Place names, search and roads.
struct TestiPaikat {
  int naytNimetMaara = 0;
  std::vector<std::string> naytNimet;
  std::vector<float> naytNimetAika;
  std::vector<engine::Vec3> naytNimetPaikka;
  std::vector<std::string> naytNimetTyyppi;
  float nimivahvistusaika = 0, nimihaivennysaika = 0, nimialkualpha = 0, nimiloppualpha = 0;
  std::string koordkopio;
  int hakuehto = 2;
  engine::Vec3 nimipaikka{-100000, -100000, -100000};
  int viivaNaytettavantienNro = -1, apuvertexmaara = -1;
  float tieviivaleveys = 0;
  engine::Object* tieviiva = nullptr;
  float isommatPaikatRajaEtaisyys = 0, paikatpoisEtaisyys = 0;
};

// Own location and the geographic conversion.
struct TestiSijainti {
  float ero_N = 0, ero_E = 0, ero_n = 0, ero_e = 0;
  float kerroin_n = 0, kerroin_e = 0;
  std::optional<std::string> wantedkoord, halkepsikoord, viimwantedkoord, viimkepsikoord;
  std::string halkepsikoordkaveri, viimkepsikoordkaveri;
  std::string GPSsijainti;
  bool paikannusVaistuuri = true;
  bool mallivaihtunut = false;
  engine::Object *pallo = nullptr, *apupallo = nullptr;
  engine::Object *pallokaveri = nullptr, *apupallokaveri = nullptr;
  engine::Quat pallokulmat;
};

// On-screen interface.
struct TestiKayttoliittyma {
  float logopainallusAika = -10, rinnora3DpainallusAika = -10;
  float Selkologolisays = 0;
  float ylosalasnappain = 0;  // arrow-key tilt step in degrees (±1.5)
  float asetusvierityslimitti = 0;
  bool extrapainikkeetnakyvissa = false;
  float keltaviiveaika = 0;
};
