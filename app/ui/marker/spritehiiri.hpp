// ui/marker/spritehiiri: the behaviour of every marker object "spritekoe" + n.
//
// It carries the record the status cycle wrote (MerkinKentat), keeps the marker on its
// terrain point facing the camera at a steady screen size, animates open places, shows or
// hides it by the menus, opens and closes its popup for a tap or the crosshair, downloads a
// webcam's image, and draws the popup in its GUI pass. Class-level fields are shared by all
// markers (which popup is open, its times, the shared boxes' rectangles); reset() puts them
// back when a scene is created.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/marker/merkin_kentat.hpp"
#include "engine/core/tasks.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/behaviour.hpp"

class Testi;

namespace engine {
class Collider;
class Camera;
class Object;
class SphereCollider;
class SpriteRenderer;
struct Download;
}  // namespace engine

class Spritehiiri : public engine::Behaviour, public MerkinKentat {
 public:
  Spritehiiri() = default;
  ~Spritehiiri() override;
  const char* typeName() const override { return "Spritehiiri"; }
  void awake() override;
  void update() override;
  void onGui() override;

  void sStart();
  void spritekoeOnMouseDown();
  void hiusristikkoOnMouseDown();
  void hiusristikkoOnMouseUp();
  engine::Task uusiOnMouseUp();
  engine::Task lataapienoiskuva();
  // Drops the webcam picture (a new opening replaces it, its popup's closing ends it), so that
  // neither the resources nor a renderer keep the pictures of earlier openings.
  void vapautaKamerakuva();
  // Drops the map-local point (tiekoordx, tiekoordz) onto the terrain into tiekoordAB.
  void tieapu();

  // Closes whichever marker popup is open (a menu press does this): its text, the name of
  // the open marker and a pending second tap.
  static void suljeAvoin();
  // Empties only the open marker's text (its name stays, as the display time's end leaves it).
  static void tyhjennaAvoimenTeksti();
  // The marker behaviour of "spritekoe" + n, or null.
  static Spritehiiri* merkki(int n);
  // The marker whose popup is open, or null.
  static Spritehiiri* avoin();

  // Set up from the scene.
  engine::GuiStyle style1, mt_styleT;
  std::string boxtausta = "boxtausta", tienimitausta = "tienimitausta", mt_blur = "mt_blur";
  std::string tekstijakuvatHS, tekstijakuvatHS1, mt_tekstijakuvat;  // content of the last boxes drawn

  // Display state.
  bool spritehiiri_start = false;
  engine::Object* rinnemalli = nullptr;
  engine::Object* kamera_apu = nullptr;
  float kameraetaisyysalussa = 1750.8f;
  float nayttotiheyskerroin = 0;  // the scene's value until the start step
  float nayttoresoluutiokerroin = 2;
  std::string hpinfoteksti;  // the popup's text while it is open
  bool hiusristikkokutsuuOnMouse = false;
  bool hstekstibannerina = false;
  float apuhotspottekstinesiintuloaika = 0;
  float tiekoordx = 0, tiekoordz = 0;
  engine::Vec3 tiekoordAB;
  std::vector<engine::Collider*> IsomalliColliderjoukko;

  // Shared by all markers.
  static inline std::string hotspotJolleTekstiEsilla;
  static inline float hotspottekstinesiintuloaika = 0;
  static inline float napsautettuhotspotaika = 0;
  static inline float apuhptekstiaika = 0;
  static inline bool kohdeajohotspot = false;
  static inline bool tapattyaktiivihotspot = false;
  static inline int hpnayttokytkin = -1;
  static inline std::string lahinhp;
  static inline float lahinhpetaisyys = 10000;
  static inline float hpetaisyysrajaNyt = 500, hpminetaisyysraja = 500;
  static inline float applekokokerroin = 1;
  static inline engine::Quat nuolirotaatioAlussa, tuulilukemarotaatioAlussa;
  static inline std::shared_ptr<engine::Download> kamerakuvawww;
  static inline std::string kuvaboxtausta1;  // texture name of the downloaded webcam image
  static inline bool kamerakuvaasetettu = false;
  // Rectangles of the last boxes drawn (GUI pixels).
  static inline engine::GuiRect hpinfoboxHS, hpinfoboxHS1, paikkaruksiRect;
  static inline std::string kuvaboxtausta;  // the picture of the current box
  static inline bool naytetaanNimi = false;
  static inline float wwwavausaika = -10;

  static void reset();

 private:
  friend struct MerkkiAskel;
  friend struct MerkkiPopup;
  float nyt() const;
  void paikalleen();  // onto its terrain point, lifted by the camera distance
  void tuulinuolenPidike();
  void sulkuAlku();  // the first step of uusiOnMouseUp: display time and the closing queued
  // GUI pass pieces, in their order.
  void tuulinuoliGui();
  void lampotilaGui(float S);
  bool laatikkoteksti();  // false: nothing to show
  bool jaettuLaatikko() const;  // the first marker has a shared box to show
  void rakennaTeksti(bool geopark, bool lista, bool otsikko);
  void piirraLaatikko(float S);
  void napautus();
  void sidoTuulinuoli();

  // What paikalleen() last placed the marker from, compared exactly: from the same poses and
  // point it would find the same place, so at rest it has nothing to do.
  struct Paikkaperuste {
    const engine::Object *kameraOlio = nullptr, *malliOlio = nullptr;
    uint64_t merkki = 0, kamera = 0, malli = 0;  // pose versions
    engine::Vec3 piste;
    int laji = -1;
    bool geopark = false;
    float etaisyysalussa = 0;
    bool sama(const Paikkaperuste& o) const {
      return kameraOlio == o.kameraOlio && malliOlio == o.malliOlio && merkki == o.merkki && kamera == o.kamera &&
             malli == o.malli && piste.x == o.piste.x && piste.y == o.piste.y && piste.z == o.piste.z &&
             laji == o.laji && geopark == o.geopark && etaisyysalussa == o.etaisyysalussa;
    }
  };
  Paikkaperuste paikkaperuste_;
  int numero_ = 0;  // n of "spritekoe" + n
  bool refresh_ = false;
  Testi* testi_ = nullptr;
  engine::Camera* kamera_ = nullptr;
  engine::Object* quadt_ = nullptr;  // the probe quad of tieapu
  engine::SpriteRenderer* sprite_ = nullptr;
  engine::SphereCollider* pallo_ = nullptr;
  // The collider as the scene made it, at the unpulsed size.
  float palloSade_ = 0;
  engine::Vec3 palloKeski_;
  // The wind arrow's objects, found again only when the arrow changes.
  engine::Object* sidottuNuoli_ = nullptr;
  engine::Object *tuuliPidike_ = nullptr, *tuuliTeksti_ = nullptr, *quadA_ = nullptr, *quadB_ = nullptr;
  // Closing times queued by the crosshair's leaving, taken in turn by one uusiOnMouseUp.
  std::array<float, 256> sulkuJono_{};
  size_t sulkuAlkuun_ = 0, sulkuMaara_ = 0;
  bool sulkijaKay_ = false;
  // The popup's text, rebuilt only when what it is made of changes (a popup held open by
  // the crosshair is drawn every frame and must not allocate).
  struct Tekstilahde {
    std::string info, selite, tie, haku, ilmoitus;
    int tila = -1, kieli = 0, kielivalinta = 0, avuste = 0, ind = 0, montako = 0;
    bool online = false, otsikko = false, banneri = false, jaettu = false;
    float raja = 0;
  };
  Tekstilahde lahde_;
  std::string teksti_;             // Q as drawn
  std::string pienoiskuva_;        // the thumbnail's texture name
  std::string pienoiskuvaLahde_;   // kuvatiedostonimi it was made from
  std::string lampoLahde_;         // lampotila the label was made from
  std::string lampoMitattu_;       // and measured for, at lampoFontti_, giving lampoKoko_
  int lampoFontti_ = 0;
  engine::Vec2 lampoKoko_;
  int tila_ = 0;                   // 0 a hotspot, 1 road name, 2 place-search banner
  bool vainJaettu_ = false;        // the sprite is hidden: only the shared boxes are drawn
  engine::Vec2 sisalto_;           // content size of the box
  engine::GuiStyle laatikkoTyyli_, ruksiTyyli_;
};
