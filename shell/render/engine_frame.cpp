/*
 * Bridges a running engine and the renderer: frameOf gathers pointers and the clock time into a
 * FrameInput, and optionsFor builds an image loader over the engine's resources. Both results
 * refer to the engine instead of owning it, so it must outlive them.
 */
#include "shell/render/engine_frame.hpp"

#include <memory>

#include "shell/render/sample_scene.hpp"

#ifndef MAASTO_GENERATED_DIR
#define MAASTO_GENERATED_DIR ""
#endif

namespace shell::render {

FrameInput frameOf(engine::Engine& eng, int width, int height) {
  FrameInput in;
  in.scene = &eng.scene();
  in.gui = &eng.gui.drawList();
  in.ui = &eng.ui;
  in.width = width;
  in.height = height;
  in.time = eng.clock.time();
  return in;
}

FrameInput frameOf(engine::Engine& eng) {
  return frameOf(eng, eng.device.profile.width, eng.device.profile.height);
}

RendererOptions optionsFor(engine::Engine& eng) {
  RendererOptions o;
  o.contentDir = eng.resources.root();
  // Ground textures are painted at build time and live outside the packaged resources.
  auto generated = std::make_shared<ContentImages>("", MAASTO_GENERATED_DIR);
  // Search order is engine resources, generated directory, then the built-in marker for its one
  // name. An image with a zero side counts as missing, but a generated file that fails to read
  // ends the search with None.
  o.imageLoader = [&eng, generated](const std::string& name, Image& out) {
    auto img = eng.resources.sharedImage(name);
    if (!img || img->width <= 0 || img->height <= 0) {
      if (std::string path = generated->find(name); !path.empty())
        return readImageFile(path, out) ? ImageSource::Packaged : ImageSource::None;
      if (name != kSampleMarkerSprite) return ImageSource::None;
      out = sampleMarkerImage();
      return ImageSource::Packaged;
    }
    out.width = img->width;
    out.height = img->height;
    out.rgba = img->rgba;
    return eng.resources.isRunTimeImage(name) ? ImageSource::RunTime : ImageSource::Packaged;
  };
  return o;
}

}  // namespace shell::render
