// render/renderer: draws one frame of the application into the current GL context: the
// scene through its main camera (terrain tiles, meshes, line ribbons, sprites, 3D texts)
// and then the GUI draw list of the latest repaint on top.
//
// While the view moves the scene may be drawn smaller and scaled up under a sharp GUI (see
// view_motion); the frame after it settles is drawn sharp.
//
// Nothing is drawn when nothing changed: needsRedraw() compares a signature of everything
// that shows (the scene's pose and structure stamps, renderer switches, line versions, sprite
// and text contents, cameras, screen size, draw list) with that of the last drawn frame, so
// an idle map costs no GPU (on a phone: no battery) and next to no CPU: poses are never
// walked, only the stamps read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui_types.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/render/image.hpp"
#include "shell/render/shading.hpp"
#include "shell/render/view_motion.hpp"

namespace shell::render {

struct FrameInput {
  const engine::Scene* scene = nullptr;
  const std::vector<engine::DrawItem>* gui = nullptr;  // null = no GUI
  const engine::UiSystem* ui = nullptr;                 // retained UI panels; null = none
  int width = 0, height = 0;                            // framebuffer pixels
  double time = -1;  // seconds on the engine clock; unknown (negative): every frame is drawn sharp
};

struct RenderStats {
  uint64_t framesDrawn = 0;
  size_t chunksDrawn = 0, chunksCulled = 0;
  size_t terrainTriangles = 0;  // drawn in the last frame
  size_t batchVertices = 0;
  size_t textureBytes = 0;  // on the GPU after the last frame, mipmaps included
  size_t runTimeTextures = 0;  // of pictures made at run time, kept after the last frame
  float sceneScale = 1;  // linear share of the screen the last frame's scene was drawn at
};

struct RendererOptions {
  std::string contentDir;       // "" = the build's content folder
  float minQuadPixels = 28;      // terrain tiles coarsen until a quad spans this many pixels (the normal map keeps the detail)
  TerrainLook terrain;
  MotionFeel motion;
  // Images by resource name, and where each came from; unset = files found in the content folder.
  std::function<ImageSource(const std::string& name, Image& out)> imageLoader;
};

class Renderer {
 public:
  // Needs a current GL context (ES 3.0 or desktop 3.3 core) for its whole life.
  explicit Renderer(RendererOptions opts = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when the shaders did not build (logged).
  bool ok() const;
  bool needsRedraw(const FrameInput& in) const;
  // Draws into the bound framebuffer (viewport = width x height) and records its signature.
  void render(const FrameInput& in);
  // The next needsRedraw() is true (after the GL surface was lost or resized by others).
  void invalidate();
  const RenderStats& stats() const;

  // Signature of what a frame would show; equal signatures draw equal frames.
  uint64_t signature(const FrameInput& in) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace shell::render
