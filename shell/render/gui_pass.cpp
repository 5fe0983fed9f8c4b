/*
 * Turns the GUI's draw items into quads in list order. Each item adds its background, then its
 * picture, then its text, so text lies over the picture when the batch is drawn in that order.
 * Sizes and positions stay in GUI pixels; guiMatrix supplies the mapping to clip space.
 */
#include "shell/render/gui_pass.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gui/font.hpp"
#include "engine/text/utf8.hpp"
#include "shell/render/text_lines.hpp"

namespace shell::render {

using engine::Color;
using engine::DrawItem;
using engine::FontStyle;
using engine::GuiRect;
using engine::TextAnchor;

namespace {

// Built-in backgrounds (premultiplied by nothing; alpha blends over the map).
constexpr Color kBoxFill{0.08f, 0.08f, 0.08f, 0.62f};
constexpr Color kButtonFill{0.22f, 0.22f, 0.24f, 0.88f};
constexpr Color kButtonEdge{0.55f, 0.55f, 0.58f, 0.9f};
constexpr Color kFieldFill{0.05f, 0.05f, 0.05f, 0.82f};
constexpr float kEdgePx = 1;

void rect(QuadBatch& b, GuiRect r, Color c) { b.quad(rectCorners(r.x, r.y, r.width, r.height, c).v, 0, Sampling::None); }

// An image over r, drawn only where it is not clear.
void picture(QuadBatch& b, GuiRect r, Color c, const Texture& t) {
  b.image(rectCorners(r.x, r.y, r.width, r.height, c).v, t.outlineOver(r.width, r.height), t.id, Sampling::Rgba);
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Names outside the three built-in ones are looked up as textures, and a failed lookup draws
// nothing.
void background(QuadBatch& b, TextureCache& textures, const std::string& name, GuiRect r, float alpha) {
  if (name == "builtin/box") {
    rect(b, r, withAlpha(kBoxFill, alpha));
  } else if (name == "builtin/button") {
    // The edge colour fills the whole rectangle and the button colour covers all but a one-pixel
    // rim. The fill is translucent, so the edge colour also tints the middle.
    rect(b, r, withAlpha(kButtonEdge, alpha));
    rect(b, {r.x + kEdgePx, r.y + kEdgePx, r.width - 2 * kEdgePx, r.height - 2 * kEdgePx}, withAlpha(kButtonFill, alpha));
  } else if (name == "builtin/textfield") {
    rect(b, r, withAlpha(kFieldFill, alpha));
  } else if (const Texture* t = textures.get(name)) {
    picture(b, r, {1, 1, 1, alpha}, *t);
  }
}

// The largest rectangle of the image's aspect inside r, centred.
GuiRect fitInside(GuiRect r, const Texture& t) {
  if (t.width <= 0 || t.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  // The smaller ratio wins: a 200 x 100 image in a 100 x 100 rectangle gets scale 0.5, becomes 100
  // x 50 and sits 25 pixels down.
  float s = std::min(r.width / static_cast<float>(t.width), r.height / static_cast<float>(t.height));
  float w = static_cast<float>(t.width) * s, h = static_cast<float>(t.height) * s;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void text(QuadBatch& b, GlyphAtlas& atlas, const DrawItem& it) {
  if (it.text.empty()) return;
  const engine::Font& font = engine::Font::shared();
  FontStyle style = parseFontStyle(it.fontStyle);
  // Zero or a negative size selects the GUI's default.
  int size = it.fontSize > 0 ? it.fontSize : engine::kDefaultFontSize;
  GuiRect r{it.rect.x + it.padding, it.rect.y + it.padding, it.rect.width - 2 * it.padding,
            it.rect.height - 2 * it.padding};
  // Wrapping uses the width left after padding on both sides; without wrap, only newlines break
  // the text.
  std::vector<std::string> lines =
      it.wrap ? font.wrapLines(it.text, r.width, size, style) : engine::text::split(it.text, '\n');
  drawTextLines(b, atlas, lines, r.x, r.y, r.width, r.height, static_cast<int>(parseAnchor(it.align)), size, style,
                it.color);
}

}  // namespace

// Matching is exact and case-sensitive; other names fall back to Normal.
FontStyle parseFontStyle(const std::string& name) {
  if (name == "bold") return FontStyle::Bold;
  if (name == "italic") return FontStyle::Italic;
  if (name == "bolditalic") return FontStyle::BoldAndItalic;
  return FontStyle::Normal;
}

TextAnchor parseAnchor(const std::string& name) {
  static const char* names[9] = {"UpperLeft",  "UpperCenter",  "UpperRight",  "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  // The table index becomes the enum value, so the order of names must match TextAnchor;
  // "MiddleCenter" gives 4.
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return static_cast<TextAnchor>(i);
  return TextAnchor::UpperLeft;
}

engine::Mat4 guiMatrix(int width, int height) {
  engine::Mat4 m;
  // Clamping to 1 avoids a division by zero for an empty screen.
  float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  m.at(0, 0) = 2 / w;
  // The negative scale flips y. On an 800 x 600 screen the point (400, 150) maps to x = 400 * 2 /
  // 800 - 1 = 0 and y = 1 - 150 * 2 / 600 = 0.5.
  m.at(1, 1) = -2 / h;
  m.at(0, 3) = -1;
  m.at(1, 3) = 1;
  return m;
}

void buildGuiQuads(const std::vector<DrawItem>& items, QuadBatch& batch, GlyphAtlas& atlas, TextureCache& textures) {
  for (const DrawItem& it : items) {
    // The background takes only the item's alpha, while picture and text take its full colour.
    float alpha = it.color.a;
    if (it.background) background(batch, textures, *it.background, it.rect, alpha);
    if (it.texture) {
      if (const Texture* t = textures.get(*it.texture)) {
        // Kind "texture" stretches over the whole rectangle; other kinds keep the image's aspect.
        GuiRect r = it.kind == "texture" ? it.rect : fitInside(it.rect, *t);
        picture(batch, r, it.color, *t);
      }
    }
    text(batch, atlas, it);
  }
}

}  // namespace shell::render
