// tools/terrain/landcover: the colour of the ground, painted from the heightmap and the
// features of the place (pistes, lifts, roads, villages, lakes, rivers).
//
// Ski resorts are painted in winter (snowy spruce forest below the tree line, open fell
// above, rock where steep, frozen lakes), the geopark in summer (forest, bog, open rock,
// eskers, lakes and rivers with shores, fields). Features are given in model coordinates of
// the map root, so one feature list paints the overview and any detailed sub-area alike.
// Pure functions with a fixed seed: the same input paints the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace terrain {

struct P2 {
  double x = 0, z = 0;
};

// A height grid over a model rectangle: heights in model units, columns along x, rows along z.
struct Ground {
  int cols = 0, rows = 0;
  double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  std::vector<double> h;
  double at(double x, double z) const;  // bilinear, clamped to the rectangle
  P2 gradient(double x, double z) const;  // uphill, height units per model unit
  double low = 0, high = 0;               // height range of the whole place
};

enum class Difficulty { Green, Blue, Red, Black };

struct Piste {
  std::vector<P2> path;  // top to bottom
  double width = 0;      // the narrowest it is anywhere
  Difficulty difficulty = Difficulty::Blue;
  std::vector<double> widths;  // at each point of the path; empty: `width` all along
};
struct Lift {
  P2 bottom, top;
};
struct Feature {  // a polyline of a given width: roads, rivers, eskers
  std::vector<P2> path;
  double width = 0;
};
struct Site {  // a village: houses around a centre, a parking area beside it
  P2 centre;
  double radius = 0;
};

// A house of a ski village seen from above: a roof rectangle along `axis` (unit), its ridge
// down the middle.
struct Building {
  P2 centre, axis;
  double halfLength = 0, halfWidth = 0;
  int roof = 0;  // which roof colour
};
struct Lot {  // a ploughed parking area with rows of cars
  P2 centre, axis;
  double halfLength = 0, halfWidth = 0;
};

struct Place {
  bool winter = true;
  double treeLine = 0.6;  // share of the height range
  std::vector<Piste> pistes;
  std::vector<Lift> lifts;
  std::vector<Feature> roads, rivers, eskers;
  std::vector<Site> villages;     // painted round a centre (the geopark's)
  std::vector<Building> buildings;  // laid out house by house along streets (the ski villages')
  std::vector<Feature> streets;
  std::vector<Lot> parking;
  std::vector<Site> bases;  // groomed base areas where a ski resort's runs come together
  std::vector<Site> lakes;  // frozen lakes laid out by the resort's plan, besides the basins below waterLevel
  double waterLevel = 0;  // model height below which flat ground is lake
  P2 sun{0.57, -0.82};    // toward the sun along the ground, unit: the side crowns are lit on
};

// The path from p down the fall line (steps of `step` until flat ground or maxLength), p first.
std::vector<P2> fallLine(const Ground& g, P2 p, double step, double maxLength);
// The path from p up the steepest ascent, p first.
std::vector<P2> climbLine(const Ground& g, P2 p, double step, double maxLength);
// Difficulty from a slope's name (Musta, Punainen, Sininen, Vihreä), else the fallback.
Difficulty difficultyOf(const char* name, Difficulty fallback);

// How far inside a ski resort's frozen lake a point lies: positive in a lake, negative on
// land, a few hundredths across a shore. Lakes lie in basins of the flat lowland below the
// water line, so a wide plain reads as forest with lakes rather than one pale sheet.
double lakeness(const Ground& g, const Place& place, P2 p);

// Whether the summer painting shows bog at p (before roads and villages): the low flat
// hollows of a broad noise, off the lakes and beaches.
bool isSummerBog(const Ground& g, const Place& place, P2 p);

// Whether the summer painting shows open rock at p: nine texels in ten are rock there.
bool isSummerRock(const Ground& g, const Place& place, P2 p);

// The texel colour of a summer road's surface: whoever checks a painting finds its roads by it.
inline constexpr uint8_t kSummerRoadRgb[3] = {143, 138, 128};

// RGB8 image, row r at model z = z0 + (z1 - z0) * r / (rows - 1), like the heightmap's rows.
std::vector<uint8_t> paint(const Ground& g, const Place& place, int width, int height);

}  // namespace terrain
