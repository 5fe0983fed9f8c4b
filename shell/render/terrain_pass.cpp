#include "shell/render/terrain_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/scene/object.hpp"
#include "shell/render/frustum.hpp"
#include "shell/render/terrain_chunks.hpp"

namespace shell::render {

using engine::Mat4;
using engine::Vec3;

namespace {

// Direction toward the sun in world space, and how much of the light is ambient.
constexpr Vec3 kSunDirection{0.35f, 0.85f, -0.40f};
constexpr float kAmbient = 0.52f;
constexpr float kMaxFog = 0.6f;

// Colour, light and fog are worked out per vertex: llvmpipe pays for every fragment, and
// tiles at their chosen level keep quads small on screen, so per-vertex colour looks the same.
// Modes: 0 terrain, 1 water, 2 flat material colour, 3 textured.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aHeight;
layout(location = 3) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec3 uCamPos;
uniform int uMode;
uniform vec4 uColor;
uniform vec2 uHeights;
uniform vec3 uLightDir;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform vec3 uWater, uForest, uMeadow, uRock, uSnow;
uniform vec4 uThresholds;  // water height, cos of water slope, cos of rock slope, snow height
out vec3 vLit;
out float vFog;
out vec2 vUv;
void main() {
  vec4 wp = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(aNormal);
  float up = abs(n.y);
  float h = clamp((aHeight - uHeights.x) / max(uHeights.y - uHeights.x, 1e-6), 0.0, 1.0);
  vec3 base;
  if (uMode == 0) {
    base = mix(uForest, uMeadow, smoothstep(0.45, 0.75, h));
    float rock = smoothstep(uThresholds.z + 0.06, uThresholds.z - 0.06, up);
    base = mix(base, uRock, rock);
    float snow = smoothstep(uThresholds.w - 0.03, uThresholds.w + 0.03, h) * (1.0 - 0.7 * rock);
    base = mix(base, uSnow, snow);
    if (h < uThresholds.x && up > uThresholds.y) base = uWater;
    base *= uColor.rgb;
  } else if (uMode == 1) {
    base = uWater * uColor.rgb;
  } else if (uMode == 3) {
    base = uColor.rgb;
  } else {
    base = uColor.rgb;
  }
  vec3 wn = normalize(mat3(uModel) * aNormal);
  float light = AMBIENT + (1.0 - AMBIENT) * max(dot(wn, uLightDir), 0.0);
  vLit = base * light;
  vFog = clamp((distance(wp.xyz, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, uFog.z);
  vUv = aUv;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vLit;
in float vFog;
in vec2 vUv;
uniform int uMode;
uniform vec4 uFogColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec3 c = vLit;
  if (uMode == 3) c *= texture(uTex, vUv).rgb;
  fragColor = vec4(mix(c, uFogColor.rgb, vFog), 1.0);
}
)";

void setColor(GLint loc, engine::Color c) { glUniform3f(loc, c.r, c.g, c.b); }

float maxAbsScale(const Mat4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c)
    best = std::max(best, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
  return best;
}

}  // namespace

TerrainPass::TerrainPass(const TerrainLook& look, float minQuadPixels) : look_(look), minQuadPixels_(minQuadPixels) {
  std::string vert = std::string("#define AMBIENT ") + std::to_string(kAmbient) + "\n" + kVertex;
  program_ = buildProgram("terrain", vert, kFragment);
  if (!program_) return;
  auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
  u_ = {loc("uMvp"),      loc("uModel"),   loc("uCamPos"), loc("uMode"),   loc("uColor"),
        loc("uHeights"),  loc("uLightDir"), loc("uFogColor"), loc("uFog"), loc("uTex"),
        loc("uWater"),    loc("uForest"),  loc("uMeadow"), loc("uRock"),   loc("uSnow"),
        loc("uThresholds")};
}

TerrainPass::~TerrainPass() {
  for (auto& [k, m] : meshes_) release(m);
  if (program_) glDeleteProgram(program_);
}

void TerrainPass::release(GpuMesh& m) {
  for (auto& c : m.chunks) {
    glDeleteBuffers(1, &c.vbo);
    glDeleteBuffers(1, &c.ibo);
    glDeleteVertexArrays(1, &c.vao);
  }
  m.chunks.clear();
}

void TerrainPass::collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

TerrainPass::GpuMesh& TerrainPass::gpuMesh(const std::shared_ptr<engine::Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  bool stale = g.owner.expired() || g.owner.lock() != mesh || g.vertexCount != mesh->vertices.size() ||
               g.indexCount != mesh->indices.size();
  if (!stale) return g;
  release(g);
  g.owner = mesh;
  g.vertexCount = mesh->vertices.size();
  g.indexCount = mesh->indices.size();
  g.triangles = mesh->triangleCount();
  g.hasUvs = mesh->uvs.size() == mesh->vertices.size() && !mesh->uvs.empty();
  g.heightMin = g.heightMax = mesh->vertices.empty() ? 0 : mesh->vertices[0].y;
  for (const Vec3& p : mesh->vertices) {
    g.heightMin = std::min(g.heightMin, p.y);
    g.heightMax = std::max(g.heightMax, p.y);
  }
  for (Chunk& c : buildChunks(*mesh)) {
    GpuChunk gc;
    gc.boundsMin = c.boundsMin;
    gc.boundsMax = c.boundsMax;
    gc.spacing = c.spacing;
    std::vector<uint32_t> all;
    for (auto& lod : c.lods) {
      gc.lods.emplace_back(all.size(), lod.indices.size());
      all.insert(all.end(), lod.indices.begin(), lod.indices.end());
    }
    glGenVertexArrays(1, &gc.vao);
    glGenBuffers(1, &gc.vbo);
    glGenBuffers(1, &gc.ibo);
    glBindVertexArray(gc.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gc.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.vertices.size() * sizeof(ChunkVertex)), c.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gc.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ChunkVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ChunkVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ChunkVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ChunkVertex, height)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ChunkVertex, u)));
    glBindVertexArray(0);
    g.chunks.push_back(gc);
  }
  return g;
}

void TerrainPass::draw(const std::vector<engine::MeshRenderer*>& renderers, const ViewInfo& view,
                       TextureCache& textures, TerrainStats& stats) {
  if (!program_) return;
  glUseProgram(program_);
  Vec3 sun = kSunDirection.normalized();
  glUniform3f(u_.lightDir, sun.x, sun.y, sun.z);
  glUniform3f(u_.camPos, view.cameraPos.x, view.cameraPos.y, view.cameraPos.z);
  glUniform4f(u_.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b, 1);
  glUniform3f(u_.fog, view.fogStart, view.fogEnd, kMaxFog);
  setColor(u_.water, look_.water);
  setColor(u_.forest, look_.forest);
  setColor(u_.meadow, look_.meadow);
  setColor(u_.rock, look_.rock);
  setColor(u_.snow, look_.snow);
  glUniform4f(u_.thresholds, look_.waterHeight, std::cos(look_.waterMaxSlopeDeg * engine::kDeg2Rad),
              std::cos(look_.rockSlopeDeg * engine::kDeg2Rad), look_.snowHeight);
  glUniform1i(u_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  Frustum frustum = Frustum::fromMatrix(view.viewProj);

  for (engine::MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    GpuMesh& g = gpuMesh(r->mesh);
    const Mat4& model = r->object().localToWorld();
    Mat4 mvp = view.viewProj * model;
    const Texture* tex = r->material.mainTexture.empty() ? nullptr : textures.get(r->material.mainTexture);
    Shading shading = shadingFor(r->material, g.triangles, g.hasUvs, tex != nullptr);
    glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
    glUniform1i(u_.mode, static_cast<int>(shading));
    engine::Color c = r->material.color;
    glUniform4f(u_.color, c.r, c.g, c.b, 1);
    glUniform2f(u_.heights, g.heightMin, g.heightMax);
    glBindTexture(GL_TEXTURE_2D, tex ? tex->id : 0);
    float scale = maxAbsScale(model);

    // Nearest tiles first, so the depth test spares the fragments of hidden slopes.
    struct Visible {
      float distance;
      const GpuChunk* chunk;
      size_t level;
    };
    std::vector<Visible> visible;
    visible.reserve(g.chunks.size());
    for (const GpuChunk& ch : g.chunks) {
      if (!frustum.intersects(ch.boundsMin, ch.boundsMax, model)) {
        ++stats.culled;
        continue;
      }
      Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      for (int k = 0; k < 8; ++k) {
        Vec3 p = model.multiplyPoint3x4({(k & 1) ? ch.boundsMax.x : ch.boundsMin.x,
                                         (k & 2) ? ch.boundsMax.y : ch.boundsMin.y,
                                         (k & 4) ? ch.boundsMax.z : ch.boundsMin.z});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      Vec3 cp = view.cameraPos;
      Vec3 nearest{std::clamp(cp.x, lo.x, hi.x), std::clamp(cp.y, lo.y, hi.y), std::clamp(cp.z, lo.z, hi.z)};
      float d = Vec3::distance(cp, nearest);
      size_t level = 0;
      if (ch.lods.size() > 1) {
        // Distance from the camera to the tile's world box sets the projected quad size.
        float px = d > 1e-6f ? ch.spacing * scale * view.pixelsPerUnitAtOne / d : 1e9f;
        level = static_cast<size_t>(chooseLod(px, minQuadPixels_, static_cast<int>(ch.lods.size())));
      }
      visible.push_back({d, &ch, level});
    }
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
    for (const Visible& v : visible) {
      auto [offset, count] = v.chunk->lods[v.level];
      glBindVertexArray(v.chunk->vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(offset * sizeof(uint32_t)));
      ++stats.drawn;
      stats.triangles += count / 3;
    }
  }
  glBindVertexArray(0);
}

}  // namespace shell::render
