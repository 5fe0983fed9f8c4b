// render/hillshade: the light of a terrain's relief, worked out once from its full-resolution
// height grid and multiplied into its ground texture.
//
// Software GL pays for every texture read of every pixel, so a terrain fragment reads one
// baked texel instead of a colour and a normal. Distant tiles drawn with coarse geometry still
// show every ridge and cut of the full grid. The sun must keep its place on the terrain (it
// rides on the map), which makes the baked light exact.
#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/scene/mesh.hpp"
#include "shell/render/image.hpp"
#include "shell/render/terrain_chunks.hpp"

namespace shell::render {

struct Sun {
  engine::Vec3 toward{0, 1, 0};  // unit, toward the sun, in the mesh's own space
  float ambient = 0.5f;           // share of the light on faces turned away
};

// Soft hillshade: light wraps a little past the terminator, and faces open to the sky get a
// little more. At most kMaxHillshade.
float hillshade(engine::Vec3 normal, const Sun& sun);
inline constexpr float kMaxHillshade = 1.08f;

// Unit normals of a regular grid, one per vertex (central differences, one-sided at the rim).
std::vector<engine::Vec3> gridNormals(const engine::Mesh& mesh, const GridInfo& grid);

// A colour texture with the light multiplied in, cut to the texels the mesh's uvs reach, and
// the map from the mesh's uvs to the cut: uv' = uv * (uvMap[0], uvMap[1]) + (uvMap[2], uvMap[3]).
struct ShadedTexture {
  Image image;
  float uvMap[4] = {1, 1, 0, 0};
};

// Empty when the mesh's uvs are not an affine map of its grid (then nothing can be baked).
ShadedTexture bakeShadedTexture(const Image& colour, const engine::Mesh& mesh, const GridInfo& grid,
                                const std::vector<engine::Vec3>& normals, const Sun& sun);

// The light alone, one texel per grid vertex, stored as light / kMaxHillshade in grey, for
// terrains coloured per vertex.
Image bakeShadeMap(const GridInfo& grid, const std::vector<engine::Vec3>& normals, const Sun& sun);

}  // namespace shell::render
