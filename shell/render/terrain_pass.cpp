#include "shell/render/terrain_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/scene/object.hpp"
#include "shell/render/frustum.hpp"
#include "shell/render/normal_map.hpp"
#include "shell/render/terrain_chunks.hpp"

namespace shell::render {

using engine::Mat4;
using engine::Vec3;

namespace {

// Direction toward the sun in world space (low from the south-east, so relief casts long
// soft shades), and how much of the light is ambient.
constexpr Vec3 kSunDirection{0.45f, 0.62f, -0.64f};
constexpr float kAmbient = 0.50f;
constexpr float kMaxFog = 0.72f;

// Colour and fog are worked out per vertex where they can be: llvmpipe pays for every
// fragment. Terrain grids light each fragment from their full-resolution normal map, so
// coarse tiles keep the relief of the whole grid; other meshes are lit per vertex.
// Modes: 0 terrain, 1 water, 2 flat material colour, 3 textured.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aHeight;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aDrop;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec3 uCamPos;
uniform int uMode;
uniform vec4 uColor;
uniform vec2 uHeights;
uniform vec3 uLightDir;
uniform vec3 uFog;
uniform vec4 uGrid;  // normal map: x0, z0, 1 / width, 1 / depth (local units)
uniform vec3 uWater, uForest, uMeadow, uRock, uSnow;
uniform vec4 uThresholds;  // water height, cos of water slope, cos of rock slope, snow height
uniform int uNormalMapped;
uniform vec3 uEarth;  // walls: fade depth, strata spacing (local units), unused
out vec3 vBase;
out float vFog;
out vec2 vUv;
out vec2 vNuv;
out float vOwnLight;
out float vLight;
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
  } else {
    base = uColor.rgb;
  }
  float earth = smoothstep(0.0, uEarth.x, aDrop);
  if (earth > 0.0) {
    // Skirts and walls: the surface colour at the very edge, then layers of earth.
    float s = aDrop / uEarth.y;
    vec3 soil = mix(vec3(0.36, 0.27, 0.19), vec3(0.50, 0.39, 0.28), 0.5 + 0.5 * sin(s * 1.7));
    base = mix(base, soil, earth);
  }
  vBase = base;
  vec3 wn = normalize(mat3(uModel) * aNormal);
  vLight = AMBIENT + (1.0 - AMBIENT) * clamp(0.2 + 0.8 * dot(wn, uLightDir), 0.0, 1.0) + 0.08 * wn.y;
  vOwnLight = (uNormalMapped == 1 && aDrop <= 0.0) ? 0.0 : 1.0;
  vFog = clamp((distance(wp.xyz, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, uFog.z);
  vUv = aUv;
  vNuv = (aPos.xz - uGrid.xy) * uGrid.zw;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vBase;
in float vFog;
in vec2 vUv;
in vec2 vNuv;
in float vOwnLight;  // share of the vertex light: 1 on walls and meshes without a normal map
in float vLight;
uniform vec3 uSunLocal;  // toward the sun in the mesh's own space, for its normal map
uniform vec4 uFogColor;
uniform sampler2D uTex;
uniform sampler2D uNormals;
out vec4 fragColor;
void main() {
  vec3 n = texture(uNormals, vNuv).xyz * 2.0 - 1.0;
  // Soft hillshade: light wraps past the terminator, and faces open to the sky get a little more.
  float mapped = AMBIENT + (1.0 - AMBIENT) * clamp(0.2 + 0.8 * dot(n, uSunLocal), 0.0, 1.0) + 0.08 * n.y;
  vec3 c = vBase * texture(uTex, vUv).rgb * mix(mapped, vLight, vOwnLight);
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
  std::string ambient = std::string("#define AMBIENT ") + std::to_string(kAmbient) + "\n";
  program_ = buildProgram("terrain", ambient + kVertex, ambient + kFragment);
  if (!program_) return;
  auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
  u_ = {loc("uMvp"),      loc("uModel"),   loc("uCamPos"), loc("uMode"),   loc("uColor"),
        loc("uHeights"),  loc("uLightDir"), loc("uFogColor"), loc("uFog"), loc("uTex"),
        loc("uWater"),    loc("uForest"),  loc("uMeadow"), loc("uRock"),   loc("uSnow"),
        loc("uThresholds"), loc("uNormals"), loc("uNormalMapped"), loc("uGrid"), loc("uEarth"), loc("uSunLocal")};
  // Untextured meshes sample a white texel, so the fragment shader needs no branch for them.
  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white_ = uploadTexture(white);
}

TerrainPass::~TerrainPass() {
  for (auto& [k, m] : meshes_) release(m);
  if (program_) glDeleteProgram(program_);
  if (white_) glDeleteTextures(1, &white_);
  if (white_) glDeleteTextures(1, &white_);
}

void TerrainPass::release(GpuMesh& m) {
  for (auto& c : m.chunks) {
    glDeleteBuffers(1, &c.vbo);
    glDeleteBuffers(1, &c.ibo);
    glDeleteVertexArrays(1, &c.vao);
  }
  m.chunks.clear();
  if (m.normalMap) glDeleteTextures(1, &m.normalMap);
  m.normalMap = 0;
  m.textureBytes = 0;
}

size_t TerrainPass::textureBytes() const {
  size_t n = 0;
  for (const auto& [k, m] : meshes_) n += m.textureBytes;
  return n;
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
  bool terrainSized = g.triangles >= static_cast<size_t>(kTerrainMinTriangles);
  if (terrainSized) {
    GridInfo grid = detectGrid(*mesh);
    Image normals = buildNormalMap(*mesh, grid);
    if (!normals.empty()) {
      g.normalMap = uploadTexture(normals);
      g.textureBytes = normals.rgba.size() * 4 / 3;  // with its mipmaps
      // The grid's local rectangle, for the normal map's coordinates.
      engine::Vec3 first = mesh->vertices.front(), last = mesh->vertices.back();
      g.grid[0] = first.x;
      g.grid[1] = first.z;
      g.grid[2] = 1.0f / (last.x - first.x);
      g.grid[3] = 1.0f / (last.z - first.z);
      g.gridSpacing = grid.spacing;
    }
  }
  for (Chunk& c : buildChunks(*mesh, kChunkQuads, terrainSized)) {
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
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ChunkVertex, drop)));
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
  glUniform1i(u_.normals, 1);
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
    bool mapped = g.normalMap && (shading == Shading::Terrain || shading == Shading::Textured);
    glUniform1i(u_.normalMapped, mapped ? 1 : 0);
    // The model matrix is a rotation and a uniform scale, so its transpose takes the sun home.
    Vec3 sunLocal = Vec3{model.at(0, 0) * sun.x + model.at(1, 0) * sun.y + model.at(2, 0) * sun.z,
                         model.at(0, 1) * sun.x + model.at(1, 1) * sun.y + model.at(2, 1) * sun.z,
                         model.at(0, 2) * sun.x + model.at(1, 2) * sun.y + model.at(2, 2) * sun.z}
                        .normalized();
    glUniform3f(u_.sunLocal, sunLocal.x, sunLocal.y, sunLocal.z);
    glUniform4f(u_.grid, g.grid[0], g.grid[1], g.grid[2], g.grid[3]);
    // Earth shows a few grid steps below the rim, in layers of about 2 % of the relief.
    glUniform3f(u_.earth, g.gridSpacing * 1.5f + 1e-3f, std::max((g.heightMax - g.heightMin) * 0.02f, 1e-3f), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mapped ? g.normalMap : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex && shading == Shading::Textured ? tex->id : white_);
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
