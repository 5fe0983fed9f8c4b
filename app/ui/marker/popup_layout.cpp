/*
 * Computes positions, sizes and font sizes for the popup from plain numbers, without touching the
 * scene or any stored state. Fixed measures are mostly divided by d, so they follow the screen's
 * density, while content sizes arrive already measured. The box functions are used first, and the
 * close mark is then placed from the finished box.
 */
#include "app/ui/marker/popup_layout.hpp"

#include <algorithm>
#include <cmath>

#include "app/ui/marker/marker_feel.hpp"

namespace popup {

namespace feel = merkki::feel;

engine::Vec2 kuplanPaikka(engine::Vec2 ruutu, float H, engine::Vec2 sisalto, float d) {
  // Flips y and centres the box on the marker: with H 800, ruutu.y 500 and a box 100 high, y is
  // 300 - 50 = 250.
  float y = H - ruutu.y - (sisalto.y + feel::kLaatikonReunus / d) / 2;
  if (y < 0) y = feel::kKuplanYlaraja / d;
  float x = ruutu.x - (sisalto.x + feel::kKuplanVali / d);
  if (x < 0) x = ruutu.x + feel::kKuplanVali / d;
  return {std::trunc(x), std::trunc(y)};
}

engine::GuiRect bannerinPaikka(float sx, float sy, float S, float W, float sisaltoKorkeus, float d) {
  return {sx, sy - S + feel::kBannerinYla / d, W, feel::kBannerinKorkeus * sisaltoKorkeus};
}

engine::GuiRect pienoiskuvanPaikka(engine::Vec2 kuva, const engine::GuiRect& kategoriat, const engine::GuiRect& logo,
                                   const engine::GuiRect& asetukset, float sx, float sy, float S, float d) {
  const float pisin = std::max(kuva.x, kuva.y);
  // The picture's width relative to its longer side scales the result: a 100 x 200 picture gets
  // half the width of a 200 x 100 one.
  const float w = pisin > 0 ? kuva.x * ((kategoriat.x + kategoriat.width + feel::kLaatikonReunus / d) / pisin) *
                                  feel::kPienoisLeveys
                            : 0;
  const float ala = std::max(logo.y + logo.height + feel::kPienoisLogonAla / d,
                             asetukset.y + asetukset.height + feel::kPienoisAsetustenAla / d);
  return {sx + std::trunc(feel::kPienoisVasen / d), sy - S + std::trunc(ala), w, w * feel::kPienoisSuhde};
}

engine::Vec2 kamerakuvanKoko(engine::Vec2 kuva, float d) {
  const float pisin = std::max(kuva.x, kuva.y);
  // Without this check an empty picture would divide by zero below.
  if (pisin <= 0) return {0, 0};
  const float k = feel::kKameraKuvaSivu / d / pisin;
  return {kuva.x * k, kuva.y * k + feel::kKameraKuvaAla};
}

engine::GuiRect ruksinPaikka(const engine::GuiRect& b, float d) {
  return {b.x + b.width - feel::kRuksiLeveys / d, b.y - feel::kRuksiYla / d, feel::kRuksiLeveys / d, b.height};
}

int lampotilanFontti(float r, float d) {
  return static_cast<int>((feel::kLampoFontti - feel::kLampoFonttiPienennys * std::min(feel::kLampoRaja, r)) / d);
}

int fontti(float n, float d) { return static_cast<int>(n / d); }

}  // namespace popup
