// render/engine_frame: what of a running engine a frame shows, and the image loader that
// finds sprites and textures through the engine's resources.
#pragma once

#include "engine/runtime/engine.hpp"
#include "shell/render/renderer.hpp"

namespace shell::render {

// Scene, last GUI draw list, the device screen as the frame size, and the engine clock's time.
FrameInput frameOf(engine::Engine& eng);
FrameInput frameOf(engine::Engine& eng, int width, int height);
// Renderer options whose images come from eng.resources.
RendererOptions optionsFor(engine::Engine& eng);

}  // namespace shell::render
