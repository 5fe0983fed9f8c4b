// measure/measure: distance measurement on the terrain, as steps of the main controller.
//
// The frame step calls the start and update of a segment, the release handling and the
// idle line upkeep at fixed points; the GUI pass draws the result panel. All state lives in
// the controller's measurement fields; these functions keep none of their own.
#pragma once

#include "engine/math/vec.hpp"

class Testi;

namespace engine {
struct Ray;
struct RaycastHit;
}  // namespace engine

namespace measure {

// Distance in metres between mittauspiste1 and mittauspiste2 (kaytaMittauspiste), else
// between muutametreiksialkupiste and muutametreiksiloppupiste. Sets karttamittastring, and
// korkeusero when measuring the segment.
float muutaMetreiksi(Testi& t, bool kaytaMittauspiste);

// Terrain hit of measurement rays: the shown geopark sub-area first, then the whole model.
// osaalue tells which of the two was hit.
bool maastoOsuma(const Testi& t, const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance,
                 bool* osaalue = nullptr);

// A press or drag at this GUI point (y down) lies on a button or panel that measurement
// leaves alone. apuasetukset: whether the settings panel's second rectangle counts.
bool poissuljettu(const Testi& t, engine::Vec2 guiPiste, bool apuasetukset = true);

// Frame step: start a segment on a press and update it while dragging (measurement mode).
void mittausAskel(Testi& t);
// Frame step: release of the left button (freeze, or chain the next segment).
void vapautus(Testi& t);
// Frame step, when the left button is up: line widths, lines dropped onto a changed terrain.
void viivojenYllapito(Testi& t);

// The segment's end point at this world hit; the line pieces, the terrain polyline and the
// texts follow.
void paivitaLoppupiste(Testi& t, engine::Vec3 osuma, bool osaalue);
// Result texts from the current lengths.
void paivitaTekstit(Testi& t);

// Clears the measurement state and hides every measurement line.
void tyhjennaKaikki(Testi& t);

// GUI pass: the result panel and its close box.
void tulospaneeli(Testi& t);

}  // namespace measure
