#include "shell/render/view_motion.hpp"

namespace shell::render {

float ViewMotion::scaleFor(uint64_t viewKey, double time) {
  if (time < 0 || feel_.movingScale >= 1) {
    reset();
    return 1;
  }
  bool moved = known_ && viewKey != key_;
  known_ = true;
  key_ = viewKey;
  if (moved) changed_ = time;
  // A frame drawn for other reasons while the view is settling stays reduced, so the picture
  // does not flicker between sharp and soft when a finger pauses.
  reduced_ = moved || (reduced_ && time - changed_ < feel_.settleSeconds);
  return reduced_ ? feel_.movingScale : 1;
}

bool ViewMotion::sharpFrameDue(double time) const {
  return reduced_ && time - changed_ >= feel_.settleSeconds;
}

}  // namespace shell::render
