// location/sijaintipalloscript: the behaviour of the location balls (the own marker, the
// road end markers and any further ball).
//
// Each ball keeps a constant apparent size on screen: its scale grows with its distance from
// the camera, by the class-level pixkerroin that the own marker measures once per screen
// width (the scale at which the ball covers 15 pixels beside the screen centre at the
// reference distance). Location balls pulse between 1x and 1.5x every second; the road end
// markers do not.
#pragma once

#include "engine/scene/behaviour.hpp"

namespace engine {
class Object;
}

class sijaintipalloscript : public engine::Behaviour {
 public:
  const char* typeName() const override { return "sijaintipalloscript"; }
  void start() override;
  void update() override;

  float kameraetaisyysalussa = 0;  // reference camera distance, world units
  float nayttotiheyskerroin = 0;   // the scene may give its own for screens of 233 dpi or less
  engine::Object* rinnemalli = nullptr;
  engine::Object* MyCamera = nullptr;
  float vaakaresoluutio = 0;  // screen width at the last calibration, pixels

  static inline float pixkerroin = 0;  // shared by every ball; never lowered
  static void reset() { pixkerroin = 0; }

 private:
  void kalibroi();
  bool tiepallo_ = false;
};

namespace location {

// The scale of a ball at this camera distance; a pulsing ball is 1.5 times larger in the
// odd seconds of real time (taken to the nearest integer, halves to even).
float pallonKoko(float kameraetaisyys, float kameraetaisyysalussa, float pixkerroin, float aika, bool sykkii);

}  // namespace location
