// scene/behaviour: the base of the application's scripts.
//
// The frame loop calls, for every enabled behaviour on an active object:
//   awake()      once, when the scene is set up (before any start);
//   start()      once, in the first frame the behaviour runs;
//   update()     every frame;   lateUpdate() after all updates and tasks;
//   onGui()      once per GUI event (layout, each input event, repaint), see engine/gui.
// An exception escaping one of these ends that step only: the frame loop logs it with the
// behaviour's object and class and goes on with the next behaviour.
#pragma once

#include "engine/scene/component.hpp"

namespace engine {

class Behaviour : public Toggle {
 public:
  virtual void awake() {}
  virtual void start() {}
  // A class that leaves one of these as it is here does nothing in that step; the first call
  // says so, and the frame loop calls it no more (hundreds of markers have no late step).
  virtual void update() { hasUpdate = false; }
  virtual void lateUpdate() { hasLateUpdate = false; }
  virtual void onGui() { hasGui = false; }

  bool awoken = false;
  bool started = false;
  bool hasUpdate = true, hasLateUpdate = true, hasGui = true;
};

}  // namespace engine
