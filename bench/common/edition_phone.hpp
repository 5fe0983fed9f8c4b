// bench/common/edition_phone: an edition's full scene on a 1080x1920 Android phone in Finnish,
// run past its opening flight, as the frame and GUI benchmarks measure it.
#pragma once

#include <stdexcept>
#include <string>

#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/runtime/engine.hpp"

namespace bench {

inline constexpr int kOpeningFrames = 400;  // the opening flight is over by then

inline void openEditionOnPhone(engine::Engine& eng, const std::string& edition) {
  registerAppComponents();
  eng.device.profile.width = 1080;
  eng.device.profile.height = 1920;
  eng.device.profile.dpi = 420;
  eng.device.profile.platform = engine::Platform::Android;
  eng.settings.setInt("kieli", 1);
  std::string err;
  if (!buildEditionScene(eng.newScene(), edition, &err)) throw std::runtime_error(err);
  for (int i = 0; i < kOpeningFrames; ++i) eng.frame();
}

}  // namespace bench
