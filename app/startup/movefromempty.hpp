// startup/movefromempty: the empty start scene's one job: in its first GUI pass it asks
// for the scene with build index 1 (the map scene); later passes do nothing.
#pragma once

#include "engine/scene/behaviour.hpp"

class Movefromempty : public engine::Behaviour {
 public:
  const char* typeName() const override { return "Movefromempty"; }
  void onGui() override;

  int apuscene = 0;  // 1 once the next scene has been asked for
};
