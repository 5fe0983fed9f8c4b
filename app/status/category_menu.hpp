// status/category_menu: the hotspot category menu of the geopark and of "Selko".
//
// A bar of two columns and four rows: the left column switches a category's markers on and
// off, the right one opens the category's places as text buttons in the shared result panel
// "3DCanvas"/"3DPanel". A tap on a place sends the camera to its marker. The frame step calls
// kanvasit() and valikkopainallus() at their places; the GUI pass calls kategoriapalkki().
#pragma once

#include <string>
#include <string_view>

#include "engine/gui/gui_types.hpp"
#include "engine/math/vec.hpp"

class Testi;

namespace kategoria {

// Pure pieces.
// Heading of category 1..4; Finnish when kielivalinta is 1. Empty for any other category.
std::string otsikko(int kategoria, int kielivalinta);
// The bit of a geopark category word in valittukategoria; 0 for an unknown word.
int kategorianBitti(std::string_view sana);
// Press number 13..16 (left column, toggles) or 17..20 (right column, lists) for a point in
// the bar rectangle (GUI coordinates, y down); 0 when the point is outside it.
int valikonPainike(const engine::GuiRect& palkki, engine::Vec2 gui);
// The number between "Button (" and ")" of a list button's name, or -1.
int painikkeenNumero(std::string_view nimi);
// The bar rectangle for the logo rectangle, the settings bar's position and the density k.
engine::GuiRect palkinPaikka(const engine::GuiRect& logo, float asetusvieritysvaihe, float k, float logolisays);

// The two news pages of "Selko" behind its rows 3 and 4.
inline constexpr const char* kSelkoUutiset = "https://selko.maasto.example/uutiset/";
inline constexpr const char* kSelkoTapahtumat = "https://selko.maasto.example/tapahtumat/";

// Fills the list buttons with category mille's places and sets the heading.
void Asetakategorialistapainikkeet(Testi& t, int mille);

// Frame step: canvases follow the open panel; marker visibility follows the categories.
void kanvasit(Testi& t);
// Frame step: the menu's press (or the automatic first one). True: the frame ends.
bool valikkopainallus(Testi& t);
// A click on a panel element by name. True when the category list took it.
bool napsautettuButton(Testi& t, const std::string& nimi);
// GUI pass: lays out the bar rectangle and draws the bar with the marks of the categories on.
void kategoriapalkki(Testi& t);

}  // namespace kategoria
