/*
 * Cuts a mesh into self-contained tiles and hands each to a callback. The entry point first tests
 * whether the vertices form a regular grid in x and z. A grid is cut along its lines: one vertex
 * set per tile, lowered copies of its edges, and several index lists over those same vertices.
 * Anything else is sorted into square bins by triangle centre, with one index list per bin. Both
 * paths take their normals and vertex layout from the same helpers, and the level choice at the
 * end works on numbers alone.
 */
#include "shell/render/terrain_chunks.hpp"

#include <algorithm>
#include <cmath>

namespace shell::render {

using engine::Mesh;
using engine::MeshView;
using engine::Vec3;

namespace {

float horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Uses the mesh's own normals only when there is one per vertex; otherwise sums face normals at
// their corners and normalizes the sums.
std::vector<Vec3> vertexNormals(const MeshView& mesh) {
  if (mesh.normals.size() == mesh.vertices.size()) return {mesh.normals.begin(), mesh.normals.end()};
  std::vector<Vec3> n(mesh.vertices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.vertex(t), b = mesh.vertex(t + 1), c = mesh.vertex(t + 2);
    // A triangle with an index past the vertices is skipped whole, so it cannot write outside the
    // sums.
    if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
    // Area-weighted; the sign is made to point up so winding order does not matter.
    Vec3 f = Vec3::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    if (f.y < 0) f = -f;
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (auto& v : n) {
    v = v.normalized();
    // A vertex that no valid triangle touches sums to zero; it gets the up vector, because the
    // vertex shader normalizes what it receives.
    if (v.sqrMagnitude() == 0) v = Vec3::up();
  }
  return n;
}

// Height starts equal to the y position and drop at 0; gridChunks later lowers only the position
// of edge copies. Missing uvs stay 0.
ChunkVertex makeVertex(const MeshView& mesh, const std::vector<Vec3>& normals, uint32_t i) {
  Vec3 p = mesh.vertices[i], n = normals[i];
  ChunkVertex v{p.x, p.y, p.z, n.x, n.y, n.z, p.y, 0, 0, 0};
  if (i < mesh.uvs.size()) {
    v.u = mesh.uvs[i].x;
    v.v = mesh.uvs[i].y;
  }
  return v;
}

void growBounds(Chunk& c, Vec3 p, bool first) {
  if (first) {
    c.boundsMin = c.boundsMax = p;
    return;
  }
  c.boundsMin = {std::min(c.boundsMin.x, p.x), std::min(c.boundsMin.y, p.y), std::min(c.boundsMin.z, p.z)};
  c.boundsMax = {std::max(c.boundsMax.x, p.x), std::max(c.boundsMax.y, p.y), std::max(c.boundsMax.z, p.z)};
}

// Sample lines 0, s, 2s, ... and always the last one, so every level covers the whole tile.
std::vector<int> samples(int last, int s) {
  std::vector<int> out;
  for (int k = 0; k < last; k += s) out.push_back(k);
  out.push_back(last);
  return out;
}

// For each tile: copy its vertices, measure how deep a skirt must hang, append the lowered edge
// copies, then build the index lists. The lists come last because they refer to the copies by
// position.
void gridChunks(const MeshView& mesh, const GridInfo& g, int q, bool walls, const ChunkSink& emit) {
  auto normals = vertexNormals(mesh);
  // The walls' common base lies a little below the lowest point, so even there the model
  // keeps a visible edge.
  float lowest = mesh.vertices[0].y, highest = lowest;
  for (const Vec3& p : mesh.vertices) {
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  // With a relief of 100 and a spacing of 10 the margin is max(12, 20) = 20; the spacing term
  // keeps a wall under nearly flat ground.
  const float base = lowest - std::max((highest - lowest) * kWallBaseShare, g.spacing * 2);
  for (int j0 = 0; j0 < g.rows - 1; j0 += q) {
    for (int i0 = 0; i0 < g.columns - 1; i0 += q) {
      // Neighbouring tiles both hold their shared grid line: 129 columns in steps of 64 give 0..64
      // and 64..128, so no strip between them is left undrawn. The last tile may be narrower.
      int i1 = std::min(i0 + q, g.columns - 1), j1 = std::min(j0 + q, g.rows - 1);
      int w = i1 - i0 + 1, h = j1 - j0 + 1;
      Chunk c;
      c.spacing = g.spacing;
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          auto src = static_cast<uint32_t>(j * g.columns + i);
          c.vertices.push_back(makeVertex(mesh, normals, src));
          growBounds(c, mesh.vertices[src], c.vertices.size() == 1);
        }
      auto at = [w](int i, int j) { return static_cast<uint32_t>(j * w + i); };

      // Inner edges get skirts, the grid's outer rim gets walls down to the common base.
      struct Edge {
        bool inner;
        int fixedI, fixedJ;  // -1 = varies
        float outX, outZ;    // outward direction in grid steps
      };
      const Edge edges[4] = {{j0 > 0, -1, 0, 0, -1}, {j1 < g.rows - 1, -1, h - 1, 0, 1},
                             {i0 > 0, 0, -1, -1, 0}, {i1 < g.columns - 1, w - 1, -1, 1, 0}};
      // A skirt need reach no lower than the deepest dip of a coarse edge under the fine one,
      // which is what a neighbour at another level may leave open; a deeper one only costs
      // fragments hidden under the ground.
      float depth = g.spacing * 0.05f;
      for (int e = 0; e < 4; ++e) {
        int n = edges[e].fixedI < 0 ? w : h;
        auto y = [&](int k) {
          return c.vertices[edges[e].fixedI < 0 ? at(k, edges[e].fixedJ) : at(edges[e].fixedI, k)].py;
        };
        // For each coarser step, compares the straight coarse edge with every vertex it skips.
        // Heights 10, 10, 14 at step 2 give 12 against 10, a gap of 2; with a spacing of 10 the
        // skirt needs 2 * 1.05 + 0.5 = 2.6. The largest need over the four edges serves the whole
        // tile.
        for (int s = 2; s < 2 * n; s *= 2) {
          auto along = samples(n - 1, s);
          for (size_t k = 0; k + 1 < along.size(); ++k)
            for (int m = along[k] + 1; m < along[k + 1]; ++m) {
              float t = static_cast<float>(m - along[k]) / static_cast<float>(along[k + 1] - along[k]);
              float coarse = y(along[k]) + (y(along[k + 1]) - y(along[k])) * t;
              depth = std::max(depth, std::fabs(coarse - y(m)) * 1.05f + g.spacing * 0.05f);
            }
        }
      }
      // Lowered copies of the edge vertices, indexed like the edge.
      uint32_t skirtBase[4] = {0, 0, 0, 0};
      for (int e = 0; e < 4; ++e) {
        if (!edges[e].inner && !walls) continue;
        skirtBase[e] = static_cast<uint32_t>(c.vertices.size());
        int n = edges[e].fixedI < 0 ? w : h;
        // Built from the mesh's first column and row steps, so a wall normal points outward even
        // when the grid runs toward negative x or z.
        Vec3 out = (mesh.vertices[static_cast<size_t>(std::min(1, g.rows - 1)) * g.columns] - mesh.vertices[0]) *
                       edges[e].outZ +
                   (mesh.vertices[1] - mesh.vertices[0]) * edges[e].outX;
        out.y = 0;
        out = out.normalized();
        for (int k = 0; k < n; ++k) {
          int i = edges[e].fixedI < 0 ? k : edges[e].fixedI;
          int j = edges[e].fixedJ < 0 ? k : edges[e].fixedJ;
          ChunkVertex v = c.vertices[at(i, j)];
          float bottom = edges[e].inner ? v.py - depth : base;
          // Must be taken before the position is overwritten below, or the drop would be 0 and the
          // shader would treat the copy as surface.
          v.drop = v.py - bottom;
          v.py = bottom;
          // Skirts keep the surface normal and so are lit like their edge; walls face sideways.
          if (!edges[e].inner) {
            v.nx = out.x;
            v.ny = 0;
            v.nz = out.z;
          }
          c.vertices.push_back(v);
        }
      }
      // growBounds saw surface vertices only. Without this the tile could be culled while its
      // skirt or wall is still in view.
      c.boundsMin.y = walls ? std::min(c.boundsMin.y - depth, base) : c.boundsMin.y - depth;

      int maxSide = std::max(w, h) - 1;
      // A tile 64 quads wide gets steps 1, 2, 4, 8 and 16; one 4 quads wide stops after 1, 2 and
      // 4. Level 0 is made whatever the size.
      for (int level = 0, s = 1; level < kMaxLodLevels && (level == 0 || s <= maxSide); ++level, s *= 2) {
        ChunkLod lod;
        lod.step = static_cast<float>(s);
        auto si = samples(w - 1, s), sj = samples(h - 1, s);
        for (size_t b = 0; b + 1 < sj.size(); ++b)
          for (size_t a = 0; a + 1 < si.size(); ++a) {
            uint32_t v00 = at(si[a], sj[b]), v10 = at(si[a + 1], sj[b]);
            uint32_t v01 = at(si[a], sj[b + 1]), v11 = at(si[a + 1], sj[b + 1]);
            lod.indices.insert(lod.indices.end(), {v00, v01, v11, v00, v11, v10});
          }
        for (int e = 0; e < 4; ++e) {
          if (!edges[e].inner && !walls) continue;
          const auto& along = edges[e].fixedI < 0 ? si : sj;
          for (size_t k = 0; k + 1 < along.size(); ++k) {
            int ka = along[k], kb = along[k + 1];
            uint32_t a = edges[e].fixedI < 0 ? at(ka, edges[e].fixedJ) : at(edges[e].fixedI, ka);
            uint32_t b = edges[e].fixedI < 0 ? at(kb, edges[e].fixedJ) : at(edges[e].fixedI, kb);
            // The copies were appended in edge order, one for every grid line, so line ka has its
            // copy at skirtBase[e] + ka at any level. Using the same samples as the surface keeps
            // skirt and surface joined.
            uint32_t a2 = skirtBase[e] + static_cast<uint32_t>(ka);
            uint32_t b2 = skirtBase[e] + static_cast<uint32_t>(kb);
            lod.indices.insert(lod.indices.end(), {a, b, b2, a, b2, a2});
          }
        }
        c.lods.push_back(std::move(lod));
      }
      emit(std::move(c));
    }
  }
}

// Aims at about 2 * q * q triangles a bin: with q = 64 that is 8192, so 20000 triangles give
// ceil(sqrt(2.44)) = 2 bins a side. The chunks keep spacing 0, as they have a single level and no
// quad size to judge.
void binnedChunks(const MeshView& mesh, int q, const ChunkSink& emit) {
  auto normals = vertexNormals(mesh);
  size_t tris = mesh.triangleCount();
  const size_t perChunk = static_cast<size_t>(2 * q * q);
  int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tris) / perChunk))));
  Vec3 lo = mesh.vertices.empty() ? Vec3{} : mesh.vertices[0], hi = lo;
  for (auto& p : mesh.vertices) {
    lo = {std::min(lo.x, p.x), lo.y, std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), hi.y, std::max(hi.z, p.z)};
  }
  // The floor keeps the bin size above zero when the mesh has no extent in x or z, since it is
  // divided by below.
  float sx = std::max(hi.x - lo.x, 1e-6f) / side, sz = std::max(hi.z - lo.z, 1e-6f) / side;
  std::vector<Chunk> bins(static_cast<size_t>(side * side));
  std::vector<std::vector<int64_t>> remap(bins.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t id[3] = {mesh.vertex(t), mesh.vertex(t + 1), mesh.vertex(t + 2)};
    if (id[0] >= mesh.vertices.size() || id[1] >= mesh.vertices.size() || id[2] >= mesh.vertices.size())
      continue;
    // The centre puts each triangle in exactly one bin; a vertex used from several bins is copied
    // into each of them.
    Vec3 ctr = (mesh.vertices[id[0]] + mesh.vertices[id[1]] + mesh.vertices[id[2]]) / 3;
    // A centre on the far border would give index side, one past the last bin.
    int bx = std::clamp(static_cast<int>((ctr.x - lo.x) / sx), 0, side - 1);
    int bz = std::clamp(static_cast<int>((ctr.z - lo.z) / sz), 0, side - 1);
    size_t b = static_cast<size_t>(bz * side + bx);
    Chunk& c = bins[b];
    if (c.lods.empty()) {
      c.lods.emplace_back();
      // Maps mesh vertices to chunk vertices, -1 meaning not copied yet. It is as long as the
      // mesh's vertex list, so it is made only for bins that receive a triangle.
      remap[b].assign(mesh.vertices.size(), -1);
    }
    for (uint32_t v : id) {
      if (remap[b][v] < 0) {
        remap[b][v] = static_cast<int64_t>(c.vertices.size());
        c.vertices.push_back(makeVertex(mesh, normals, v));
        growBounds(c, mesh.vertices[v], c.vertices.size() == 1);
      }
      c.lods[0].indices.push_back(static_cast<uint32_t>(remap[b][v]));
    }
  }
  for (auto& c : bins)
    if (!c.lods.empty()) emit(std::move(c));
}

}  // namespace

// Every early return leaves regular false, which sends the mesh to the binned path. Only x and z
// are tested; heights are free.
GridInfo detectGrid(const Mesh& mesh) {
  GridInfo g;
  const MeshView view = mesh.view();
  const auto& v = view.vertices;
  if (v.size() < 4) return g;
  float d1 = horizontalDistance(v[1], v[0]);
  if (d1 <= 0) return g;
  const float tol = d1 * 1e-3f;
  size_t cols = 1;
  Vec3 step1 = v[1] - v[0];
  // Walks the first row until the even step breaks. In a 129 x 129 grid vertex 129 starts the next
  // row, so the walk ends with 129 columns.
  while (cols < v.size() && std::fabs(horizontalDistance(v[cols], v[0]) - d1 * cols) < tol * cols &&
         std::fabs((v[cols] - v[cols - 1]).x - step1.x) < tol && std::fabs((v[cols] - v[cols - 1]).z - step1.z) < tol)
    ++cols;
  if (cols < 2 || v.size() % cols != 0) return g;
  size_t rows = v.size() / cols;
  if (rows < 2) return g;
  // Two triangles a quad: 129 x 129 vertices need 6 * 128 * 128 = 98304 indices. A grid with holes
  // fails here.
  if (view.indices.size() != 6 * (cols - 1) * (rows - 1)) return g;
  Vec3 step2 = v[cols] - v[0];
  // The first row alone proves little, so each vertex must lie where the two steps place it,
  // within 0.4 % of the first step.
  for (size_t j = 0; j < rows; ++j)
    for (size_t i = 0; i < cols; ++i) {
      Vec3 expect = v[0] + step1 * static_cast<float>(i) + step2 * static_cast<float>(j);
      Vec3 p = v[j * cols + i];
      if (std::fabs(p.x - expect.x) > tol * 4 || std::fabs(p.z - expect.z) > tol * 4) return g;
    }
  g.regular = true;
  g.columns = static_cast<int>(cols);
  g.rows = static_cast<int>(rows);
  g.spacing = std::max(d1, std::hypot(step2.x, step2.z));
  return g;
}

void forEachChunk(const Mesh& mesh, int chunkQuads, bool walls, const ChunkSink& emit) {
  const MeshView view = mesh.view();
  if (view.vertices.empty() || view.indices.size() < 3) return;
  // A value of 0 or less would keep the tile loops from advancing.
  chunkQuads = std::max(chunkQuads, 1);
  GridInfo g = detectGrid(mesh);
  if (g.regular)
    gridChunks(view, g, chunkQuads, walls, emit);
  else
    binnedChunks(view, chunkQuads, emit);
}

std::vector<Chunk> buildChunks(const Mesh& mesh, int chunkQuads, bool walls) {
  std::vector<Chunk> out;
  forEachChunk(mesh, chunkQuads, walls, [&](Chunk&& c) { out.push_back(std::move(c)); });
  return out;
}

// Each level doubles the quad size: 1.5 px against a minimum of 4 becomes 3, then 6, so level 2.
// The last level is used even if its quads are still too small.
int chooseLod(float quadPx, float minQuadPx, int levelCount) {
  int level = 0;
  float px = quadPx;
  while (level + 1 < levelCount && px < minQuadPx) {
    px *= 2;
    ++level;
  }
  return level;
}

}  // namespace shell::render
