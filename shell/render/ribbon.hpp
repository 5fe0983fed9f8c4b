// render/ribbon: a line renderer's path as a flat band of its world width that turns to face
// the camera along its length.
#pragma once

#include <vector>

#include "engine/math/vec.hpp"

namespace shell::render {

struct RibbonPoint {
  engine::Vec3 left, right;
  float along;  // 0 at the start, 1 at the end (share of the path length)
};

// One pair per point; the width goes linearly from startWidth to endWidth by path length.
// Repeated points are skipped, so a path needs two distinct points to give a band.
std::vector<RibbonPoint> buildRibbon(const std::vector<engine::Vec3>& worldPoints, float startWidth,
                                     float endWidth, engine::Vec3 cameraPos);

}  // namespace shell::render
