/*
 * Lays text out as one batch quad per glyph, without drawing: the caller uploads the atlas and
 * draws the batch afterwards, as the UI pass does in its flush.
 */
#include "shell/render/text_lines.hpp"

#include <cmath>

#include "engine/gui/font.hpp"

namespace shell::render {

void drawTextLines(QuadBatch& b, GlyphAtlas& atlas, const std::vector<std::string>& lines, float rx, float ry,
                   float rw, float rh, int alignment, int size, engine::FontStyle style, engine::Color c) {
  if (!(c.a > 0)) return;  // would blend to nothing
  const engine::Font& font = engine::Font::shared();
  float lh = font.lineHeight(size, style);
  float total = lh * static_cast<float>(lines.size());
  // The remainder picks the column and the quotient the row: 5 gives column 2 and row 1,
  // right-aligned in the middle.
  int col = alignment % 3, row = alignment / 3;
  // Adding 0.5 before the floor rounds to the nearest pixel. A block taller than the rectangle
  // gets a negative offset when centred, so it overhangs top and bottom alike.
  float y = std::floor(ry + (row == 0 ? 0 : row == 1 ? (rh - total) / 2 : rh - total) + 0.5f);
  for (const std::string& line : lines) {
    float w = font.lineWidth(line, size, style);
    float x = std::floor(rx + (col == 0 ? 0 : col == 1 ? (rw - w) / 2 : rw - w) + 0.5f);
    atlas.layoutLine(line, size, style, [&](const GlyphQuad& q) {
      BatchVertex v[4] = {{x + q.x0, y + q.y0, 0, q.u0, q.v0, c.r, c.g, c.b, c.a},
                          {x + q.x1, y + q.y0, 0, q.u1, q.v0, c.r, c.g, c.b, c.a},
                          {x + q.x1, y + q.y1, 0, q.u1, q.v1, c.r, c.g, c.b, c.a},
                          {x + q.x0, y + q.y1, 0, q.u0, q.v1, c.r, c.g, c.b, c.a}};
      b.quad(v, atlas.texture(), Sampling::AlphaFromRed);
    });
    y += lh;
  }
}

}  // namespace shell::render
