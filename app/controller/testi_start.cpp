// The main controller's wake-up, start gate and start-up.
#include <string>

#include "app/config/muuttujat.hpp"
#include "app/config/number_parser.hpp"
#include "app/controller/platform_factors.hpp"
#include "app/controller/scene_helpers.hpp"
#include "app/controller/testi.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace {

// Opening view distances, world units.
constexpr float kKameraetaisyysAlussa = 1750.8f;
// Twice the opening distance: 2 x 1750.8 = 3501.6.
constexpr float kIsommatPaikatRaja = 3501.6f;
// Ten thirds of the opening distance: 1750.8 x 10 / 3 = 5836.
constexpr float kPaikatPois = 5836.0f;
// The intro flight starts this far behind the start pose.
constexpr float kIntroPerayty = 19000.0f;
constexpr float kIntroSivulle = 1000.0f;  // Kupura only, to the camera's left

// For objects the start-up cannot do without: it stops with the missing name instead of failing
// later on a null pointer. Optional objects go through scene.find or etsiJaPiilota and may be
// null.
engine::Object* mustFind(engine::Scene& scene, const std::string& name) {
  engine::Object* o = scene.find(name);
  if (!o) throw std::runtime_error("Testi start-up: scene object \"" + name + "\" is missing");
  return o;
}

}  // namespace

// The leading :: picks the free function from the number parser; without it the method would call
// itself.
float Testi::muunnaDesimaaliksi(std::string_view text) { return ::muunnaDesimaaliksi(text); }

// Copies the sprite names the scene gave this instance to the class-level fields, where other
// behaviours read them.
void Testi::awake() {
  vihbl = _vihbl;
  kelbl = _kelbl;
  orabl = _orabl;
  sinbl = _sinbl;
}

// An installed frameStep replaces the gate call here, so it has to call startGate itself or the
// start-up does not run.
void Testi::update() {
  if (frameStep) frameStep(*this);
  else startGate();
}

bool Testi::startGate() {
  if (testi_start) return true;
  if (!Muuttujat::muuttujat_start) return false;
  // Set before tStart, so a call to startGate made during the start-up returns at once instead of
  // starting it a second time.
  testi_start = true;
  tStart();
  return true;
}

// Runs behind startGate because it copies offsets, scales and the map root out of Muuttujat, which
// must be filled by then. The order inside matters: objects are bound before they are hidden or
// used, and the start pose is read before the camera is moved away.
void Testi::tStart() {
  engine::Scene& scene = *object().scene();
  engine::Engine* eng = engine();
  const bool geopark = Muuttujat::asiakas == "Geopark";
  const bool selko = Muuttujat::asiakas == "Selko";
  const bool kupura = Muuttujat::asiakas == "Kupura";

  alkupyoraytysmaara = 239;
  kosketusnaytto = true;
  raahausOnOff = todellinenraahausOnOff = true;

  pyorasteraja = "45";
  pinchpyorasteraja = "40";
  pyorpikseliraja = "20";
  pyortapahtumaraja = "2";
  tieruudutEmaara = 1086;
  tieruudutNmaara = 907;
  yetipyorityskerroin = 1;
  mittausOnOff = false;
  kategoriaAvusteAika = -6;

  tieviiva = scene.find("tieviiva");
  tiepalloA = scene.find("tiepalloA");
  tiepalloB = scene.find("tiepalloB");

  // The hiding loop below requires "mittausviiva1" up to this number, so an edition's scene must
  // hold at least that many lines: 21 for Kupura, 60 for the geopark.
  viivamaara = (selko || Muuttujat::asiakas == "Vaaro") ? 30 : (kupura ? 21 : 60);

  naytNimetMaara = 5;
  naytNimet.clear();
  naytNimetAika.clear();
  naytNimetPaikka.clear();
  naytNimetTyyppi.clear();
  nimivahvistusaika = 0.7f;
  nimihaivennysaika = 2;
  nimialkualpha = 0.2f;
  nimiloppualpha = 0.93f;
  paikkahakuloydot.clear();
  paikkahakuloydotGPS.clear();
  paikkahakuloydotmaara.clear();
  paikkahakuloydotTyyppi.clear();

  mittaviivaleveys = 7;
  tieviivaleveys = 18;

  if (geopark || selko) {
    // Grows the list to 60 if it is shorter but never shrinks it; a button absent from the scene
    // leaves null in its slot.
    buttonit.resize(std::max<size_t>(buttonit.size(), 60));
    for (int i = 0; i < 60; ++i) buttonit[static_cast<size_t>(i)] = scene.find("Button (" + std::to_string(i) + ")");
  }

  // Ray casts test only the terrain's colliders; markers and probes must stay out.
  IsomalliColliderjoukko.clear();
  if (geopark) {
    IsomalliColliderjoukko = mustFind(scene, "Isomalli_Mesh")->collidersInChildren();
  } else if (selko || kupura) {
    // Only the map root's own colliders count here, not those of its children as in the other two
    // branches.
    IsomalliColliderjoukko = mustFind(scene, "Vaarorinne")->colliders();
  } else {
    engine::logDebug("HUOM! Sisällytä IsomalliColliderjoukko-muuttujaan vain oikeat colliderit!");
    IsomalliColliderjoukko = mustFind(scene, Muuttujat::NytMalli.value_or(""))->collidersInChildren();
  }

  etsikeskikohtapakko = true;
  alkuprosentti = 5;
  tokaprosentti = 20;

  ero_N = Muuttujat::ero_N;
  ero_E = Muuttujat::ero_E;
  ero_n = Muuttujat::ero_n;
  ero_e = Muuttujat::ero_e;
  wantedkoord = Muuttujat::wantedkoord;
  halkepsikoord = Muuttujat::halkepsikoord;
  viimwantedkoord = Muuttujat::viimwantedkoord;
  viimkepsikoord = Muuttujat::viimkepsikoord;

  halkepsikoordkaveri = viimkepsikoordkaveri = "0,0";

  raahauskerroinoriginal = 1.2f;
  hidastusajanpituus = 0.3f;

  // Without an engine the default profile is used, so the factors below still get values.
  engine::DeviceProfile device = eng ? eng->device.profile : engine::DeviceProfile{};
  nayttosuunta = device.orientation;

  PlatformFactors pf = platformFactors(device.platform, device.width, device.height);
  pinchzoomausnopeus = pf.pinchzoomausnopeus;
  raahausvaimennuskerroin = pf.raahausvaimennuskerroin;
  alustakerroinPyoritys = pf.alustakerroinPyoritys;

  // Passes in the present class-level factor, which is 0 after a reset and comes back usable as a
  // divisor.
  DensityFactors df = densityFactors(nayttotiheyskerroin, pyor2kerroin, device.dpi, device.model, device.platform);
  nayttotiheyskerroin = df.nayttotiheyskerroin;
  pyor2kerroin = df.pyor2kerroin;

  // Needs the density factor computed just above: a factor of 0.5 gives 40, a factor of 1 gives
  // 20.
  if (selko) Selkologolisays = 20 / nayttotiheyskerroin;

  ylosalasnappain = 0;
  asetusvierityslimitti = geopark ? 241 : 260;

  metriUkoordPE = Muuttujat::metriUkoordPE;
  metriUkoordIL = Muuttujat::metriUkoordIL;
  metriUkoordPysty = Muuttujat::metriUkoordPysty;

  extrapainikkeetnakyvissa = false;
  extraalku = false;
  GPSsijainti.clear();

  rinnoramuuttuja = Muuttujat::rinnoramuuttuja;

  teksties = scene.find("Tekstinesittely");
  quadykk = mustFind(scene, "Quad1");
  quadkakk = mustFind(scene, "Quad2");
  quadkolm = mustFind(scene, "Quad3");
  quadnelo = mustFind(scene, "Quad4");
  // All four edge pointers start on Quad1, so none of them is null before the real edges are
  // chosen.
  alinquad = ylinquad = sivuquad1 = sivuquad2 = quadykk;
  skimaster = mustFind(scene, "rinnora_isanta");
  // piilota touches only an object's own renderers, so hiding the pivot leaves the map below it
  // drawn.
  for (engine::Object* o : {quadykk, quadkakk, quadkolm, quadnelo, skimaster}) piilota(o);

  for (int i = 1; i <= viivamaara; ++i) {
    std::string n = std::to_string(i);
    piilota(mustFind(scene, "mittausviiva" + n));
    etsiJaPiilota(scene, "mittausviivamaasto" + n);
    etsiJaPiilota(scene, "Quadtuuli" + n + "a");
    etsiJaPiilota(scene, "Quadtuuli" + n + "b");
  }
  mittausviiva1 = scene.find("mittausviiva1");

  quadt = mustFind(scene, "Quadtesti");
  piilota(quadt);
  pallo = etsiJaPiilota(scene, "sijaintipallotesti");
  apupallo = etsiJaPiilota(scene, "sijaintipallotesti_in");
  engine::Object* sijaintipallo = mustFind(scene, "sijaintipallo");
  // This object supplies only its rotation; the pointer pallo is bound to "sijaintipallotesti"
  // instead.
  pallokulmat = sijaintipallo->rotation();
  piilota(sijaintipallo);
  etsiJaPiilota(scene, "sijaintipallo_in");
  pallo = etsiJaPiilota(scene, "sijaintipallotesti");
  apupallo = etsiJaPiilota(scene, "sijaintipallotesti_in");
  pallokaveri = etsiJaPiilota(scene, "sijaintipallokaveri");
  apupallokaveri = etsiJaPiilota(scene, "sijaintipallo_inkaveri");

  engine::Camera* cam = scene.mainCamera();
  if (!cam) throw std::runtime_error("Testi start-up: the scene has no main camera");
  MyCamera = &cam->object();

  // Saves the distance the scene may have given before the next line overwrites it with the
  // constant; swapping the two would lose it.
  hiusristikkoetaisyysapu = kameraetaisyysalussa;
  kameraetaisyysalussa = kKameraetaisyysAlussa;
  isommatPaikatRajaEtaisyys = kIsommatPaikatRaja;
  paikatpoisEtaisyys = kPaikatPois;

  // Both divisors come from Muuttujat and must not be zero, or the factors become infinite or NaN.
  kerroin_n = ero_n / ero_N;
  kerroin_e = ero_e / ero_E;

  // The unturned, unpushed pose is kept here. Any move of the map or camera placed above these
  // four lines would become part of the start pose.
  alkurinnesijainti = rinnoramuuttuja->position();
  alkurinnerotaatio = rinnoramuuttuja->rotation();
  alkukamerasijainti = MyCamera->position();
  alkukamerarotaatio = MyCamera->rotation();

  // Falls back to 0, language not chosen, when there is no engine or no stored setting.
  kielivalinta = eng ? eng->settings.getInt("kieli", 0) : 0;
  kielialku = false;
  rinteenkallistuslukema = Muuttujat::rinteenkallistuslukema;
  rinteenkompassilukema = Muuttujat::rinteenkompassilukema;

  keltaviiveaika = 0.25f;

  // Comes after tieviiva and pallo are bound, since it uses both. The marker is already hidden at
  // this point, so the call does not set mallivaihtunut.
  if (geopark) GeoparkMallienNakyvyys(0);

  // Push the camera out; the intro flight brings it back to the start pose taken above.
  MyCamera->translate({0, 0, -kIntroPerayty}, engine::Space::Self);
  if (kupura) MyCamera->translate({-kIntroSivulle, 0, 0}, engine::Space::Self);
  // Turns the map, not the camera, by 239 degrees; alkurinnerotaatio still holds the rotation from
  // before this turn.
  rinnoramuuttuja->rotate(engine::Vec3::up(), alkupyoraytysmaara, engine::Space::Self);
}
