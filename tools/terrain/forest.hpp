// tools/terrain/forest: a ski resort's snowy spruce forest, tree by tree.
//
// Stands of different age make the forest's tone vary across the fell: old stands dense and
// dark, young ones lighter, with clearings and open bogs between them. Toward the tree line
// the stands fray into scattered trees that shrink as they climb. Every tree is a crown of a
// few texels, snow lit on its sun side and its shadow cast on the snow beside it, so a close
// view shows single crowns while the mipmaps settle to each stand's steady tone.
#pragma once

#include <vector>

#include "tools/terrain/brush.hpp"
#include "tools/terrain/landcover.hpp"

namespace terrain {

// What grows at a point: the share of the ground crowns cover (0 open .. 1 closed), how big
// the trees grow (0..1), and whether it is an open bog.
struct Stand {
  double cover = 0, size = 0;
  bool bog = false;
};
Stand standAt(const Ground& g, const Place& place, P2 p);

// The trees of one painting, planted once on a jittered grid of texels.
class Forest {
 public:
  Forest(const Ground& g, const Place& place, int width, int height);
  // The colour at texel (i, j) of snow-covered ground `snow` with the trees standing on it.
  Rgb over(int i, int j, Rgb snow) const;

 private:
  struct Tree {
    float x = 0, z = 0, r = 0;  // texels; r 0: no tree in the cell
    float snow = 0;             // how much snow its branches hold, 0..1
  };
  int cols_ = 0, rows_ = 0;
  double sunX_ = 0, sunZ_ = 0;  // toward the sun, unit, in texels
  std::vector<Tree> trees_;
};

}  // namespace terrain
