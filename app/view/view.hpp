// view/view: the map view's steps of the main controller: the frame step with its ordered
// sub-steps, the GUI pass pieces of the view, and the guarded-change helpers they share.
//
// Every function works on the controller passed in; they hold no state of their own.
#pragma once

#include <string_view>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

class Testi;

namespace engine {
class Object;
class Camera;
struct Ray;
struct RaycastHit;
}  // namespace engine

namespace view {

// Once per frame, from Testi::update().
void frameStep(Testi& t);

// Slope hit test: 0 before a drag (moves the model root to its target), 1 after a tilt or
// zoom step, 2 before a heading turn. True when the camera's path crosses the terrain.
bool tarkistaRinneosuma(Testi& t, int kyseessapyoritys);

// Pose snapshot of the frame and the view-angle check that takes it back.
void MuistaSijRot(Testi& t);
void tarvPalauta(Testi& t);

// Guarded change: save the pose (and put the probe at the camera), restore it.
void tallennaAsento(Testi& t);
void palautaAsento(Testi& t);
// All four corner quads above the camera's horizontal plane.
bool kulmatKameranYlla(const Testi& t);
// The ground guard: true (and the saved positions back) when the model was lifted over the camera.
bool pohjaesto(Testi& t, bool myosIsanta);

// Guarded heading turn toward a target reading, the short way through north: saves the pose,
// turns the pivot by (target - reading) * dt * factor unless the slope test objects, then takes the
// frame's snapshot. The compass follow and the two-finger turn glide both use it.
void kaannaSuuntaaKohti(Testi& t, float kohde, float aika, float kerroin = 1);

// Re-parenting move of the pivot that keeps the model's world pose.
void siirraIsantaa(Testi& t, engine::Vec3 paikka, engine::Quat kierto);

// Terrain ray of the view: the geopark sub-area first (below `NytMalli` + suffix), then the
// whole-model colliders; at most maxDistance away.
bool maastoSade(const Testi& t, const engine::Ray& ray, engine::RaycastHit& hit, const char* osamalliJatke,
                float maxDistance);

// What the zoom-in limit's ray met: its distance from the camera and the limit that applies
// to it (distance < 0: nothing was hit).
struct ZoomOsuma {
  float etaisyys = -1;
  float raja = 0;
};

// Zoom-in limit: false (and saasuurentaa cleared) when the terrain under the screen centre is
// nearer than the limit. muuRaja: other editions; kokoRaja: the geopark whole model.
// True when the camera stands farther from the model root than zooming out may take it.
bool yliUlosRajan(const Testi& t);

bool saaSuurentaa(Testi& t, float muuRaja, float kokoRaja, ZoomOsuma* osuma = nullptr);

engine::Camera& kamera(const Testi& t);
float nyt(const Testi& t);
float dt(const Testi& t);
// Screen width and height in pixels.
int leveys(const Testi& t);
int korkeus(const Testi& t);
// The camera's right direction in the pivot's own coordinates.
engine::Vec3 kallistusAkseli(const Testi& t);
// The world point at a screen point and a depth along the view axis.
engine::Vec3 maailmaan(const Testi& t, engine::Vec2 ruutu, float syvyys);
// The edition key compared exactly.
bool onPainos(const char* avain);
bool geoparkOsamalli();
// The part of the shown sub-area model named by its name and `jatke` ("Meshjoukko"), or null
// when the whole model is shown. The name is built in a kept buffer: casts look it up every frame.
engine::Object* osamallinOsa(const Testi& t, std::string_view jatke);

// Sub-steps of the frame step, in the order they run.
void kuutioPaikalleen(Testi& t);
void liikkeenTunnistin(Testi& t);
void introLento(Testi& t);
bool painallusReititys(Testi& t);  // true: the frame ends here
void kaksiSormiLiuku(Testi& t);
void kompassiSeuranta(Testi& t);
void viivastettyPalautus(Testi& t);
void keskitaIsanta(Testi& t);
void eleenSyotteet(Testi& t);
void rullaZoomLiuku(Testi& t);
bool kohdistusLentoAskel(Testi& t);  // true: a flight runs and the frame ends
void eleAnalyysi(Testi& t);
void raahausJaPinch(Testi& t);
void kiertoJaKallistus(Testi& t);
void hiiriRaahaus(Testi& t);
void nakymaKulmaTarkistus(Testi& t);

// GUI pass pieces.
void rullaJaNappainZoom(Testi& t);
void nuolinappaimet(Testi& t);
void kotiPyynto(Testi& t);
// The place names shown on the terrain go (the shown model changed).
void naytetytNimetPois(Testi& t);
void laitteenKompassi(Testi& t);
void kohdistusPainallus(Testi& t);
void lennonAloitus(Testi& t);

}  // namespace view

namespace view {
struct Sormet;
// The frame's two-finger rotate flag: a turn or a tilt of the pair.
bool kaksiSormiKiertoFrame(const Testi& t);
// Updates the target heading of the two-finger turn from this frame's finger movement.
void kaksiSormiKohde(Testi& t, const Sormet& s);
}  // namespace view
