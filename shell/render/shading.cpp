/*
 * Picks a mesh's shading by a fixed order of tests on its lower-cased material name, texture and
 * size, where the first match wins.
 */
#include "shell/render/shading.hpp"

#include <algorithm>
#include <cctype>

namespace shell::render {

static bool contains(const std::string& lowered, const char* word) { return lowered.find(word) != std::string::npos; }

Shading shadingFor(const engine::Material& material, size_t triangleCount, bool hasUvs, bool hasTexture) {
  std::string n = material.name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Tested before the texture, so a textured "Lake_01" is still drawn as water.
  if (contains(n, "water") || contains(n, "vesi") || contains(n, "lake") || contains(n, "jarvi")) return Shading::Water;
  if (hasTexture && hasUvs) return Shading::Textured;
  if (contains(n, "terrain") || contains(n, "maasto")) return Shading::Terrain;
  // Size decides for unnamed materials alone.
  if (n.empty() && triangleCount >= static_cast<size_t>(kTerrainMinTriangles)) return Shading::Terrain;
  return Shading::Flat;
}

}  // namespace shell::render
