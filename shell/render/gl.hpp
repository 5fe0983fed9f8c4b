// render/gl: the OpenGL ES 3.0 entry points and small helpers for shaders, buffers and
// error checks. Desktop GL 3.3 core offers the same calls; only the shader header differs.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace shell::render {

// "#version 300 es" + precision on ES, "#version 330 core" on desktop GL.
std::string shaderHeader();
// Compiles and links; on failure logs the compiler's message and returns 0.
GLuint buildProgram(const char* name, const std::string& vertexSrc, const std::string& fragmentSrc);
// Logs any pending GL error with the place it was noticed; true when there was none.
bool checkGl(const char* where);

}  // namespace shell::render
