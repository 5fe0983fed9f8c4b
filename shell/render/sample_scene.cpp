/*
 * Builds a small, repeatable landscape with a camera, a draped line, a marker and a label.
 * sampleHeight() is the common ground: the mesh, the line and both markings take their heights
 * from it, so they fit together at any size.
 */
#include "shell/render/sample_scene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/components.hpp"

namespace shell::render {

using engine::Vec3;

float sampleHeight(float x, float z, float size) {
  float u = x / size, v = z / size;  // -0.5 .. 0.5
  auto bump = [](float du, float dv, float r) { return std::exp(-(du * du + dv * dv) / (r * r)); };
  float h = 0.035f + 0.30f * bump(u - 0.12f, v - 0.10f, 0.16f)  // the fell
            + 0.14f * bump(u + 0.22f, v - 0.18f, 0.12f)   // a lower top
            + 0.03f * std::sin(u * 23.f) * std::cos(v * 19.f)
            - 0.09f * bump(u + 0.18f, v + 0.20f, 0.10f);  // the lake's hollow, flooded below 0
  // Flattens the lake's bottom: with size 1000 its middle would lie near -75 but is held at -15.
  return std::max(h, -0.015f) * size;
}

std::shared_ptr<engine::Mesh> sampleTerrainMesh(int n, float size) {
  // A grid needs two vertices a side; with one, the step below would divide by zero.
  n = std::max(n, 2);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "SampleTerrain";
  float step = size / static_cast<float>(n - 1);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float x = -size / 2 + step * static_cast<float>(i), z = -size / 2 + step * static_cast<float>(j);
      mesh->vertices.push_back({x, sampleHeight(x, z, size), z});
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      // With n = 3 the first cell has a = 0, b = 1, c = 3 and d = 4; its triangles 0-3-4 and 0-4-1
      // share the diagonal and wind the same way.
      auto a = static_cast<uint32_t>(j * n + i), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
      mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
    }
  // The y bounds start inside out, so the first vertex sets both.
  mesh->boundsMin = {-size / 2, 1e30f, -size / 2};
  mesh->boundsMax = {size / 2, -1e30f, size / 2};
  for (auto& p : mesh->vertices) {
    mesh->boundsMin.y = std::min(mesh->boundsMin.y, p.y);
    mesh->boundsMax.y = std::max(mesh->boundsMax.y, p.y);
  }
  return mesh;
}

void buildSampleScene(engine::Scene& scene, const SampleSceneOptions& o) {
  const float s = o.size;
  engine::Object& cam = scene.create("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.add<engine::Camera>();
  camera.fieldOfView = 60;
  camera.nearClip = 1;
  camera.farClip = s * 10;
  camera.pixelWidth = o.screenWidth;
  camera.pixelHeight = o.screenHeight;
  cam.setPosition({0, s * 0.75f, -s * 0.95f});
  cam.lookAt({0, s * 0.05f, s * 0.05f});

  engine::Object& terrain = scene.create("Terrain");
  auto& mr = terrain.add<engine::MeshRenderer>();
  mr.mesh = sampleTerrainMesh(o.gridVertices, s);
  mr.material.name = "terrain";

  // A line from the lake shore over the fell, a little above the ground.
  engine::Object& line = scene.create("Line");
  auto& lr = line.add<engine::LineRenderer>();
  for (int k = 0; k <= 40; ++k) {
    float t = static_cast<float>(k) / 40;
    float x = s * (-0.25f + 0.40f * t), z = s * (-0.15f + 0.30f * t);
    lr.points.push_back({x, sampleHeight(x, z, s) + s * 0.004f, z});
  }
  lr.startWidth = lr.endWidth = s * 0.008f;
  lr.material.color = {0.85f, 0.1f, 0.1f, 1};
  lr.version = 1;

  engine::Object& marker = scene.create("Marker");
  auto& sr = marker.add<engine::SpriteRenderer>();
  sr.sprite = kSampleMarkerSprite;
  // Makes an image 64 pixels wide span a twentieth of the terrain: with size 1000 the value is
  // 1.28, and 64 / 1.28 = 50 units.
  sr.pixelsPerUnit = 64.f / (s * 0.05f);
  // The same shares as the centre of the fell in sampleHeight().
  float mx = s * 0.12f, mz = s * 0.10f;
  marker.setPosition({mx, sampleHeight(mx, mz, s) + s * 0.04f, mz});

  engine::Object& label = scene.create("Label");
  auto& tm = label.add<engine::TextMesh>();
  tm.text = "Huippu";
  tm.characterSize = s * 0.03f;
  tm.fontSize = 13;
  tm.color = {0.1f, 0.1f, 0.1f, 1};
  label.setPosition({mx, sampleHeight(mx, mz, s) + s * 0.09f, mz});
}

Image sampleMarkerImage(int size) {
  Image img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<size_t>(size) * size * 4);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the image's centre, where 1 is the middle of an edge;
      // beyond 0.95 the pixel is clear.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
      bool ring = d > 0.72f && d <= 0.95f;
      p[0] = ring ? 255 : 30;
      p[1] = ring ? 255 : 110;
      p[2] = ring ? 255 : 220;
      p[3] = d <= 0.95f ? 255 : 0;
    }
  return img;
}

}  // namespace shell::render
