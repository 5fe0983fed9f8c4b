// render/terrain_pass: mesh renderers drawn as GPU tiles (see terrain_chunks), culled against
// the view and drawn at the level of detail their distance allows, coloured by height and
// slope or by the terrain's own texture, with distance fog. A terrain grid's relief light is
// baked into its texture (see hillshade), so a fragment costs one texture read; walls and
// other meshes are lit per vertex by the same sun.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/scene/components.hpp"
#include "shell/render/gl.hpp"
#include "shell/render/hillshade.hpp"
#include "shell/render/shading.hpp"
#include "shell/render/texture_cache.hpp"

namespace shell::render {

struct ViewInfo {
  engine::Mat4 viewProj;
  engine::Vec3 cameraPos;
  float pixelsPerUnitAtOne;  // screen pixels covered by one world unit at distance 1
  engine::Color fogColor;
  float fogStart, fogEnd;
  // The scene's light: toward the sun in world space, or none (then the sun stands at the
  // same place in every mesh's own space).
  bool hasLight = false;
  engine::Vec3 sunToward{0, 1, 0};
  float ambient = 0.5f;
};

struct TerrainStats {
  size_t drawn = 0, culled = 0, triangles = 0;
};

class TerrainPass {
 public:
  TerrainPass(const TerrainLook& look, float minQuadPixels);
  ~TerrainPass();
  TerrainPass(const TerrainPass&) = delete;
  TerrainPass& operator=(const TerrainPass&) = delete;

  bool ok() const { return program_ != 0; }
  void draw(const std::vector<const engine::MeshRenderer*>& renderers, const ViewInfo& view, TextureCache& textures,
            TerrainStats& stats);
  // Frees GPU tiles of meshes nobody holds any more.
  void collect();
  // Bytes of the baked terrain textures on the GPU, mipmaps included.
  size_t textureBytes() const;

 private:
  struct GpuChunk {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<size_t, size_t>> lods;  // index offset, count
    engine::Vec3 boundsMin, boundsMax;
    float spacing = 0;
  };
  struct GpuMesh {
    std::weak_ptr<engine::Mesh> owner;
    size_t vertexCount = 0, indexCount = 0;
    std::vector<GpuChunk> chunks;
    float heightMin = 0, heightMax = 0;
    size_t triangles = 0;
    bool hasUvs = false;
    bool terrainGrid = false;
    float grid[4] = {0, 0, 1, 1};  // local x0, z0, 1 / width, 1 / depth of the grid
    float gridSpacing = 1;
    // The baked texture: the material's texture with the light in it, or (without one) the
    // light alone over the grid. Baked once, on the first draw, with the sun of that draw.
    bool baked = false;
    std::string bakedFrom;      // the material texture it was baked from ("" = light alone)
    GLuint bakedTexture = 0;
    bool bakedColour = false;   // false: the light alone, read by the grid position
    float uvMap[4] = {1, 1, 0, 0};
    size_t textureBytes = 0;
  };
  GpuMesh& gpuMesh(const std::shared_ptr<engine::Mesh>& mesh);
  void bake(GpuMesh& g, const engine::Mesh& mesh, const std::string& texture, const Sun& sun,
            TextureCache& textures);
  static void releaseBaked(GpuMesh& m);
  static void release(GpuMesh& m);

  TerrainLook look_;
  float minQuadPixels_;
  GLuint program_ = 0, white_ = 0;
  struct {
    GLint mvp, model, camPos, mode, color, heights, fogColor, fog, tex;
    GLint water, forest, meadow, rock, snow, thresholds;
    GLint baked, uvFromGrid, uvMap, grid, texScale, earth, sunLocal, ambient;
  } u_{};
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
};

}  // namespace shell::render
