// core/clock: the engine's one source of time. The desktop runs on the steady clock; tests and
// scenarios run on a virtual clock that moves a fixed frame time per frame, so every run of a
// script sees the same times. Nothing else in the program reads a system clock for app time.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Clock {
 public:
  static constexpr double kDefaultFps = 60;

  // Fixed frame time 1/fps (fps <= 0 keeps the previous rate). Time continues from where it is.
  void useVirtual(double fps = kDefaultFps);
  // Follows the steady clock from the next beginFrame on; time continues from where it is.
  void useReal();

  // Starts a frame: virtual time moves one frame time, real time is read from the steady clock.
  void beginFrame();
  // Virtual clock only: jump ahead without a frame (negative or real-clock calls do nothing).
  void advance(double seconds);

  double time() const { return time_; }  // seconds since start-up
  float realtimeSinceStartup() const { return static_cast<float>(time_); }
  float deltaTime() const { return static_cast<float>(delta_); }  // last frame's length
  uint64_t frameCount() const { return frames_; }
  bool isVirtual() const { return virtual_; }
  double fps() const { return fps_; }

 private:
  bool virtual_ = true;
  double fps_ = kDefaultFps;
  double time_ = 0;
  double delta_ = 0;
  uint64_t frames_ = 0;
  // Real mode: time_ = base_ + (steady now - anchor_), anchored at the first real frame.
  std::optional<double> anchor_;
  double base_ = 0;
};

}  // namespace engine
