// render/texture_cache: GL textures of the scene's images by resource name, loaded once.
// A name without an image is remembered too (logged once), so a missing icon costs nothing
// per frame.
//
// Packaged images stay for the cache's life: there are as many as the content has. A picture
// made at run time (a downloaded webcam image, each under a name of its own) stays only while
// frames draw it: endFrame() frees those the frame did not ask for, so a replaced picture or a
// closed popup gives its texture back, and at most kMaxRunTimeTextures of them stay.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "shell/render/gl.hpp"
#include "shell/render/image.hpp"
#include "shell/render/opaque_outline.hpp"

namespace shell::render {

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
  OpaqueBounds opaque;  // where the image is not clear
  // The part of the image that can show when it is drawn at this many texels a pixel.
  Outline outline(float texelsPerPixel) const {
    return outlineOf(opaque, width, height, sampledReachTexels(texelsPerPixel));
  }
  // The same for the image stretched over w x h pixels.
  Outline outlineOver(float w, float h) const {
    return outline(std::max(static_cast<float>(width) / std::fabs(w), static_cast<float>(height) / std::fabs(h)));
  }
};

// Run-time pictures kept between frames at the most (a popup shows one).
inline constexpr size_t kMaxRunTimeTextures = 4;

class TextureCache {
 public:
  // Fills the image for a name and says where it came from; None when there is none.
  using Loader = std::function<ImageSource(const std::string& name, Image& out)>;
  explicit TextureCache(Loader loader);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for a name, or null when it has no image. Valid until endFrame().
  const Texture* get(const std::string& name);
  // A texture made from pixels under a name of the caller's choosing (replaces an older one).
  const Texture* put(const std::string& name, const Image& img);
  // After a frame's drawing: frees the run-time textures it did not use, then the least
  // recently used beyond kMaxRunTimeTextures.
  void endFrame();
  // The pixels of a named image, read through the loader and not uploaded (for images that
  // are reworked before they reach the GPU); false (logged) when there is none.
  bool load(const std::string& name, Image& out) const;
  // Bytes of every texture held, mipmaps included.
  size_t bytes() const;
  size_t runTimeTextures() const { return runTime_; }

 private:
  struct Entry {
    Texture texture;
    bool runTime = false;
    uint64_t used = 0;  // use count at the last get()
  };
  void free(Entry& e);

  Loader loader_;
  std::unordered_map<std::string, Entry> textures_;
  uint64_t uses_ = 0, frameStart_ = 0;
  size_t runTime_ = 0;
};

// An RGBA texture with mipmaps, filtered from one level, clamped at its edges.
GLuint uploadTexture(const Image& img, GLuint reuse = 0);

}  // namespace shell::render
