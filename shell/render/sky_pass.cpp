#include "shell/render/sky_pass.hpp"

namespace shell::render {

namespace {

constexpr int kRows = 24;  // rows of the strip; the gradient bends with the square of the depth

// Positions in clip space at depth 1, the cleared depth, so LEQUAL passes only where nothing
// was drawn. A corner's y is 0 at the top of the screen and 1 at the sky's lower edge.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform float uShare;
out float vT;
void main() {
  vT = aCorner.y * aCorner.y;
  gl_Position = vec4(aCorner.x, 1.0 - 2.0 * uShare * aCorner.y, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in float vT;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uZenith, uHorizon, vT), 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() {
  program_ = buildProgram("sky", kVertex, kFragment);
  if (!program_) return;
  uZenith_ = glGetUniformLocation(program_, "uZenith");
  uHorizon_ = glGetUniformLocation(program_, "uHorizon");
  uShare_ = glGetUniformLocation(program_, "uShare");
  // Pairs of (x, depth share) down the sky: x at -1 and 1, the share from 0 to 1.
  float strip[(kRows + 1) * 4];
  for (int r = 0; r <= kRows; ++r) {
    float t = static_cast<float>(r) / kRows;
    strip[r * 4 + 0] = -1;
    strip[r * 4 + 1] = t;
    strip[r * 4 + 2] = 1;
    strip[r * 4 + 3] = t;
  }
  strip_.upload(strip, 2 * (kRows + 1));
}

SkyPass::~SkyPass() {
  if (program_) glDeleteProgram(program_);
}

void SkyPass::draw(engine::Color horizon, float share) {
  if (!program_) return;
  engine::Color zenith{horizon.r * 0.55f + 0.02f, horizon.g * 0.68f + 0.06f, horizon.b * 0.80f + 0.18f, 1};
  glUseProgram(program_);
  glUniform3f(uZenith_, zenith.r, zenith.g, zenith.b);
  glUniform3f(uHorizon_, horizon.r, horizon.g, horizon.b);
  glUniform1f(uShare_, share);
  glDepthMask(GL_FALSE);
  strip_.draw(GL_TRIANGLE_STRIP);
  glDepthMask(GL_TRUE);
}

}  // namespace shell::render
