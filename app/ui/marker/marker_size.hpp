// ui/marker/marker_size: the pure formulas of a marker's size and height and of the density
// factors, so that they are tested without a scene.
#pragma once

#include <string_view>

namespace merkki {

// c: r is the camera distance over the reference distance. Beyond it the marker grows with
// the square root (at most 3), nearer it shrinks with r (at least 0.3).
float kokokerroin(float r);

// Local x and y scale: c × k × nayttoresoluutiokerroin × e × applekokokerroin / nayttotiheyskerroin.
float merkinKoko(float c, float k, float resoluutio, float e, float apple, float tiheys);

enum class Laji { Rinne, Mittari, Muu };
// Height above the terrain point along the map root's up direction.
float nostoKorkeus(Laji laji, bool geopark, float r);

// 233 / dpi above 233 dpi, otherwise the scene's value (1 when it is 0); then x 0.65 on an
// iPad and x 0.9 on an iPhone, by the device model name.
float tiheyskerroin(float dpi, float sceneValue, std::string_view malli);
// The largest of 0.6, 2 and the whole number of 1228800-pixel areas in the screen.
float resoluutiokerroin(int W, int H);
// 0.72727275 on an iPad or iPhone, otherwise 1.
float applekerroin(std::string_view malli);

// Whether a marker's screen point (y up) counts as on screen: within 30 px left of or below
// the screen and 20 px beyond its width or height, the limits themselves outside.
bool ruudulla(float x, float y, float W, float H);

// The open geopark marker pulses in one-second steps: true while its size is raised.
bool sykkeessa(float nyt, float avattu);

// The sphere collider's local radius (`perus` as the scene made it) that keeps its extent at
// that of a marker of size `tavallinen` while it is drawn at `koko` (x and y scale; z its z
// scale, the largest axis scaling the sphere). The pulse is only drawn: a crosshair resting at
// the marker's edge would otherwise fall on and off it with every beat. (Its centre's x and y
// take tavallinen / koko.)
float sykkeetonSade(float perus, float koko, float tavallinen, float z);

}  // namespace merkki
