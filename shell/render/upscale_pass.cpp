/*
 * Draws the offscreen colour texture over the whole screen with a quad in clip space, which needs
 * no matrix.
 */
#include "shell/render/upscale_pass.hpp"

namespace shell::render {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
  vUv = aCorner * 0.5 + 0.5;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv);
}
)";

}  // namespace

UpscalePass::UpscalePass() {
  program_ = buildProgram("upscale", kVertex, kFragment);
  if (!program_) return;
  uTex_ = glGetUniformLocation(program_, "uTex");
  // Two triangles spanning -1 to 1; the vertex shader maps these corners to texture coordinates 0
  // to 1.
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1};
  quad_.upload(quad, 6);
}

UpscalePass::~UpscalePass() {
  if (program_) glDeleteProgram(program_);
}

void UpscalePass::draw(GLuint screen, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, width, height);
  // The screen is bound before this check, so later passes draw to it even without a program.
  if (!program_) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glUniform1i(uTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.colourTexture());
  quad_.draw(GL_TRIANGLES);
  // Depth writes come back on, while depth testing and blending stay off for the next pass.
  glDepthMask(GL_TRUE);
}

}  // namespace shell::render
