// render/ui_pass: the retained UI's panels, buttons and texts, each clipped to its scroll
// view, drawn under the immediate-mode GUI.
#pragma once

#include <vector>

#include "engine/ui/layout.hpp"
#include "shell/render/glyph_atlas.hpp"
#include "shell/render/quad_batch.hpp"
#include "shell/render/texture_cache.hpp"

namespace shell::render {

// Draws the elements in order on a width x height screen (UI rectangles are y up).
void drawUi(const std::vector<engine::UiElement>& elements, QuadBatch& batch, GlyphAtlas& atlas,
            TextureCache& textures, int width, int height);

}  // namespace shell::render
