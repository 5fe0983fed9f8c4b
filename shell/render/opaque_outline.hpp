// render/opaque_outline: the part of an image that can show. Its texels that are not fully
// transparent are bounded once, when the image is loaded, by eight half-planes (rows,
// columns and both diagonals); a quad of the image is drawn cut to that octagon, so the
// rasteriser shades no fragment that would blend to nothing: round icons lose their corners,
// diamond markers three quarters of their square.
#pragma once

#include "shell/render/image.hpp"

namespace shell::render {

// Bounds of the texel squares with alpha above zero, in texels from the upper left: x and y,
// s = x + y and d = x - y. Empty when every texel is clear.
struct OpaqueBounds {
  bool empty = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int s0 = 0, s1 = 0, d0 = 0, d1 = 0;
};

OpaqueBounds opaqueBounds(const Image& img);

// A convex polygon in texture coordinates (0..1 across and down), corners in order.
struct Outline {
  int count = 0;  // 0: nothing shows
  float u[8], v[8];
};

// The bounds grown by `marginTexels` on every side and cut to the image.
Outline outlineOf(const OpaqueBounds& b, int width, int height, float marginTexels);

// How far past its last coloured texel an image drawn at `texelsPerPixel` can still tint a
// fragment: the mip level read is coarser the smaller the image is drawn, its texels cover
// blocks of the full image, and the bilinear filter reaches half a texel beyond them.
float sampledReachTexels(float texelsPerPixel);

}  // namespace shell::render
