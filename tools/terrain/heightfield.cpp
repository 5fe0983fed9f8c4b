#include "tools/terrain/heightfield.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/terrain/brush.hpp"

namespace terrain {
namespace {

constexpr uint32_t kSeed = 0x6d61617fu;

uint32_t hash(int32_t x, int32_t y, uint32_t salt) {
  uint32_t h = kSeed ^ salt;
  h ^= static_cast<uint32_t>(x) * 0x27d4eb2du;
  h = (h ^ (h >> 15)) * 0x85ebca6bu;
  h ^= static_cast<uint32_t>(y) * 0x165667b1u;
  h = (h ^ (h >> 13)) * 0xc2b2ae35u;
  return h ^ (h >> 16);
}

double lattice(int32_t x, int32_t y, uint32_t salt) { return hash(x, y, salt) / 4294967295.0; }

double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Value noise in 0..1.
double noise(double x, double y, uint32_t salt) {
  double fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  double tx = smooth(x - fx), ty = smooth(y - fy);
  double a = lattice(ix, iy, salt), b = lattice(ix + 1, iy, salt);
  double c = lattice(ix, iy + 1, salt), d = lattice(ix + 1, iy + 1, salt);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int octaves, uint32_t salt) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(x, y, salt + static_cast<uint32_t>(i) * 101u);
    norm += amp;
    amp *= 0.5;
    x *= 2.03;
    y *= 2.03;
  }
  return sum / norm;
}

struct Summit {
  double x, z, radius, height;
};

// Ridged noise in 0..1: sharp crests where the noise crosses its middle, so 1 - ridged
// gives narrow, branching hollows, which read as stream valleys.
double ridged(double x, double y, int octaves, uint32_t salt) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    double n = 1 - std::fabs(noise(x, y, salt + static_cast<uint32_t>(i) * 131u) * 2 - 1);
    sum += amp * n * n;
    norm += amp;
    amp *= 0.5;
    x *= 2.07;
    y *= 2.07;
  }
  return sum / norm;
}

// A fell: rounded summits over a plain, cut by valleys that branch and meander down the
// slopes and deepen towards the foot, with a few ravines running off the highest summit.
double fell(double x, double z, const Summit* summits, int count, double scale, uint32_t salt) {
  double dome = 0;
  for (int i = 0; i < count; ++i) {
    double dx = (x - summits[i].x) / summits[i].radius, dz = (z - summits[i].z) / summits[i].radius;
    dome += summits[i].height * std::exp(-(dx * dx + dz * dz) * 1.4);
  }
  double u = x / scale, v = z / scale;
  // Domain warp: valleys wander instead of running straight.
  double wu = u + (fbm(u * 0.9 + 7, v * 0.9 - 3, 4, salt + 3) - 0.5) * 1.6;
  double wv = v + (fbm(u * 0.9 - 5, v * 0.9 + 2, 4, salt + 5) - 0.5) * 1.6;
  double hollows = 1 - ridged(wu * 2.2, wv * 2.2, 4, salt + 19);  // 0 on crests, 1 in valleys
  double ax = x - summits[0].x, az = z - summits[0].z;
  double r = std::sqrt(ax * ax + az * az) / summits[0].radius;
  double warp = (fbm(u * 1.5 + 4, v * 1.5 - 2, 4, salt) - 0.5) * 7;
  double radial = std::fabs(std::sin(std::atan2(az, ax) * 3.5 + warp + r * 2.1));
  // Valleys are shallow on the summit plateau, deepest on the mid slopes, gone on the plain.
  double slope = std::min(1.0, r * 1.3) * std::exp(-r * r * 0.45);
  double valleys = 1 - slope * (0.5 * std::pow(hollows, 3) + 0.14 * (1 - std::pow(radial, 0.5)));
  double rough = (fbm(u * 6 + 1, v * 6 + 8, 5, salt + 7) - 0.5) * 0.035;
  double plain = 0.03 + 0.05 * fbm(u * 0.8, v * 0.8, 4, salt + 13);
  double shoulders = 0.9 + 0.2 * fbm(u * 1.7 + 11, v * 1.7 + 4, 4, salt + 29);
  return plain + dome * shoulders * valleys + rough * (0.4 + dome);
}

}  // namespace

double fellVaaro(double x, double z) {
  static const Summit s[] = {{-120, 60, 700, 0.85}, {380, -420, 420, 0.55}, {-520, 620, 380, 0.45}};
  return fell(x, z, s, 3, 900, 11);
}

double fellKupura(double x, double z) {
  static const Summit s[] = {{150, -200, 900, 0.8}, {-900, 900, 600, 0.5}, {1100, 1000, 500, 0.35}};
  return fell(x, z, s, 3, 1600, 23);
}

double fellSelko(double x, double z) {
  static const Summit s[] = {{-600, 300, 2600, 0.9}, {2600, -1400, 1500, 0.55}, {-3200, -2000, 1400, 0.4}};
  return fell(x, z, s, 3, 4500, 37);
}

// The geopark: a low plain with eskers running north-west to south-east, dune fields beside
// them and lakes in the hollows.
double geopark(double x, double z) {
  double u = x / 2400, v = z / 2100;
  double base = 0.2 + 0.45 * fbm(u * 1.1 + 3, v * 1.1 + 9, 6, 51);
  double esker = 0, dunes = 0;
  for (int i = 0; i < 3; ++i) {
    double offset = -1600.0 + 1500.0 * i;
    double along = (x + z) * 0.7071;
    double across = (x - z) * 0.7071 - offset - 220 * std::sin(along / 700 + i);
    double width = 80 + 50 * noise(along / 500, i * 3.0, 61);
    double crest = std::exp(-(across * across) / (width * width));
    double unbroken = smoothstep(0.15, 0.35, noise(along / 900, i * 7.0, 67));
    esker = std::max(esker, crest * unbroken * 0.4);
    // Dunes on the lee side of each esker: crescent ridges across the wind.
    double lee = smoothstep(120, 300, across) * (1 - smoothstep(500, 900, across));
    double wave = 0.5 + 0.5 * std::sin(along / 55 + 3 * noise(x / 300, z / 300, 79));
    dunes = std::max(dunes, lee * unbroken * 0.1 * wave * wave * wave);
  }
  double h = base + esker + dunes;
  const double lakeLevel = 0.36;
  if (h < lakeLevel) h = lakeLevel - 0.01 * (lakeLevel - h);  // water surface, nearly flat
  return h;
}

std::vector<double> sample(HeightFn fn, int cols, int rows, double x0, double x1, double z0, double z1) {
  std::vector<double> out(static_cast<size_t>(cols) * static_cast<size_t>(rows));
  for (int j = 0; j < rows; ++j) {
    double z = z0 + (z1 - z0) * j / (rows - 1);
    for (int i = 0; i < cols; ++i) {
      double x = x0 + (x1 - x0) * i / (cols - 1);
      out[static_cast<size_t>(j) * static_cast<size_t>(cols) + static_cast<size_t>(i)] = fn(x, z);
    }
  }
  return out;
}

std::vector<uint16_t> quantize(const std::vector<double>& heights, double lo, double hi) {
  std::vector<uint16_t> out(heights.size());
  for (size_t i = 0; i < heights.size(); ++i) {
    double t = std::clamp((heights[i] - lo) / (hi - lo), 0.0, 1.0);
    out[i] = static_cast<uint16_t>(std::lround(t * 65535));
  }
  return out;
}

bool writeR16(const std::string& path, const std::vector<uint16_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (uint16_t v : data) {
    unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    ok = ok && std::fwrite(b, 1, 2, f) == 2;
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace terrain
