// render/sample_scene: a small scene built in code (terrain grid with hills, a lake and a
// snowy top, a marker sprite, a line draped over the ground and a 3D label), for the render
// tests, the frame-rate bench and the desktop program when no edition scene is available.
#pragma once

#include <memory>

#include "engine/scene/mesh.hpp"
#include "engine/scene/scene.hpp"
#include "shell/render/image.hpp"

namespace shell::render {

inline constexpr const char* kSampleMarkerSprite = "sample_marker";

struct SampleSceneOptions {
  int gridVertices = 129;  // per side; 513 for the frame-rate bench
  float size = 1000;       // side of the terrain in world units
  int screenWidth = 270, screenHeight = 480;
};

// Height of the sample terrain at a plane point, in world units.
float sampleHeight(float x, float z, float size);
std::shared_ptr<engine::Mesh> sampleTerrainMesh(int gridVertices, float size);
// Objects "Main Camera", "Terrain", "Marker", "Line", "Label" in the (empty) scene.
void buildSampleScene(engine::Scene& scene, const SampleSceneOptions& opts = {});
// The marker's picture: a ringed disc with a transparent surround.
Image sampleMarkerImage(int size = 64);

}  // namespace shell::render
