// ui/menu: the main GUI pass of the controller and its element groups.
//
// The pass runs for every GUI event of a frame. It lays the elements out from the layout
// quantities, stores each element's rectangle for the frame step's press routing, performs
// the action of the press number the frame step recorded, and draws in the repaint. Element
// groups live in files of their own; they share the pass's context below. Presses are never
// detected here (except the dialog and help OK buttons, which report their own click).
#pragma once

#include <string>

#include "app/ui/layout.hpp"

class Testi;

namespace engine {
class Engine;
class Gui;
}  // namespace engine

namespace ui {

// What every element of one pass reads.
struct Valikko {
  Testi& t;
  engine::Engine& e;
  engine::Gui& gui;
  Asettelu a;
  float nyt = 0;  // real time since start-up
  bool geopark = false, selko = false;
  bool vaaka = false;  // landscape: wider than tall
  // n/k in pixels.
  float px(float n) const { return n / a.k; }
};

// The whole pass, installed as the controller's GUI pass.
void guiPass(Testi& t);

// Element groups, in the order the pass calls them.
void hiusristikko(Valikko& v);
void lataus(Valikko& v);
bool kielidialogi(Valikko& v);  // true while the dialog is shown: the pass ends
bool kielidialogiAuki(bool geopark);  // the first start's language dialog is on screen
void painallussarjat(Valikko& v);
void extrapainikkeet(Valikko& v);
void kulmapainike(Valikko& v);
void alapalkki(Valikko& v);
void geoparkpainike(Valikko& v);
void mallivalikko(Valikko& v);
void mallipainallukset(Valikko& v);
void logot(Valikko& v);
void ylapalkki(Valikko& v);  // graphics, help and language buttons
void kielipainike(Valikko& v);
void ilmoitukset(Valikko& v);
void mittauskytkin(Valikko& v);
void asetuspalkki(Valikko& v);
void ohjeruutu(Valikko& v);

// Frame step: the settings bar slides; a press on its button starts it (true: frame ends).
void asetuspaneelinLiuku(Testi& t);
bool asetuspainike(Testi& t);

// Pure pieces.
// The button shows its orange image: the orange mark is `arvo` and its time has not run out.
bool oranssina(int keltAlapainike, float keltAlapainikeAika, float nyt, int arvo);
// Appends a press to the press-sequence text; 1: the extra buttons toggle, 2: the server
// variant setting toggles, 0: nothing (the text is emptied after a match).
int painallussarja(std::string& painetut, int painike);
// The language after a press of the language button: 1 and 2 swap; before any choice the
// press goes to English, as from the Finnish shown then.
int vaihdettuKieli(int kielivalinta);
// The settings bar's position after dt seconds: opening and closing glide toward their ends.
float liukuAskel(float vaihe, float raja, float dt);

}  // namespace ui
