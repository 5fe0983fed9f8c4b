/*
 * Turns height samples or a named shape into Mesh objects. A grid is read by readHeightmap and
 * meshed by buildHeightmapMesh, whole or for one region; heightmapBlock instead carves a band of
 * rows from a whole mesh already built, and returns null where it cannot, so its caller needs
 * another way to get the mesh. The band relies on the vertex and triangle order that
 * buildHeightmapMesh produces, so the two must change together. Bad sizes, files, regions and
 * shape names throw ContentError, and no state is kept between calls.
 */
#include "engine/content/meshes.hpp"

#include <cmath>
#include <fstream>

#include "engine/content/registry.hpp"

namespace engine::content {

// Samples are 16-bit, low byte first, row after row. A longer file is accepted and its tail
// ignored: 3 x 2 samples need 12 bytes, so 11 throws and 14 loads.
std::vector<uint16_t> readHeightmap(const std::string& path, int columns, int rows) {
  if (columns < 2 || rows < 2) throw ContentError("heightmap needs at least 2 x 2 samples");
  // Opened at its end so that tellg gives the file size; the seek back to 0 before reading is
  // therefore required.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw ContentError("cannot read heightmap '" + path + "'");
  size_t n = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  // Size check first: a wrong sample count must not allocate for a grid that is not there.
  auto bytesInFile = static_cast<size_t>(in.tellg());
  if (bytesInFile < n * 2)
    throw ContentError("heightmap '" + path + "' is shorter than " + std::to_string(columns) + " x " +
                       std::to_string(rows) + " samples");
  in.seekg(0);
  std::vector<unsigned char> bytes(n * 2);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The size was right a moment ago, but the read itself can still come up short, and the rest of
  // the buffer would then pass for heights of zero.
  if (static_cast<size_t>(in.gcount()) != bytes.size())
    throw ContentError("heightmap '" + path + "' is shorter than " + std::to_string(columns) + " x " +
                       std::to_string(rows) + " samples");
  std::vector<uint16_t> out(n);
  // Assembled byte by byte, so the result does not depend on the machine's byte order: 0x34, 0x12
  // becomes 0x1234.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return out;
}

// The vector h must hold the whole grid, columns x rows, even when only a region is meshed. The
// region is x0, z0, x1, z1 with both corners included; a negative first value means the whole
// grid.
std::shared_ptr<Mesh> buildHeightmapMesh(const HeightmapGrid& s, const std::vector<uint16_t>& h) {
  int x0 = 0, z0 = 0, x1 = s.columns - 1, z1 = s.rows - 1;
  if (s.region[0] >= 0) {
    x0 = s.region[0]; z0 = s.region[1]; x1 = s.region[2]; z1 = s.region[3];
    if (x0 < 0 || z0 < 0 || x1 >= s.columns || z1 >= s.rows || x1 <= x0 || z1 <= z0)
      throw ContentError("heightmap region outside the grid");
  }
  // Both corners count, hence the + 1: columns 2 to 5 are four vertices and three quads across.
  int cols = x1 - x0 + 1, rows = z1 - z0 + 1;
  auto mesh = std::make_shared<Mesh>();
  // One spare slot: the collider's BVH then reads the vertices in place (see Mesh).
  mesh->vertices.reserve(static_cast<size_t>(cols) * rows + 1);
  mesh->vertices.resize(static_cast<size_t>(cols) * rows);
  mesh->uvs.resize(mesh->vertices.size());
  // Spacing comes from the whole grid, not the region, so a block lies at its true place and
  // shares its edge positions with its neighbours. Five columns over a size of 100 are 25 apart.
  float dx = s.sizeX / static_cast<float>(s.columns - 1), dz = s.sizeZ / static_cast<float>(s.rows - 1);
  // Sample 0 lands on minY and 65535 on maxY.
  float scaleY = (s.maxY - s.minY) / 65535.0f;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      int gx = x0 + c, gz = z0 + r;
      size_t i = static_cast<size_t>(r) * cols + c;
      float y = s.minY + static_cast<float>(h[static_cast<size_t>(gz) * s.columns + gx]) * scaleY;
      mesh->vertices[i] = {s.centerX - s.sizeX * 0.5f + dx * static_cast<float>(gx), y,
                           s.centerZ - s.sizeZ * 0.5f + dz * static_cast<float>(gz)};
      // Also measured over the whole grid, so one texture stretches across all blocks instead of
      // repeating in each.
      mesh->uvs[i] = {static_cast<float>(gx) / static_cast<float>(s.columns - 1),
                      static_cast<float>(gz) / static_cast<float>(s.rows - 1)};
    }
  mesh->indices.reserve(static_cast<size_t>(cols - 1) * (rows - 1) * 6);
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      // Corners of one quad: a, b beside it in x, d and e one row further in z. With three
      // columns, row 1, column 0 gives 3, 4, 6 and 7.
      uint32_t a = static_cast<uint32_t>(r * cols + c), b = a + 1, d = a + static_cast<uint32_t>(cols), e = d + 1;
      // Clockwise seen from above in a left-handed frame, so normals point up.
      mesh->indices.insert(mesh->indices.end(), {a, d, b, b, d, e});
    }
  mesh->recalculateBounds();
  return mesh;
}

// Works only for full-width bands, because a narrower region's vertices are not contiguous in the
// whole grid's arrays. A region marked as the whole grid, with a negative first value, also
// returns null.
std::shared_ptr<Mesh> heightmapBlock(const HeightmapGrid& s, std::shared_ptr<const Mesh> whole) {
  const auto& r = s.region;
  if (!whole || r[0] != 0 || r[2] != s.columns - 1 || r[1] < 0 || r[3] >= s.rows || r[3] <= r[1] ||
      whole->vertices.size() != static_cast<size_t>(s.columns) * s.rows)
    return nullptr;
  // Rows z0..z1 of a row-major grid: their vertices and their quads' triangles are runs of
  // the whole grid's arrays, in the order a grid built of those rows alone would have them.
  const auto cols = static_cast<size_t>(s.columns);
  const auto z0 = static_cast<size_t>(r[1]), z1 = static_cast<size_t>(r[3]);
  // First vertex, vertex count, first index, index count. Five columns with rows 2 to 4 give 10,
  // 15, 48 and 48, at six indices for each of four quads per row.
  return Mesh::blockOf(std::move(whole), z0 * cols, (z1 - z0 + 1) * cols, z0 * (cols - 1) * 6,
                       (z1 - z0) * (cols - 1) * 6);
}

std::shared_ptr<Mesh> buildPrimitive(const std::string& kind) {
  auto m = std::make_shared<Mesh>();
  m->name = kind;
  if (kind == "quad") {
    // One unit wide in the xy plane, facing -z; the plane below is 10 x 10, lies flat and faces
    // up.
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m->uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->indices = {0, 2, 1, 1, 2, 3};
  } else if (kind == "plane") {
    m->vertices = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    m->uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->indices = {0, 2, 1, 1, 2, 3};
  } else if (kind == "cube") {
    // Each face gets four vertices of its own, 24 in all, so faces meeting at an edge need not
    // share normals.
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& f : n) {
      // The helper axis must not be parallel to the face normal, or the cross product would be
      // zero; top and bottom therefore use x, the sides y.
      Vec3 u = std::fabs(f.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
      Vec3 v = Vec3::cross(f, u);
      uint32_t base = static_cast<uint32_t>(m->vertices.size());
      for (int k = 0; k < 4; ++k) {
        float su = (k & 1) ? 0.5f : -0.5f, sv = (k & 2) ? 0.5f : -0.5f;
        m->vertices.push_back(f * 0.5f + u * su + v * sv);
      }
      m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
  } else if (kind == "sphere") {
    const int seg = 16, rings = 8;
    // Both loops include their end, giving 9 x 17 = 153 vertices: the last column repeats the
    // first at the seam, and each pole is 17 vertices at one point.
    for (int r = 0; r <= rings; ++r)
      for (int s = 0; s <= seg; ++s) {
        float th = static_cast<float>(r) / rings * 3.1415927f, ph = static_cast<float>(s) / seg * 6.2831855f;
        m->vertices.push_back({0.5f * std::sin(th) * std::cos(ph), 0.5f * std::cos(th), 0.5f * std::sin(th) * std::sin(ph)});
      }
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < seg; ++s) {
        // The stride is seg + 1 because of the repeated seam column: ring 1 starts at vertex 17
        // and the ring below it at 34.
        uint32_t a = static_cast<uint32_t>(r * (seg + 1) + s), b = a + seg + 1;
        m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
      }
  } else {
    throw ContentError("unknown primitive '" + kind + "' (quad, plane, cube or sphere)");
  }
  m->recalculateBounds();
  // Needs the finished vertices and indices, so it comes after all the shape branches.
  m->recalculateNormals();
  return m;
}

}  // namespace engine::content
