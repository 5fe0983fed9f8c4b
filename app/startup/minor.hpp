// startup/minor: small scene scripts kept for the scenes that carry them: a press logger,
// a frame counter that logs, a holder of the status object, and two that do nothing.
#pragma once

#include <string>

#include "engine/scene/behaviour.hpp"

namespace engine {
class Object;
}

// Logs "Hiirenpainallus!" when a mouse press lands on its object's collider.
class hiiripainallus : public engine::Behaviour {
 public:
  const char* typeName() const override { return "hiiripainallus"; }
  void update() override;
};

class testaamassa : public engine::Behaviour {
 public:
  const char* typeName() const override { return "testaamassa"; }
  void update() override;

  int kokeilumuuttuja = 0;  // frames counted
};

class polygonOsuma : public engine::Behaviour {
 public:
  const char* typeName() const override { return "polygonOsuma"; }
  void start() override;

  engine::Object* teksties = nullptr;  // "Tekstinesittely"
};

class katsokohti : public engine::Behaviour {
 public:
  const char* typeName() const override { return "katsokohti"; }
  void awake() override;

  engine::Object* target = nullptr;
  std::string targetNimi;  // the target's name as the scene gives it
};

class meshScript : public engine::Behaviour {
 public:
  const char* typeName() const override { return "meshScript"; }
};
