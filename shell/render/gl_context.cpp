/*
 * Starts SDL video if needed, then tries an ES context and after it a desktop one, each with a
 * window of its own. The finished object owns window and context, and the context is already
 * current when create returns.
 */
#include "shell/render/gl_context.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.hpp"

namespace shell::render {

namespace {

// Must run before SDL_CreateWindow, since SDL chooses the window's pixel format from these
// attributes.
void setAttributes(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
  engine::logError("render: " + msg);
  return false;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::create(const std::string& title, int w, int h, bool hidden, std::string* error) {
  // SDL reads the hint when the video subsystem starts, so it has to be set first. If video is
  // already running, its driver stays in use.
  if (hidden && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(error, std::string("SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<GlContext> ctx(new GlContext);
  ctx->headless_ = hidden;
  Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  // The window is made anew for each attempt because its format is tied to the attributes in force
  // at its creation.
  for (bool es : {true, false}) {
    setAttributes(es);
    ctx->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!ctx->window_) continue;
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    if (ctx->context_) break;
    SDL_DestroyWindow(ctx->window_);
    // Cleared so that, if the second attempt fails as well, the destructor does not destroy this
    // window twice.
    ctx->window_ = nullptr;
  }
  if (!ctx->context_) {
    // SDL_GetError describes the latest failure, so after two failed attempts the text usually
    // concerns desktop GL.
    fail(error, std::string("no OpenGL ES 3.0 or GL 3.3 context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
  engine::logInfo("render: " + ctx->version());
  return ctx;
}

std::unique_ptr<GlContext> GlContext::window(const std::string& title, int width, int height, std::string* error) {
  return create(title, width, height, false, error);
}

std::unique_ptr<GlContext> GlContext::headless(std::string* error) { return create("maasto", 16, 16, true, error); }

GlContext::~GlContext() {
  // The context goes before the window it was created for. Either may be null after a failed
  // create.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void GlContext::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

void GlContext::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

std::string GlContext::version() const {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(v ? v : "?") + " on " + (r ? r : "?");
}

}  // namespace shell::render
