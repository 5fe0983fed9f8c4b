/*
 * Compiles and links shader pairs under a header chosen from the running context, and reports GL
 * errors on stderr. A current context is needed throughout.
 */
#include "shell/render/gl.hpp"

#include <cstdio>
#include <cstring>

namespace shell::render {

std::string shaderHeader() {
  // glGetString may return null, which falls through to the desktop header.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = version && std::strstr(version, "OpenGL ES");
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

static GLuint compile(const char* name, GLenum kind, const std::string& src) {
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    std::fprintf(stderr, "render: %s %s shader: %s\n", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint buildProgram(const char* name, const std::string& vs, const std::string& fs) {
  std::string head = shaderHeader();
  GLuint v = compile(name, GL_VERTEX_SHADER, head + vs);
  GLuint f = compile(name, GL_FRAGMENT_SHADER, head + fs);
  // Both stages are compiled before this check, so one build logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The linked program no longer needs the shader objects; while attached they are only marked for
  // deletion and go with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    std::fprintf(stderr, "render: %s program: %s\n", name, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool checkGl(const char* where) {
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) return true;
  std::fprintf(stderr, "render: GL error 0x%04x at %s\n", e, where);
  // Several error flags can be pending. Only the first is logged; the rest are drained so that a
  // later check does not report them at the wrong place.
  while (glGetError() != GL_NO_ERROR) {
  }
  return false;
}

}  // namespace shell::render
