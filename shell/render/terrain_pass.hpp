// render/terrain_pass: mesh renderers drawn as GPU tiles (see terrain_chunks), culled against
// the view and drawn at the level of detail their distance allows, coloured by height and
// slope or by the terrain's own texture, lit per fragment from a normal map, with distance fog.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/scene/components.hpp"
#include "shell/render/gl.hpp"
#include "shell/render/shading.hpp"
#include "shell/render/texture_cache.hpp"

namespace shell::render {

struct ViewInfo {
  engine::Mat4 viewProj;
  engine::Vec3 cameraPos;
  float pixelsPerUnitAtOne;  // screen pixels covered by one world unit at distance 1
  engine::Color fogColor;
  float fogStart, fogEnd;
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
  void draw(const std::vector<engine::MeshRenderer*>& renderers, const ViewInfo& view, TextureCache& textures,
            TerrainStats& stats);
  // Frees GPU tiles of meshes nobody holds any more.
  void collect();
  // Bytes of the normal maps on the GPU, mipmaps included.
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
    GLuint normalMap = 0;  // terrain grids only
    float grid[4] = {0, 0, 1, 1};
    float gridSpacing = 1;
    size_t textureBytes = 0;
  };
  GpuMesh& gpuMesh(const std::shared_ptr<engine::Mesh>& mesh);
  static void release(GpuMesh& m);

  TerrainLook look_;
  float minQuadPixels_;
  GLuint program_ = 0, white_ = 0;
  struct {
    GLint mvp, model, camPos, mode, color, heights, lightDir, fogColor, fog, tex;
    GLint water, forest, meadow, rock, snow, thresholds;
    GLint normals, normalMapped, grid, earth, sunLocal;
  } u_{};
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
};

}  // namespace shell::render
