// render/text_lines: lines of text placed in a rectangle and drawn from the glyph atlas, for
// the GUI draw list and the retained-UI texts alike.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/gui_types.hpp"
#include "engine/math/vec.hpp"
#include "shell/render/glyph_atlas.hpp"
#include "shell/render/quad_batch.hpp"

namespace shell::render {

// alignment: 0..8 as rows (top, middle, bottom) of columns (left, centre, right); the
// rectangle is in pixels, y down. Each line is snapped to whole pixels.
void drawTextLines(QuadBatch& batch, GlyphAtlas& atlas, const std::vector<std::string>& lines, float x, float y,
                   float width, float height, int alignment, int pixelSize, engine::FontStyle style,
                   engine::Color color);

}  // namespace shell::render
