// scene/found_object: an object that per-frame code finds by its exact name, kept between
// frames instead of walking the scene for it each time. It is looked for again once any
// object was destroyed (the scene's structure stamp moved, so the kept pointer may dangle)
// or the kept object no longer bears the name. Misses are not kept: an object created later
// under the name is found at once. An older object renamed to the name is not noticed while
// the kept one stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/scene/scene.hpp"

namespace engine {

class FoundObject {
 public:
  explicit FoundObject(std::string name) : name_(std::move(name)) {}

  Object* in(const Scene& scene) {
    if (object_ && scene_ == &scene && stamp_ == scene.structureStamp() && object_->name == name_) return object_;
    object_ = scene.find(name_);
    scene_ = &scene;
    stamp_ = scene.structureStamp();
    return object_;
  }

 private:
  std::string name_;
  const Scene* scene_ = nullptr;
  Object* object_ = nullptr;
  uint64_t stamp_ = 0;
};

}  // namespace engine
