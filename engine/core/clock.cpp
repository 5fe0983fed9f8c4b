#include "engine/core/clock.hpp"

#include <chrono>

namespace engine {

namespace {
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Clock::useVirtual(double fps) {
  virtual_ = true;
  if (fps > 0) fps_ = fps;
  anchor_.reset();
}

void Clock::useReal() {
  if (!virtual_) return;
  virtual_ = false;
  anchor_.reset();
}

void Clock::beginFrame() {
  ++frames_;
  if (virtual_) {
    delta_ = 1.0 / fps_;
    time_ += delta_;
    return;
  }
  const double now = steadySeconds();
  if (!anchor_) {
    // The first real frame has no previous one to measure from: it counts as one nominal frame,
    // so behaviours that divide by the frame time never see zero.
    base_ = time_ + 1.0 / fps_;
    anchor_ = now;
  }
  const double t = base_ + (now - *anchor_);
  delta_ = t - time_;
  time_ = t;
}

void Clock::advance(double seconds) {
  if (!virtual_ || !(seconds > 0)) return;
  time_ += seconds;
}

}  // namespace engine
