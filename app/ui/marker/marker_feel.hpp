// ui/marker/marker_feel: the numbers that decide how markers and their popups behave.
//
// Times are seconds, world distances model units, screen sizes pixels before the density
// divisor d (a size n here is drawn n / d), font sizes pixels before d.
#pragma once

namespace merkki::feel {

// Popup display times.
inline constexpr float kNapautusAika = 10;      // s: a tapped popup stays open
inline constexpr float kRistikkoAika = 1;       // s: a popup opened by the crosshair
inline constexpr float kLentoAika = 600;        // s: a popup opened at the end of a flight
inline constexpr float kPainallusSulku = 0.2f;  // s: a press closes a tapped popup this much later
inline constexpr float kSivunAvausVali = 1;     // s: a web page is not opened again sooner
inline constexpr float kKategoriaAvusteAika = 2;  // s: a category heading is shown
inline constexpr float kAvusteAlkuviive = 7;      // s after start before the first heading

// Marker step.
inline constexpr float kKameraetaisyysAlussa = 1750.8f;  // reference camera distance
inline constexpr float kHarvennusSade = 500;   // markers this near the crosshair point stay while moving
inline constexpr float kLahinAlku = 10000;     // distance of "no nearest marker yet"
inline constexpr float kLahinNollaus = 100000;  // the nearest marker search starts over
inline constexpr float kReunaVasen = -30;      // px: screen points left of / below this are off screen
inline constexpr float kReunaOikea = 20;       // px beyond the width / height
inline constexpr float kAnimKolmannes = 0.333f;  // the first frame of a blink lasts this part of a second
inline constexpr float kSykkeenKoko = 1.5f;    // the open geopark marker pulses to this size
inline constexpr float kRinneKoko = 35;        // base size of a slope marker
inline constexpr float kMerkkiKoko = 55;       // base size of any other marker
inline constexpr float kTuuliNosto = 50;       // model units the wind arrow keeps above the terrain
inline constexpr float kLuotainKorkeus = 10000;  // terrain probe start above the model plane
inline constexpr float kLuotainPituus = 20000;   // terrain probe length
inline constexpr float kPaikkaTarkkuus = 1e-3f;  // a marker moves only by more than this

// Density and screen size.
inline constexpr float kTiheysRaja = 233;       // dpi above which sizes shrink
inline constexpr float kIpadTiheys = 0.65f;
inline constexpr float kIphoneTiheys = 0.9f;
inline constexpr float kAppleKoko = 0.72727275f;  // marker size factor on Apple devices
inline constexpr long long kNayttoalue = 1228800;  // px^2 per step of the screen-size factor

// Popup layout.
inline constexpr float kLaatikonReunus = 10;    // px around the box content
inline constexpr float kKuplanVali = 35;        // px between the marker and its bubble
inline constexpr float kKuplanYlaraja = 10;     // px: the bubble's lowest top
inline constexpr float kBannerinKorkeus = 1.36f;  // banner height per text height
inline constexpr float kBannerinYla = 5;        // px below the safe area's top
inline constexpr float kBannerinSivuvara = 20;  // px narrower than the screen before it is cut
inline constexpr int kMittausFontti = 19;
inline constexpr int kLaatikkoFontti = 18;
inline constexpr int kRuksiFontti = 24;
inline constexpr float kRuksiLeveys = 20;
inline constexpr float kRuksiYla = 3;
inline constexpr float kKameraKuvaSivu = 200;   // px: the webcam image's longer side
inline constexpr float kKameraKuvaAla = 25;     // px below the webcam image
inline constexpr float kKameraKuvaReunus = 5;
inline constexpr float kPienoisLeveys = 0.7f;   // thumbnail width per category bar width
inline constexpr float kPienoisSuhde = 0.55f;   // thumbnail height per width
inline constexpr float kPienoisVasen = 20;
inline constexpr float kPienoisLogonAla = 2;
inline constexpr float kPienoisAsetustenAla = 10;

// Temperature label.
inline constexpr float kLampoRaja = 3;          // camera distance ratio below which it shows
inline constexpr float kLampoFontti = 26;
inline constexpr float kLampoFonttiPienennys = 5;  // per unit of distance ratio
inline constexpr float kLampoLiikeTauko = 1;    // s after the view last moved
inline constexpr float kLampoReunus = 10;       // px added to the text size
inline constexpr float kLampoSiirto = 5;

// Wind arrow.
inline constexpr float kTuuliKallistusRaja = 50;  // degrees of model tilt before the arrow leans
inline constexpr float kTuuliAste = 3;            // degrees of lean per unit

// Webcam image.
inline constexpr int kKameraKuvaMaksimi = 2048;  // px a side: larger images are refused

}  // namespace merkki::feel
