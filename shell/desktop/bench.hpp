// desktop/bench: frames per second of a scripted flight over the loaded scene: the map
// turns once around and the camera moves in and out, every frame drawn.
#pragma once

#include "engine/runtime/engine.hpp"
#include "shell/render/gl_context.hpp"
#include "shell/render/renderer.hpp"

namespace desktop {

// Into target (headless) or the window of ctx. Prints one line; returns the exit code.
int runBench(engine::Engine& eng, shell::render::Renderer& renderer, shell::render::OffscreenTarget* target,
             shell::render::GlContext* ctx, int frames);

}  // namespace desktop
