// render/view_motion: whether the view is moving, and so at which share of the screen's size
// the 3D scene is drawn. A software rasteriser pays for every shaded pixel, and a moving view
// hides detail anyway, so while the camera or the terrain moves the scene is drawn smaller and
// scaled up; once the view has stood still a moment one frame is drawn sharp, and then nothing
// until something changes again.
#pragma once

#include <cstdint>

namespace shell::render {

// Feel of the reduced drawing.
struct MotionFeel {
  // Linear share of the screen's size a moving view is drawn at (1 = off): a quarter of the
  // pixels, each shown as two by two.
  float movingScale = 0.5f;
  double settleSeconds = 0.1;  // the view stands still this long (s) before the sharp frame
};

class ViewMotion {
 public:
  explicit ViewMotion(MotionFeel feel = {}) : feel_(feel) {}

  // The scale to draw a frame at, given a key of the view's pose (equal keys, equal views) and
  // the time in seconds on the engine clock; a negative time means none is known, and then
  // every frame is drawn sharp.
  float scaleFor(uint64_t viewKey, double time);
  // True when the last frame was drawn reduced and the view has since settled: the sharp
  // frame is due even though nothing else changed.
  bool sharpFrameDue(double time) const;
  // Forgets the last view: the next frame is drawn sharp.
  void reset() { known_ = false, reduced_ = false; }

 private:
  MotionFeel feel_;
  bool known_ = false, reduced_ = false;
  uint64_t key_ = 0;
  double changed_ = 0;  // time of the last change of the view
};

}  // namespace shell::render
