/*
 * Walks the laid-out elements in order, adding panel and text quads to one batch for as long as
 * the clip rectangle stays the same. A change of clip flushes the batch under the old scissor
 * before the next element is added, so the drawing order is kept and neighbours in one scroll view
 * share a flush. Rectangles are flipped to y down for the quads, while the scissor keeps the y-up
 * values.
 */
#include "shell/render/ui_pass.hpp"

#include <cmath>

#include "engine/gui/font.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/components.hpp"
#include "shell/render/gui_pass.hpp"
#include "shell/render/text_lines.hpp"

namespace shell::render {

using engine::Color;

namespace {

struct Box {
  float x, y, w, h;  // y down
};

// Flips the origin from the bottom to the top edge: on a 600 pixel screen, y 100 with height 50
// becomes 450.
Box toGui(const engine::ScreenRect& r, int height) {
  return {r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height};
}

void text(QuadBatch& b, GlyphAtlas& atlas, const engine::UiText& t, Box r) {
  if (t.text.empty()) return;
  const engine::Font& font = engine::Font::shared();
  int size = t.fontSize > 0 ? t.fontSize : engine::kDefaultFontSize;
  // UI texts wrap at their rectangle, as the panels' lists expect.
  auto lines = font.wrapLines(t.text, r.w, size, engine::FontStyle::Normal);
  drawTextLines(b, atlas, lines, r.x, r.y, r.w, r.h, static_cast<int>(t.alignment), size, engine::FontStyle::Normal,
                t.color);
}

}  // namespace

void drawUi(const std::vector<engine::UiElement>& elements, QuadBatch& batch, GlyphAtlas& atlas,
            TextureCache& textures, int width, int height) {
  if (elements.empty()) return;
  engine::Mat4 m = guiMatrix(width, height);
  glEnable(GL_SCISSOR_TEST);
  bool open = false;
  engine::ScreenRect clip;
  // Draws what was gathered under the current clip. The atlas goes up first because the batched
  // text quads sample its texture.
  auto flush = [&] {
    if (!open) return;
    atlas.upload();
    // GL's scissor also counts from the bottom left, so the clip is passed on unflipped.
    glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
              static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
    batch.draw(m);
    batch.clear();
  };
  batch.clear();
  for (const engine::UiElement& e : elements) {
    if (!e.object) continue;
    if (!open || !(e.clip == clip)) {
      flush();
      clip = e.clip;
      open = true;
    }
    Box r = toGui(e.rect, height);
    auto* button = e.object->get<engine::UiButton>();
    if (auto* p = e.object->get<engine::Panel>(); p && p->enabled) {
      Color c = p->color;
      // An enabled button tints its own panel; without an enabled panel its colour has no effect.
      if (button && button->enabled) c = multiply(c, button->color);
      const Texture* t = p->image.empty() ? nullptr : textures.get(p->image);
      const Corners corners = rectCorners(r.x, r.y, r.w, r.h, c);
      // A panel whose image could not be loaded falls back to a plain quad in its colour.
      if (t) batch.image(corners.v, t->outlineOver(r.w, r.h), t->id, Sampling::Rgba);
      else batch.quad(corners.v, 0, Sampling::None);
    }
    // Added after the panel, so an element's text lies over its own background.
    if (auto* t = e.object->get<engine::UiText>(); t && t->enabled) text(batch, atlas, *t, r);
  }
  // The loop flushes on a change of clip, so the last group is still waiting here.
  flush();
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace shell::render
