// render/gl_context: an SDL window with an OpenGL context, or a hidden one for headless use.
//
// OpenGL ES 3.0 is asked for first, desktop GL 3.3 core when ES is missing; colour channels
// are 8 bits (llvmpipe otherwise may hand out a 565 visual). Headless uses SDL's offscreen
// video driver (EGL on Mesa) and draws into an OffscreenTarget of the screen size.
#pragma once

#include <memory>
#include <string>

#include "shell/render/gl.hpp"
#include "shell/render/image.hpp"
#include "shell/render/offscreen_target.hpp"

struct SDL_Window;

namespace shell::render {

class GlContext {
 public:
  // A visible, resizable window of the given size.
  static std::unique_ptr<GlContext> window(const std::string& title, int width, int height, std::string* error);
  // A hidden context on the offscreen driver; no display needed.
  static std::unique_ptr<GlContext> headless(std::string* error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  bool headlessContext() const { return headless_; }
  void makeCurrent();
  void swap();
  // Drawable size in pixels (window only).
  void drawableSize(int& w, int& h) const;
  // "OpenGL ES 3.2 Mesa ..." as the driver reports it.
  std::string version() const;

 private:
  GlContext() = default;
  static std::unique_ptr<GlContext> create(const std::string& title, int w, int h, bool hidden, std::string* error);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool headless_ = false;
};

}  // namespace shell::render
