// desktop/bench: frames per second over the loaded scene, every frame drawn: the start view
// once the opening flight has ended, a one-finger drag to and fro through the application's
// own input handling, and a flight where the map turns once around while the camera moves in
// and out.
#pragma once

#include <string>

#include "engine/runtime/engine.hpp"
#include "shell/render/gl_context.hpp"
#include "shell/render/renderer.hpp"

namespace desktop {

// Into target (headless) or the window of ctx. Prints a line on the cores and the load, then one
// line per phase: frame rate, wall and CPU time per frame (CPU of every thread, the
// rasteriser's included), the frames whose scene was drawn reduced, terrain triangles.
// Returns the exit code.
int runBench(const std::string& edition, engine::Engine& eng, shell::render::Renderer& renderer,
             shell::render::OffscreenTarget* target, shell::render::GlContext* ctx, int frames);

}  // namespace desktop
