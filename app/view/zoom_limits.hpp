// view/zoom_limits: how far one wheel or key zoom step may move the camera, as pure functions
// so the bounds are checked on plain numbers. A step is cut short rather than refused: in, it
// stops at the zoom-in limit in front of the terrain, however fast the wheel turned; out, it
// stops where the whole model is still a usable size.
#pragma once

#include "engine/math/vec.hpp"

namespace view {

// A wheel axis value a zoom may use: finite and no larger than a hand can turn in a frame.
bool rullaKelpaa(float akseli);

// Length of a zoom-in step of `askel` when the terrain ahead is `osumaEtaisyys` away (< 0:
// nothing ahead) and the camera must stay `raja` from it; never negative.
float sisaanAskel(float askel, float osumaEtaisyys, float raja);

// Length of a zoom-out step of `askel` along -`eteen` (unit) for a camera at `kamerasta`
// (model root minus camera position) that must stay within `maxEtaisyys` of the model root.
float ulosAskel(float askel, engine::Vec3 kamerasta, engine::Vec3 eteen, float maxEtaisyys);

}  // namespace view
