// render/texture_cache: GL textures of the scene's images by resource name, loaded once.
// A name without an image is remembered too (logged once), so a missing icon costs nothing
// per frame.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "shell/render/gl.hpp"
#include "shell/render/image.hpp"

namespace shell::render {

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
};

class TextureCache {
 public:
  // Fills the image for a name; false when there is none.
  using Loader = std::function<bool(const std::string& name, Image& out)>;
  explicit TextureCache(Loader loader);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for a name, or null when it has no image.
  const Texture* get(const std::string& name);
  // A texture made from pixels under a name of the caller's choosing (replaces an older one).
  const Texture* put(const std::string& name, const Image& img);
  // Bytes of every texture held, mipmaps included.
  size_t bytes() const;

 private:
  Loader loader_;
  std::unordered_map<std::string, Texture> textures_;
};

GLuint uploadTexture(const Image& img, GLuint reuse = 0);

}  // namespace shell::render
