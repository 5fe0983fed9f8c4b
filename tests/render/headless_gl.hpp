// The hidden GL context and offscreen target shared by the render tests of one process.
#pragma once

#include "shell/render/gl_context.hpp"

shell::render::GlContext& testGlContext();
