/*
 * Loads images through the caller's loader on first request, uploads them and keeps them in a map
 * by name. Each request stamps its entry from a rising counter, and endFrame() compares those
 * stamps with the counter's value at the previous frame's end to find run-time pictures that went
 * undrawn. It must therefore run once per frame, after the drawing, since it deletes textures
 * whose pointers get() handed out.
 */
#include "shell/render/texture_cache.hpp"

#include "engine/core/log.hpp"

namespace shell::render {

GLuint uploadTexture(const Image& img, GLuint reuse) {
  GLuint id = reuse;
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mip level read per fragment: a blend of two levels does not show on icons or on the
  // grainy ground, and the software rasteriser samples a single level far faster.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

TextureCache::TextureCache(Loader loader) : loader_(std::move(loader)) {}

TextureCache::~TextureCache() {
  for (auto& [name, e] : textures_) free(e);
}

// Deletes the GL texture and keeps the run-time count in step, but leaves the entry in the map;
// endFrame() erases it afterwards.
void TextureCache::free(Entry& e) {
  if (e.texture.id) glDeleteTextures(1, &e.texture.id);
  e.texture = {};
  if (e.runTime) --runTime_;
  e.runTime = false;
}

const Texture* TextureCache::get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    Entry e;
    Image img;
    const ImageSource source = loader_ ? loader_(name, img) : ImageSource::None;
    if (source != ImageSource::None && !img.empty()) {
      e.texture.id = uploadTexture(img);
      e.texture.width = img.width;
      e.texture.height = img.height;
      e.texture.opaque = opaqueBounds(img);
      e.runTime = source == ImageSource::RunTime;
      runTime_ += e.runTime ? 1 : 0;
    } else {
      engine::logWarning("render: no image for \"" + name + "\"");
    }
    // A failed load is stored as well, with texture id 0, so later calls find the entry and return
    // null without running the loader again.
    it = textures_.emplace(name, e).first;
  }
  it->second.used = ++uses_;
  return it->second.texture.id ? &it->second.texture : nullptr;
}

void TextureCache::endFrame() {
  if (runTime_ > 0) {
    // Gone from the frame: replaced, or its popup closed. The name is forgotten with it, so a
    // name drawn again later loads afresh.
    for (auto it = textures_.begin(); it != textures_.end();) {
      // Stamps up to frameStart_ were given before this frame. With frameStart_ at 10, an entry
      // stamped 10 is freed and one stamped 11 stays.
      if (it->second.runTime && it->second.used <= frameStart_) {
        free(it->second);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    // What is left was all used this frame, so the lowest stamps go first. A count above the limit
    // means a run-time entry exists, so the search finds one to erase.
    while (runTime_ > kMaxRunTimeTextures) {
      auto oldest = textures_.end();
      for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.runTime && (oldest == textures_.end() || it->second.used < oldest->second.used)) oldest = it;
      free(oldest->second);
      textures_.erase(oldest);
    }
  }
  frameStart_ = uses_;
}

// Bypasses the map: each call runs the loader again, and each failure is logged again.
bool TextureCache::load(const std::string& name, Image& out) const {
  if (!name.empty() && loader_ && loader_(name, out) != ImageSource::None && !out.empty()) return true;
  engine::logWarning("render: no image for \"" + name + "\"");
  return false;
}

size_t TextureCache::bytes() const {
  size_t n = 0;
  // Four bytes a pixel, and a third more for the mipmap chain: 256 x 256 comes to 349525 bytes.
  for (const auto& [name, e] : textures_)
    if (e.texture.id) n += static_cast<size_t>(e.texture.width) * static_cast<size_t>(e.texture.height) * 4 * 4 / 3;
  return n;
}

// An existing entry keeps its GL id and gets new contents. A name first seen here is not marked as
// run time, so endFrame() leaves it alone. An empty image changes nothing.
const Texture* TextureCache::put(const std::string& name, const Image& img) {
  if (img.empty()) return nullptr;
  Entry& e = textures_[name];
  e.texture.id = uploadTexture(img, e.texture.id);
  e.texture.width = img.width;
  e.texture.height = img.height;
  e.texture.opaque = opaqueBounds(img);
  e.used = ++uses_;
  return &e.texture;
}

}  // namespace shell::render
