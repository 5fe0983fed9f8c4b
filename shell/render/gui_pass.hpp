// render/gui_pass: the immediate-mode GUI's draw list as coloured and textured quads:
// built-in backgrounds, images and textures, and text laid out as the GUI measured it
// (same font files, same wrapping, the recorded alignment).
#pragma once

#include <vector>

#include "engine/gui/gui_types.hpp"
#include "shell/render/glyph_atlas.hpp"
#include "shell/render/quad_batch.hpp"
#include "shell/render/texture_cache.hpp"

namespace shell::render {

// Fills the batch in drawing order; coordinates are GUI pixels (origin upper left, y down).
void buildGuiQuads(const std::vector<engine::DrawItem>& items, QuadBatch& batch, GlyphAtlas& atlas,
                   TextureCache& textures);

// Clip matrix for GUI pixels on a width x height screen.
engine::Mat4 guiMatrix(int width, int height);

engine::FontStyle parseFontStyle(const std::string& name);
engine::TextAnchor parseAnchor(const std::string& name);

}  // namespace shell::render
