// render/screenshot: one frame of a running engine drawn headless and written as a PNG, for
// the scenario runner and the desktop program's --headless mode. The hidden GL context, the
// renderer and the offscreen target are made on first use and kept for the process.
#pragma once

#include <string>

#include "engine/runtime/engine.hpp"
#include "shell/render/image.hpp"

namespace shell::render {

// Draws the engine's scene and last GUI repaint at the device's screen size.
bool renderScreenshot(engine::Engine& eng, const std::string& pngPath, std::string* error);
// The same, into memory.
bool renderToImage(engine::Engine& eng, Image& out, std::string* error);

}  // namespace shell::render
