// view/feel: the numbers that decide how the map feels under the fingers.
//
// Times are seconds, distances world units, screen distances pixels (before the density
// factor), angles degrees. Changing one changes the feel everywhere it is used.
#pragma once

namespace view::feel {

// Re-centring and the pivot marker.
inline constexpr float kLiikeLepoIkkuna = 0.1f;        // s: a stop this recent triggers a re-centre
inline constexpr float kKeskikohtaNakyvissa = 1.0f;    // s: pivot marker shown after a re-centre
inline constexpr float kKuutioTaakse = 200.0f;         // marker drawn this far toward the camera
inline constexpr float kKuutioParkki = 100000.0f;      // hidden marker's parking coordinate
inline constexpr float kKuutioPikselit = 1228800.0f;   // screen area unit of the marker size
inline constexpr float kSadeMaksimi = 90000.0f;        // longest terrain ray
inline constexpr float kLiikeraja = 0.1f;              // movement detector threshold

// Bottom strip where presses never reach the map.
inline constexpr float kAlaPalkkiPuolileveys = 210.0f;
inline constexpr float kAlaPalkkiKorkeus = 123.0f;

// Two-finger classification.
inline constexpr float kSormiMinNopeus = 3.0f;       // px/frame for the drag test
inline constexpr float kKallistusKulma = 20.0f;      // bearing window of a tilt frame
inline constexpr float kKallistusKulmaTiukka = 15.0f;  // bearing window of a handled tilt
inline constexpr int kKallistusPaatosFramet = 4;     // counted frames before the decision
inline constexpr int kKallistusLukitusFramet = 2;    // clean frames that lock tilt mode
inline constexpr float kPyor2Puskuri = -130.0f;      // buffered turn, degrees per screen width
inline constexpr float kPyor2Kulma = 180.0f;         // turn, degrees per screen width
inline constexpr float kPyor2Liuku = 0.25f;          // s: two-finger turn glide

// Glides.
inline constexpr float kRaahausLiuku = 0.5f;        // s, quadratic decay
inline constexpr float kRaahausLiukuMaxPx = 50.0f;  // per-frame cap of the glide delta
inline constexpr float kRaahausLiukuMaxSiirto = 1000.0f;  // skip glide steps farther than this
inline constexpr float kPinchLiuku = 0.35f;         // s, linear decay
inline constexpr float kRullaLiuku = 0.35f;         // s, wheel and key zoom
inline constexpr float kHiiriraahausTauko = 0.35f;  // s: re-centring waits after a mouse drag
inline constexpr float kPyoritysLiuku = 0.4f;       // s, rotation glide
inline constexpr float kPyoritysLiukuKerroin = 0.8f;
inline constexpr float kKotiHiiriTauko = 1.0f;      // s: mouse drags ignored after Reset

// Zoom.
inline constexpr float kZoomKerroinMin = 0.2f, kZoomKerroinMax = 2.0f;
inline constexpr float kZoomRajaOsamalli = 200.0f;  // geopark sub-area
inline constexpr float kZoomRajaKokomalli = 800.0f;  // geopark whole model; wheel step
inline constexpr float kZoomRajaLiuku = 1400.0f;     // wheel glide
inline constexpr float kRullaAskel = 10.0f;
inline constexpr float kRullaLovi = 30.0f;
inline constexpr float kRullaAkseliMax = 10.0f;  // wheel axis units in a frame (100 notches); more is ignored
// Wheel and key zoom-out stop at this multiple of the start view's camera-to-model distance:
// the whole model then still fills about a third of the start view's width.
inline constexpr float kZoomUlosKerroin = 3.0f;

// Rotation and tilt.
inline constexpr float kKallistusKynnysPx = 3.0f;  // one finger tilts after this much travel
inline constexpr float kNopeusAsteet = 5.0f;       // degrees per rate unit and second / 3
inline constexpr float kNuoliKaanto = 5.0f;        // arrow keys, degrees per press
inline constexpr float kNuoliKallistus = 1.5f;
inline constexpr float kHiiriAkseli = 20.0f;
inline constexpr float kHiiriVaaka = -1000.0f;
inline constexpr float kYksiSormiKallistus = 0.2f;

// View-angle check: the far edge must rise this much above the near corner.
inline constexpr float kNakymaKulmaRaja = 100.0f;

// Intro flight.
inline constexpr float kIntroOdotus = 2.0f, kIntroLento = 3.0f;

// Compass.
inline constexpr float kKompassiTauko = 0.2f;  // s after a flight before the compass follows
inline constexpr float kLentoKallistusMax = 45.0f;
inline constexpr float kKallistusNopeus = 2.0f;  // tilt approach rate, 1/s
inline constexpr float kPystyKallistus = 90.0f;  // degrees at |acceleration y| = 1

// Focus flight.
inline constexpr float kLentoKello = 5.0f;   // flight clock end (grows 2 per second)
inline constexpr float kLentoPallo = 1500.0f;  // keep the seen distance when nearer than this
inline constexpr float kLentoPalloOletus = 1000.0f;
inline constexpr float kLentoOsamalli = 1500.0f;
inline constexpr float kLentoKohde = 800.0f;
inline constexpr float kLentoPerilla = 20.0f;  // a found-place flight repeats until this close
inline constexpr float kLentoListaSulku = 0.5f;

// Slope hit test.
inline constexpr float kRinneLisa = 100.0f;     // terrain this far past the path already counts
inline constexpr float kRinneTyonto = 60.0f;    // push back by 1/60 of the way to the hit
inline constexpr float kRinneKallistus = 1000.0f;  // degrees of tilt per this much way
inline constexpr float kRinneKeskipiste = 1000.0f;  // pivot distance in front of the camera

}  // namespace view::feel
