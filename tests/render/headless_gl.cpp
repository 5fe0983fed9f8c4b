/*
 * Builds the context on first use and makes it current on every call; a failed build throws and is
 * retried next time.
 */
#include "tests/render/headless_gl.hpp"

#include <cstdlib>
#include <memory>
#include <stdexcept>

shell::render::GlContext& testGlContext() {
  static std::unique_ptr<shell::render::GlContext> ctx = [] {
    std::string error;
    auto c = shell::render::GlContext::headless(&error);
    if (!c) throw std::runtime_error("no headless GL context: " + error);
    return c;
  }();
  ctx->makeCurrent();
  return *ctx;
}
