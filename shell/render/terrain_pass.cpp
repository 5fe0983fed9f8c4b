/*
 * Draws mesh renderers with one shader program, keeping each mesh's tiles in GL buffers between
 * frames. Drawing looks up or rebuilds the buffers, bakes light into a texture for a large regular
 * grid, picks the shading, then culls, sorts and draws the tiles at a level chosen by distance.
 * The cached entries hold weak references to their meshes, so a mesh can die while its buffers
 * remain until collect or the destructor frees them. A mesh's buffers must exist before its bake,
 * and the bake must come before the shading choice, which depends on its result.
 */
#include "shell/render/terrain_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/scene/object.hpp"
#include "shell/render/frustum.hpp"
#include "engine/core/log.hpp"
#include "shell/render/terrain_chunks.hpp"

namespace shell::render {

using engine::Mat4;
using engine::Vec3;

namespace {

// Toward the sun in a mesh's own space when the scene has no light: high from the east and a
// little from the south, so relief casts long soft shades.
constexpr Vec3 kDefaultSun{0.45f, 0.62f, -0.64f};
// Upper limit of the fog share: the farthest ground still shows 28 % of its own colour.
constexpr float kMaxFog = 0.72f;

// Colour, light and fog are worked out per vertex: llvmpipe pays for every fragment, so a
// fragment only reads its texel and applies colour = texel * vMul + vAdd. Terrain grids read
// their light from the baked texture; walls fade from the rim's texel into earth lit per
// vertex; other meshes are lit per vertex and read a white texel (or their own texture).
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
uniform vec3 uSunLocal;  // toward the sun in the mesh's own space
uniform float uAmbient;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uBaked;       // 1: the texture carries the light of the surface
uniform int uUvFromGrid;  // 1: the texture spans the grid rectangle (light alone)
uniform vec4 uUvMap;      // uv scale and offset into a baked texture
uniform vec4 uGrid;       // x0, z0, 1 / width, 1 / depth (local units)
uniform float uTexScale;  // what a texel of 1 stands for
uniform vec3 uWater, uForest, uMeadow, uRock, uSnow;
uniform vec4 uThresholds;  // water height, cos of water slope, cos of rock slope, snow height
uniform vec3 uEarth;  // walls: fade depth, strata spacing (local units), unused
out vec2 vUv;
out vec3 vMul;
out vec3 vAdd;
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
  // Soft hillshade, as baked: light wraps past the terminator, faces open to the sky get more.
  float lit = uAmbient + (1.0 - uAmbient) * clamp(0.2 + 0.8 * dot(n, uSunLocal), 0.0, 1.0) + 0.08 * n.y;
  // The surface of a baked grid (and the rim of its walls) takes the texture's light.
  float own = (uBaked == 1 && aDrop <= 0.0) ? 0.0 : 1.0;
  float light = mix(uTexScale, lit, own);
  // Skirts and walls: the surface colour at the very edge, then layers of earth.
  float earth = smoothstep(0.0, uEarth.x, aDrop);
  float s = aDrop / uEarth.y;
  vec3 soil = mix(vec3(0.36, 0.27, 0.19), vec3(0.50, 0.39, 0.28), 0.5 + 0.5 * sin(s * 1.7));
  float fog = clamp((distance(wp.xyz, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, uFog.z);
  vMul = base * (1.0 - earth) * light * (1.0 - fog);
  vAdd = soil * earth * lit * (1.0 - fog) + uFogColor * fog;
  vUv = uUvFromGrid == 1 ? (aPos.xz - uGrid.xy) * uGrid.zw : aUv * uUvMap.xy + uUvMap.zw;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec3 vMul;
in vec3 vAdd;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uTex, vUv).rgb * vMul + vAdd, 1.0);
}
)";

void setColor(GLint loc, engine::Color c) { glUniform3f(loc, c.r, c.g, c.b); }

// Length of the longest axis after the transform. The largest is taken, so uneven scales cannot
// make quads look smaller than they are and pick too coarse a level.
float maxAbsScale(const Mat4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c)
    best = std::max(best, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
  return best;
}

}  // namespace

// If the program does not build, program_ stays 0 and draw returns at once, so the uniform
// locations and the white texel are not needed.
TerrainPass::TerrainPass(const TerrainLook& look, float minQuadPixels) : look_(look), minQuadPixels_(minQuadPixels) {
  program_ = buildProgram("terrain", kVertex, kFragment);
  if (!program_) return;
  auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
  // Filled by position: this list must keep the order of the fields in u_, or values go to the
  // wrong uniforms without any error.
  u_ = {loc("uMvp"),     loc("uModel"),      loc("uCamPos"), loc("uMode"),     loc("uColor"),
        loc("uHeights"), loc("uFogColor"),   loc("uFog"),    loc("uTex"),      loc("uWater"),
        loc("uForest"),  loc("uMeadow"),     loc("uRock"),   loc("uSnow"),     loc("uThresholds"),
        loc("uBaked"),   loc("uUvFromGrid"), loc("uUvMap"),  loc("uGrid"),     loc("uTexScale"),
        loc("uEarth"),   loc("uSunLocal"),   loc("uAmbient")};
  // Untextured meshes sample a white texel, so the fragment shader needs no branch for them.
  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white_ = uploadTexture(white);
}

// Deletes GL objects, so the context they belong to must still be current.
TerrainPass::~TerrainPass() {
  for (auto& [k, m] : meshes_) release(m);
  if (program_) glDeleteProgram(program_);
  if (white_) glDeleteTextures(1, &white_);
}

// Empties the entry but leaves it in the map, because gpuMesh refills the same entry. Its bake
// goes too, as it belongs to the old shape.
void TerrainPass::release(GpuMesh& m) {
  for (auto& c : m.chunks) {
    glDeleteBuffers(1, &c.vbo);
    glDeleteBuffers(1, &c.ibo);
    glDeleteVertexArrays(1, &c.vao);
  }
  m.chunks.clear();
  releaseBaked(m);
}

// Clearing the baked flag is what makes the next draw of a terrain grid bake again.
void TerrainPass::releaseBaked(GpuMesh& m) {
  if (m.bakedTexture) glDeleteTextures(1, &m.bakedTexture);
  m.bakedTexture = 0;
  m.baked = m.bakedColour = false;
  m.bakedFrom.clear();
  m.textureBytes = 0;
}

// Counts the baked textures only, not the white texel or what the texture cache holds.
size_t TerrainPass::textureBytes() const {
  size_t n = 0;
  for (const auto& [k, m] : meshes_) n += m.textureBytes;
  return n;
}

// Frees the buffers of meshes that no longer exist. The GL objects must be released before the
// erase, since the entry holds their only handles.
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

// Returns the mesh's buffers, uploading them on first use or when it has changed. The map key is a
// bare address, which a new mesh may reuse after the old one dies, so the weak owner is compared
// as well. A changed vertex or index count also forces a rebuild.
TerrainPass::GpuMesh& TerrainPass::gpuMesh(const std::shared_ptr<engine::Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  const engine::MeshView view = mesh->view();
  bool stale = g.owner.expired() || g.owner.lock() != mesh || g.vertexCount != view.vertices.size() ||
               g.indexCount != view.indices.size();
  if (!stale) return g;
  // Frees the previous upload first; for a new entry there is nothing to free.
  release(g);
  g.owner = mesh;
  g.vertexCount = view.vertices.size();
  g.indexCount = view.indices.size();
  g.triangles = view.triangleCount();
  g.hasUvs = view.uvs.size() == view.vertices.size() && !view.uvs.empty();
  g.heightMin = g.heightMax = view.vertices.empty() ? 0 : view.vertices[0].y;
  for (const Vec3& p : view.vertices) {
    g.heightMin = std::min(g.heightMin, p.y);
    g.heightMax = std::max(g.heightMax, p.y);
  }
  // One size limit decides both things: smaller meshes get no walls and are not tested for a bake,
  // even if they are regular grids.
  bool terrainSized = g.triangles >= static_cast<size_t>(kTerrainMinTriangles);
  g.terrainGrid = false;
  if (terrainSized) {
    GridInfo grid = detectGrid(*mesh);
    if (grid.regular) {
      g.terrainGrid = true;
      // The grid's local rectangle, for textures that span it.
      engine::Vec3 first = view.vertices.front(), last = view.vertices.back();
      // Vertices are stored row by row, so the first and last are opposite corners. For x from
      // -500 to 500 the shader computes (250 + 500) * 0.001 = 0.75. The signed difference also
      // maps a grid that runs backwards onto 0..1.
      g.grid[0] = first.x;
      g.grid[1] = first.z;
      g.grid[2] = 1.0f / (last.x - first.x);
      g.grid[3] = 1.0f / (last.z - first.z);
      g.gridSpacing = grid.spacing;
    }
  }
  // One tile at a time: the GL keeps its own copy of each, so the upload never holds the
  // whole mesh's tiles twice.
  forEachChunk(*mesh, kChunkQuads, terrainSized, [&](Chunk&& c) {
    GpuChunk gc;
    gc.boundsMin = c.boundsMin;
    gc.boundsMax = c.boundsMax;
    gc.spacing = c.spacing;
    std::vector<uint32_t> all;
    for (auto& lod : c.lods) {
      // All levels share one index buffer, each kept as (first index, count): lists of 600 and 150
      // indices become (0, 600) and (600, 150). The offset must be read before the list is
      // appended.
      gc.lods.emplace_back(all.size(), lod.indices.size());
      all.insert(all.end(), lod.indices.begin(), lod.indices.end());
    }
    glGenVertexArrays(1, &gc.vao);
    glGenBuffers(1, &gc.vbo);
    glGenBuffers(1, &gc.ibo);
    // The vertex array records the index buffer binding and the attribute layout, so it has to be
    // bound before both.
    glBindVertexArray(gc.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gc.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.vertices.size() * sizeof(ChunkVertex)), c.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gc.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ChunkVertex));
    // The locations 0 to 4 must match the layout lines in kVertex, and the sizes and offsets must
    // match ChunkVertex.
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
    // Unbound so that a later index buffer binding does not alter this tile's vertex array.
    glBindVertexArray(0);
    // Copies handles, not buffers; from here release is what deletes them.
    g.chunks.push_back(gc);
  });
  return g;
}

// Makes the texture that carries a grid's light. It first tries to shade the material's own
// texture, which gives colour and light together, and otherwise bakes a map of light alone. The
// caller must pass a regular grid and a sun direction in the mesh's own space.
void TerrainPass::bake(GpuMesh& g, const engine::Mesh& mesh, const std::string& texture, const Sun& sun,
                       TextureCache& textures) {
  releaseBaked(g);
  // Set before any attempt, so a bake that yields nothing is not repeated every frame. Another
  // texture name or a rebuilt mesh starts a new one.
  g.baked = true;
  g.bakedFrom = texture;
  GridInfo grid = detectGrid(mesh);
  std::vector<Vec3> normals = gridNormals(mesh, grid);
  Image image;
  // The cheap tests come first, so no picture is loaded for a mesh without uvs.
  if (!texture.empty() && g.hasUvs && textures.load(texture, image)) {
    ShadedTexture shaded = bakeShadedTexture(image, mesh, grid, normals, sun);
    if (!shaded.image.empty()) {
      image = std::move(shaded.image);
      std::copy(std::begin(shaded.uvMap), std::end(shaded.uvMap), std::begin(g.uvMap));
      g.bakedColour = true;
    } else {
      engine::logWarning("render: \"" + texture + "\" does not map evenly onto its terrain; drawn without relief light");
      // Emptied so that the light-only bake below runs instead of the unshaded picture being
      // uploaded as baked.
      image = {};
    }
  } else {
    image = {};
  }
  if (image.empty()) image = bakeShadeMap(grid, normals, sun);
  if (image.empty()) return;
  g.bakedTexture = uploadTexture(image);
  // A mipmap chain adds about a third: 1024 x 1024 at 4 bytes is 4194304, counted as 5592405.
  g.textureBytes = image.rgba.size() * 4 / 3;  // with its mipmaps
}

// Sets what all meshes share once, then the rest for each renderer. Expects a current context and
// leaves the program in use.
void TerrainPass::draw(const std::vector<const engine::MeshRenderer*>& renderers, const ViewInfo& view,
                       TextureCache& textures, TerrainStats& stats) {
  if (!program_) return;
  glUseProgram(program_);
  glUniform3f(u_.camPos, view.cameraPos.x, view.cameraPos.y, view.cameraPos.z);
  glUniform3f(u_.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
  glUniform3f(u_.fog, view.fogStart, view.fogEnd, kMaxFog);
  glUniform1f(u_.ambient, view.ambient);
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

  for (const engine::MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->triangleCount() == 0) continue;
    GpuMesh& g = gpuMesh(r->mesh);
    const Mat4& model = r->object().localToWorld();
    Mat4 mvp = view.viewProj * model;
    // The model matrix is a rotation and a uniform scale, so its transpose takes the sun home.
    Vec3 sunLocal = kDefaultSun.normalized();
    if (view.hasLight) {
      Vec3 w = view.sunToward;
      // Each component is the dot product of one model column with the sun. Under a scale of 2 the
      // result is twice too long, which normalizing removes.
      sunLocal = Vec3{model.at(0, 0) * w.x + model.at(1, 0) * w.y + model.at(2, 0) * w.z,
                      model.at(0, 1) * w.x + model.at(1, 1) * w.y + model.at(2, 1) * w.z,
                      model.at(0, 2) * w.x + model.at(1, 2) * w.y + model.at(2, 2) * w.z}
                     .normalized();
    }
    const std::string& texName = r->material.mainTexture;
    // The bake keeps the sun and ambient of this moment; the test looks only at whether a bake
    // exists and at the texture name.
    if (g.terrainGrid && (!g.baked || g.bakedFrom != texName)) bake(g, *r->mesh, texName, {sunLocal, view.ambient}, textures);
    // A grid whose texture could not take the light draws that texture lit per vertex.
    const Texture* tex = (g.terrainGrid && g.bakedColour) || texName.empty() ? nullptr : textures.get(texName);
    // A coloured bake counts as a texture although tex is null then, so such a grid still comes
    // out as Textured.
    Shading shading = shadingFor(r->material, g.triangles, g.hasUvs, g.bakedColour || tex != nullptr);
    // The bake is used only where its kind fits the shading: coloured with Textured, light alone
    // with Terrain. A grid whose material is named "lake" becomes Water and is lit per vertex,
    // even though it has a bake.
    bool baked = g.bakedTexture && ((shading == Shading::Textured && g.bakedColour) ||
                                    (shading == Shading::Terrain && !g.bakedColour));
    glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
    glUniform1i(u_.mode, static_cast<int>(shading));
    engine::Color c = r->material.color;
    glUniform4f(u_.color, c.r, c.g, c.b, 1);
    glUniform2f(u_.heights, g.heightMin, g.heightMax);
    glUniform3f(u_.sunLocal, sunLocal.x, sunLocal.y, sunLocal.z);
    glUniform1i(u_.baked, baked ? 1 : 0);
    // The light map is stretched over the grid rectangle and ignores the mesh's uvs; a coloured
    // bake goes through the uvs with its own scale and offset.
    glUniform1i(u_.uvFromGrid, baked && !g.bakedColour ? 1 : 0);
    // Light above 1 does not fit in a texel, so the light map is multiplied back by its maximum. A
    // coloured bake already contains its light and needs a factor of 1.
    glUniform1f(u_.texScale, baked && !g.bakedColour ? kMaxHillshade : 1.0f);
    if (baked && g.bakedColour) glUniform4f(u_.uvMap, g.uvMap[0], g.uvMap[1], g.uvMap[2], g.uvMap[3]);
    else glUniform4f(u_.uvMap, 1, 1, 0, 0);
    glUniform4f(u_.grid, g.grid[0], g.grid[1], g.grid[2], g.grid[3]);
    // Earth shows a few grid steps below the rim, in layers of about 2 % of the relief.
    glUniform3f(u_.earth, g.gridSpacing * 1.5f + 1e-3f, std::max((g.heightMax - g.heightMin) * 0.02f, 1e-3f), 0);
    // White leaves vMul unchanged, so one fragment shader serves meshes with and without a
    // texture.
    GLuint texture = baked ? g.bakedTexture : (tex && shading == Shading::Textured ? tex->id : white_);
    glBindTexture(GL_TEXTURE_2D, texture);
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
      // The bits of k choose a corner: k = 5 takes the largest x, smallest y and largest z. All
      // eight are needed because rotation can bring any of them to the outside of the world box.
      for (int k = 0; k < 8; ++k) {
        Vec3 p = model.multiplyPoint3x4({(k & 1) ? ch.boundsMax.x : ch.boundsMin.x,
                                         (k & 2) ? ch.boundsMax.y : ch.boundsMin.y,
                                         (k & 4) ? ch.boundsMax.z : ch.boundsMin.z});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
      Vec3 cp = view.cameraPos;
      // Clamping the camera into the box gives the box's closest point. A camera inside the box is
      // its own closest point, so the distance is 0.
      Vec3 nearest{std::clamp(cp.x, lo.x, hi.x), std::clamp(cp.y, lo.y, hi.y), std::clamp(cp.z, lo.z, hi.z)};
      float d = Vec3::distance(cp, nearest);
      size_t level = 0;
      if (ch.lods.size() > 1) {
        // Distance from the camera to the tile's world box sets the projected quad size.
        float px = d > 1e-6f ? ch.spacing * scale * view.pixelsPerUnitAtOne / d : 1e9f;
        level = static_cast<size_t>(chooseLod(px, minQuadPixels_, static_cast<int>(ch.lods.size())));
      }
      // Keeps a pointer into g.chunks, so that list must not change until the draws below are
      // done.
      visible.push_back({d, &ch, level});
    }
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
    for (const Visible& v : visible) {
      auto [offset, count] = v.chunk->lods[v.level];
      glBindVertexArray(v.chunk->vao);
      // GL wants the offset in bytes into the bound index buffer: first index 600 becomes 2400.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(offset * sizeof(uint32_t)));
      ++stats.drawn;
      // Includes the skirt and wall triangles, which are part of each level's index list.
      stats.triangles += count / 3;
    }
  }
  glBindVertexArray(0);
}

}  // namespace shell::render
