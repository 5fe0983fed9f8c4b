#include "shell/render/opaque_outline.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace shell::render {

namespace {

constexpr float kSqrt2 = 1.41421356f;
constexpr int kMaxLevel = 15;  // beyond any texture size

// Corners of a convex polygon, cut by the half-plane a*x + b*y <= c.
struct Polygon {
  int n = 0;
  float x[8], y[8];

  void cut(float a, float b, float c) {
    Polygon out;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const float fi = a * x[i] + b * y[i] - c, fj = a * x[j] + b * y[j] - c;
      if (fi <= 0) out.add(x[i], y[i]);
      if ((fi < 0 && fj > 0) || (fi > 0 && fj < 0)) {
        const float t = fi / (fi - fj);
        out.add(x[i] + t * (x[j] - x[i]), y[i] + t * (y[j] - y[i]));
      }
    }
    *this = out;
  }
  void add(float px, float py) {
    if (n < 8) {
      x[n] = px;
      y[n] = py;
      ++n;
    }
  }
};

}  // namespace

OpaqueBounds opaqueBounds(const Image& img) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  int s0 = INT_MAX, s1 = INT_MIN, d0 = INT_MAX, d1 = INT_MIN;
  const uint8_t* p = img.rgba.data();
  const size_t texels = img.rgba.size() / 4;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x);
      if (i >= texels) break;
      if (p[4 * i + 3] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
      s0 = std::min(s0, x + y);
      s1 = std::max(s1, x + y);
      d0 = std::min(d0, x - y);
      d1 = std::max(d1, x - y);
    }
  }
  OpaqueBounds b;
  if (x1 < x0) {
    b.empty = true;
    return b;
  }
  // From texel indices to the edges of their squares.
  b.x0 = x0;
  b.x1 = x1 + 1;
  b.y0 = y0;
  b.y1 = y1 + 1;
  b.s0 = s0;
  b.s1 = s1 + 2;
  b.d0 = d0 - 1;
  b.d1 = d1 + 1;
  return b;
}

Outline outlineOf(const OpaqueBounds& b, int width, int height, float margin) {
  Outline o;
  if (b.empty || width <= 0 || height <= 0) return o;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float x0 = std::max(0.f, static_cast<float>(b.x0) - margin), x1 = std::min(w, static_cast<float>(b.x1) + margin);
  const float y0 = std::max(0.f, static_cast<float>(b.y0) - margin), y1 = std::min(h, static_cast<float>(b.y1) + margin);
  if (!(x1 > x0 && y1 > y0)) return o;
  Polygon poly;
  poly.add(x0, y0);
  poly.add(x1, y0);
  poly.add(x1, y1);
  poly.add(x0, y1);
  const float diagonal = margin * kSqrt2;  // the margin measured along a diagonal's normal
  poly.cut(-1, -1, -(static_cast<float>(b.s0) - diagonal));
  poly.cut(1, 1, static_cast<float>(b.s1) + diagonal);
  poly.cut(-1, 1, -(static_cast<float>(b.d0) - diagonal));
  poly.cut(1, -1, static_cast<float>(b.d1) + diagonal);
  if (poly.n < 3) return o;
  o.count = poly.n;
  for (int i = 0; i < poly.n; ++i) {
    o.u[i] = poly.x[i] / w;
    o.v[i] = poly.y[i] / h;
  }
  return o;
}

float sampledReachTexels(float texelsPerPixel) {
  int level = 0;
  // A level too coarse is only a wider margin; rounding the other way could cut an edge. An
  // unknown scale (NaN, a quad of no size) takes the whole image.
  if (!(texelsPerPixel <= 1))
    level = texelsPerPixel < static_cast<float>(1 << kMaxLevel)
                ? static_cast<int>(std::ceil(std::log2(texelsPerPixel)))
                : kMaxLevel;
  const auto block = static_cast<float>(1 << level);
  // The block a level's texel averages, half a texel of the filter, one texel to spare.
  return (block - 1) + 0.5f * block + 1;
}

}  // namespace shell::render
