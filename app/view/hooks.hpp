// view/hooks: the points where the frame step and the GUI pass hand over to subsystems that
// are built elsewhere (measurement, markers, category lists, settings panel, location, place
// search and roads). Each does nothing until its owner fills it in.
#pragma once

class Testi;

namespace view::hooks {

void paikkahakuSyote(Testi& t);            // search keyboard text and result list (geopark)
void mittausviivojenYllapito(Testi& t);    // measurement line upkeep while the button is up
void merkkipainallus(Testi& t);            // a press clears the marker fly-to state
void kategoriaKanvasit(Testi& t);          // list canvases follow the open panel
void asetuspaneelinLiuku(Testi& t);        // settings panel slide
bool asetuspainike(Testi& t);              // true: the press toggled the panel (frame ends)
bool kategoriapainallus(Testi& t);         // true: the category action ends the frame
void merkinValinta(Testi& t);              // marker pick by the pointer ray
void keskipisteenKaytto(Testi& t);         // crosshair marker, place and road under the centre
void sijaintikysely(Testi& t);             // own position polling
void omaMerkkiPaikalleen(Testi& t);        // own location marker placement
void mittausAskel(Testi& t);               // measurement start and update
void mittausKetju(Testi& t);               // multi-point measurement chains on release
void kotiMuut(Testi& t);                   // Reset: measurement, hotspot texts, place names
void mittaustulokset(Testi& t);            // GUI pass: measurement result panel and its close box
void kategoriapalkki(Testi& t);            // GUI pass: category bar and the marks of the categories on
void hotspotLennonLoppu(Testi& t);         // hotspot flight ended: its popup opens
float merkkikokokerroin();                 // marker size factor of the marker behaviour
void merkinTekstiKiinni();                 // a menu press closes the open marker popup

// The marker behaviour is built on top of the view, so it installs its parts of the
// hand-overs above when it registers; until then they do nothing.
struct Merkkiosat {
  void (*painallus)(Testi&) = nullptr;
  void (*valinta)(Testi&) = nullptr;
  void (*keskipiste)(Testi&) = nullptr;
  void (*lennonLoppu)(Testi&) = nullptr;
  float (*kokokerroin)() = nullptr;
  void (*sulje)() = nullptr;
};
inline Merkkiosat merkkiosat;

// The place search, built on top of the view, installs its frame-step part here.
inline void (*paikkahaku)(Testi&) = nullptr;

// The on-screen interface builds on the view too: its settings bar slides and takes its
// button's press through these.
struct Valikkoosat {
  void (*asetusLiuku)(Testi&) = nullptr;
  bool (*asetusPainike)(Testi&) = nullptr;
};
inline Valikkoosat valikkoosat;

// The road and the place name under the crosshair build on the view as well: their part
// of the crosshair step follows the marker's, and the GUI pass draws the road line and the
// name labels in one call.
struct Paikkaosat {
  void (*keskipiste)(Testi&) = nullptr;
  void (*gui)(Testi&) = nullptr;
};
inline Paikkaosat paikkaosat;
void paikatJaTiet(Testi& t);  // GUI pass: road line and place-name labels

}  // namespace view::hooks
