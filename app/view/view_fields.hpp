// view/view_fields: the main controller's fields for the map view: modes, timers, button
// rectangles, gesture state, the pose snapshot, compass, flights and slope-test work values.
//
// Instance fields carry their construction defaults; class-level fields are static inline
// and return to these values through reset() whenever a scene is created.
#pragma once

#include <string>

#include "engine/gui/gui_types.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/found_object.hpp"

namespace engine {
class Object;
}

// The crosshair ray of the frame, kept for the marker and name lookups.
struct KeskipisteOsuma {
  bool osui = false;
  engine::Vec3 point;
  float distance = 0;
  engine::Object* object = nullptr;
};

struct TestiViewFields {
  // The centre marker cube, placed every frame.
  engine::FoundObject kuutio{"kuutio"};
  // Modes.
  bool monimittaus = false;
  bool paikannusOnOff = false;
  bool paikannusajoOnOff = false;
  static inline bool ohjenakyvissa = false;
  static inline int scrollteksti = 0;  // 1 a list panel, 2 the marker text panel
  int scrolltekstiMuutettuFramessa = 0;
  int painettupainike = 0;
  bool napsautettuGUIpainike = false;
  int ohjesivu = 1;

  // Frame loop and movement detector.
  static inline bool liikutettuframessa = false;
  static inline float liikutettuframessaviimeksi = -10;
  static inline float tieviivaAika = 0;
  engine::Vec3 edellRinnePos, edellCamPos;
  engine::Quat edellRinneRot;
  float apuframereferencetime = -1;  // -1: no previous frame yet
  int framelaskuri = 0;
  float etaisyyssuhde = 0;  // camera-to-pivot distance / reference distance
  float naytakeskikohtaAika = 0;
  static inline KeskipisteOsuma hitsadetys;

  // Re-centring of the pivot.
  bool etsikeskikohtaPallo = false;
  bool etsikeskikohtapakkoEinayttoa = false;
  engine::Object* buttonajohotspot = nullptr;
  int buttonajo = 0;
  engine::Vec3 skimasterpalautusapu;
  int pyorkeskipistealasoffset = 0;
  engine::Vec3 originalsadetyspistePos;
  engine::Quat originalsadetyspisteRot;
  bool pyorityskeskipisteSadetettyKerran = false;

  // Button rectangles laid out by the latest GUI pass (GUI pixels, y down).
  engine::GuiRect ohitapainikekoordinaatit, kotipainikekoordinaatit, kiertoraahauspainikekoordinaatit,
      mittapainikekoordinaatit, komppaikpainikekoordinaatit, ylakulmapainikekoordinaatit,
      ohjepainikekoordinaatit, kielipainikekoordinaatit, grafiikkapainikekoordinaatit,
      mallivalikkopainikekoordinaatit, Geoparkpainalluskoordinaatit, okpainikekoordinaatit,
      symbolipainikekoordinaatit, yksityisyyspainikekoordinaatit, ilmoituskoordinaatit,
      rinnora3Dpainalluskoordinaatit;
  static inline engine::GuiRect paikkahakupainallusruksikoordinaatit, paikkahakupainalluskoordinaatit,
      Kategoriapainalluskoordinaatit, asetuksetpainikekoordinaatit, logopainalluskoordinaatit;
  int foundpaikatMaara = -1;
  static inline int kategoriaalku = 0;
  bool juuripiilotettukategorialista = false;
  float kategorialistaesiinaika = 0;
  float asetusvieritysvaihe = 0;  // settings bar: 0 closed, the limit open, GUI units
  float kompassitilavalittuAika = 0;
  std::string tuotesivuURL = "https://maasto.example/";  // the product page, a configuration value

  // Long press.
  float halutaanpainallusajoAika = 0;
  engine::Vec3 halutaanpainallusRuutupiste;

  // Gesture anchors and per-frame factors.
  engine::Vec2 raahausXYalku, raahausXYframe;
  float apusyvyys = 0;
  engine::Vec3 apueroMalli, apueroMalli1;
  int kosketusmaara = 0;
  bool uusisormialkupiste = false, pakkouusisormialkupiste = false;
  float raahauskerroin = 0.5f, pyorityskerroin = 1, pyorityskerroin1 = 1;
  float hidastusaikaloppu = 0, kallistushidastusaikaloppu = 0;
  float aiempihiirenXsijainti = 0, aiempihiirenXsuunta = 0;
  float vaakaliike = 0;  // horizontal pointer movement of this frame
  float muistimousePositionx = 0, muistimousePositiony = 0;

  // Two-finger analysis.
  float asteluku1 = 0, asteluku2 = 0, asteluku3 = 0;
  bool pyor2sormEiRaahEiPinch = false;
  bool kaksisormikaanto = false;  // t: a two-finger turn or tilt in this frame
  bool kahdensormenkallistusFrame = false, kahdensormenkallistusPaalla = false;
  bool kahdensormenkallistuskytkin = true;
  int kahdensormenframeLaskuri = 0, kahdensormenkallistuslukitusLaskuri = 0;
  float toivrot2sormea = 0, toivrot2sormeaAika = 0;
  bool pyorloppuun = false;
  float kahdensormenpyoritysMatkapuskuri = 0;
  bool siirtymaFrame = false;
  int edellinenSormimaara = 0, tamanSormimaara = 0;  // touches in the previous and this frame  // two-to-one finger transition in this frame

  // Drag and zoom.
  float touchDelta = 0;
  float raahausvaimennusaika = 0;
  engine::Vec2 raahausvaimennusDeltaPos, raahausvaimennusviimeisinXY;
  static inline float pinchvaimennusaika = 0;
  float pinchvaimennusDelta = 0;
  float selainzoomAika = 0, selainzoomSuunta = 0;
  float rullazoomuusi = 0;
  float hiiriraahausvaimennusaika = 0;
  bool liukuKaytetty = false;  // the drag glide was applied by the sideways part

  // Rotation and tilt.
  float rotationX = 0, rotationY = 0;
  float rotvaimennusaika = 0, rotvaimennushiirix = 0, rotvaimennushiiriy = 0;
  bool onkohiirtaliikutettu = false;
  float kallistussumma = 0, pyorityssumma = 0;
  int rottrue = 0;
  float apupyorityksenmaara = 0;
  bool kaantoFrame = false;  // a heading turn was applied in this frame
  float kaantoMaara = 0;

  // Pose save of a guarded change.
  engine::Vec3 pohjaestoapu, apuskimastersijaintiennenpyoritysta;
  engine::Quat apurinnerotaatioennenpyoritysta, apuskimasterrotaatioennenpyoritysta;
  float rinnekallistusapumuisti = 0;

  // Snapshot and view-angle check.
  engine::Quat palautaKamRot, palautaRinRot;
  engine::Vec3 palautaKamSij, palautaRinSij;
  float palautakompassilukema = 0, palautakallistuslukema = 0;
  bool palautetaan = false;
  engine::Object *lahinquad1 = nullptr, *lahinquad2 = nullptr, *lahinquad3 = nullptr, *lahinquad4 = nullptr;

  // Intro flight and reset.
  static inline float alunkiertotieAika = 0;
  static inline engine::Vec3 kaukokamerapaikka;
  float sadetaViiveella = 0;
  float kotipainikeaika = -10;

  // Compass.
  bool kompassiOnOffedellinen = false;
  float kompassikalibrointiIlmoitettu = 0, eiKompassiaIlmoitettu = 0;
  float paikannusajoLoppuaika = -10;

  // Focus flight.
  int malliajo = 0;
  bool halutaanpainallusajo = false, halutaanpainallusajo1 = false;
  engine::Vec3 haluttuajokohde, hakuapupaikka;
  float pidetaanpalloetaisyys = 1000, orvantoAjoetaisyys = 0;
  float paikannusAjoDeltaAjat = 0;
  engine::Vec3 paikAjoCurrPosi, paikannusajoPalloAlkuSijainti;
  float paikannusAjoAlkuaika = 0;
  bool extrakohdistus = false;
  int keltAlapainike = 0;
  float keltAlapainikeAika = 0;
  bool kohdistusPainettu = false;  // Focus press waiting for the flight start

  // Slope hit test work values.
  engine::Vec3 apukameranentinenpaikkaLocal, apukamerannykyinenpaikkaLocal, apukameranentinenpaikkaWorld,
      apukamerannykyinenpaikkaWorld, apuLapirinteenkohta, rinneosumatarkistusalkusijainti;

  static void reset();
};
