// measure/metrit: metre conversion of model distances and the result texts.
//
// Pure computations on model-root coordinates, so the texts and the height-difference
// rules are tested without a scene.
#pragma once

#include <string>

#include "engine/math/vec.hpp"

namespace measure {

// Metres per model unit along x (east-west), z (north-south) and y (vertical).
struct Metriasteikko {
  float il = 1, pe = 1, pysty = 1;
};

// Horizontal distance in metres between two model-root points.
float karttaetaisyys(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s);
// Vertical distance in metres (never negative).
float pystyetaisyys(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s);
// Distance in metres along the straight line.
float suoraEtaisyys(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s);

// Height difference from a to b in whole metres, negative when b lies lower; 0 when the
// map distance is 0. sekamalli: one point on a geopark sub-area model, the other on the
// whole model, whose heights differ by a fixed 40 m.
int korkeuseroMetreina(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s, bool sekamalli);

// Nearest integer, ties to even, as text.
std::string pyoristettyna(float metrit);

// "<l> m karttaetäisyys" (kieli 1) or "<l> m map distance" (kieli 2); other languages keep entinen.
std::string karttamittaTeksti(float l, int kieli, const std::string& entinen);
// Terrain distance text of the result panel.
std::string maastomittaTeksti(float metrit);
// "Kork.ero " (kieli 1) or "Alt.diff. " then the magnitude, " m (-)" when negative.
std::string korkeuseroTeksti(int korkeusero, int kieli);

}  // namespace measure
