// ui/feel: the menu's timings, in seconds, and its few free pixel sizes.
#pragma once

namespace ui::feel {

inline constexpr float kRistikkoTormaysAika = 0.2f;  // collision crosshair after a blocked zoom
inline constexpr float kLogoIlmoitus = 4.0f;          // a logo's notice stays, and takes a press
inline constexpr float kKompassiIlmoitusAlku = 0.5f;  // compass notice window after the button
inline constexpr float kKompassiIlmoitusLoppu = 5.0f;
inline constexpr float kKompassiIlmoitusKesto = 3.5f;  // once per run, from its first showing
inline constexpr float kAsetusLiuku = 400.0f;          // settings bar, GUI units per second
inline constexpr float kMalliLahella = 1500.0f;        // a sub-area this near shows without a flight
inline constexpr float kKokomalliLahella = 800.0f;     // whole model: fly back only this near
inline constexpr float kMalliSade = 90000.0f;          // longest ray of the model menu
inline constexpr float kNimilapunReuna = 1.0f;         // air each side of a label's text, n/k pixels

}  // namespace ui::feel
