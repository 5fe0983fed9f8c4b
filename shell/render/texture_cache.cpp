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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

TextureCache::TextureCache(Loader loader) : loader_(std::move(loader)) {}

TextureCache::~TextureCache() {
  for (auto& [name, t] : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
}

const Texture* TextureCache::get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    Texture t;
    Image img;
    if (loader_ && loader_(name, img) && !img.empty()) {
      t.id = uploadTexture(img);
      t.width = img.width;
      t.height = img.height;
    } else {
      engine::logWarning("render: no image for \"" + name + "\"");
    }
    it = textures_.emplace(name, t).first;
  }
  return it->second.id ? &it->second : nullptr;
}

size_t TextureCache::bytes() const {
  size_t n = 0;
  for (const auto& [name, t] : textures_)
    if (t.id) n += static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4 * 4 / 3;
  return n;
}

const Texture* TextureCache::put(const std::string& name, const Image& img) {
  if (img.empty()) return nullptr;
  Texture& t = textures_[name];
  t.id = uploadTexture(img, t.id);
  t.width = img.width;
  t.height = img.height;
  return &t;
}

}  // namespace shell::render
