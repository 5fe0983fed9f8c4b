/*
 * Draws a frame in layers: terrain, sky, line ribbons, depth-sorted sprites and 3D texts, then
 * retained panels and the immediate-mode GUI. render() refreshes the cached component lists, lets
 * the motion object pick a scale from a hash of the view, and draws the scene either straight into
 * the caller's framebuffer or into a smaller one that is scaled up onto it. The same lists feed
 * signature(), whose value for the last frame needsRedraw() compares with the present one. The
 * layers share one quad batch, so each clears, fills and draws it before the next may touch it.
 */
#include "shell/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/scene/components.hpp"
#include "shell/render/glyph_atlas.hpp"
#include "shell/render/gui_pass.hpp"
#include "shell/render/quad_batch.hpp"
#include "shell/render/ribbon.hpp"
#include "shell/render/sky_pass.hpp"
#include "shell/render/terrain_pass.hpp"
#include "shell/render/texture_cache.hpp"
#include "shell/render/ui_pass.hpp"
#include "shell/render/upscale_pass.hpp"
#include "engine/ui/components.hpp"

#ifndef MAASTO_GENERATED_DIR
#define MAASTO_GENERATED_DIR ""
#endif
#ifndef MAASTO_CONTENT_DIR
#define MAASTO_CONTENT_DIR "content"
#endif

namespace shell::render {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

namespace {

constexpr Color kNoCameraBackground{0.2f, 0.2f, 0.22f, 1};
constexpr int kTextRasterPx = 48;        // 3D texts are rasterised at this size and scaled
constexpr float kTextUnitsPerEm = 0.1f;  // world units per font size unit at character size 1
constexpr int kDefaultTextFontSize = 13;
// Fog over the terrain starts at the distance of the terrain's centre and is full (capped) the
// camera's haze depth of terrain radii beyond it.
constexpr float kSkyHorizonShare = 0.45f;  // the sky's gradient reaches this far down the screen
constexpr float kLineLiftQuads = 0.6f;     // lines drawn nearer by this many quads of the drawn level

// A word-at-a-time hash over the bytes of plain values (not for security: it only tells
// frames apart).
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void mix(uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  // Takes eight bytes at a time and then a last word of the 0 to 7 bytes left. The count left goes
  // into the top byte of that word, so one zero byte and two zero bytes hash differently although
  // both words are zero.
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    uint64_t w = 0;
    for (; n >= 8; n -= 8, b += 8) {
      std::memcpy(&w, b, 8);
      mix(w);
    }
    w = 0;
    std::memcpy(&w, b, n);
    mix(w ^ (static_cast<uint64_t>(n) << 56));
  }
  // Hashes the raw bytes of the value, so it suits plain values without padding or owned memory; a
  // pointer counts by its address, not by what it points to.
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  // The length goes in first, so that "ab" followed by "c" does not hash like "a" followed by
  // "bc".
  void add(const std::string& s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
  void add(const Color& c) { bytes(&c, sizeof c); }
};

bool visible(const engine::Toggle& t) { return t.enabled && t.object().activeInHierarchy(); }

// Depth is measured along the camera's forward direction, not as straight distance; c is a
// borrowed pointer to either a SpriteRenderer or a TextMesh, which the drawing loop tells apart.
struct Transparent {
  float depth;
  const engine::Component* c;
};

}  // namespace

// Members are built in the order declared here: opts must stay first, because images, textures,
// terrain and motion are built from it, and the default image loader keeps a pointer to this
// object, so an Impl must not be moved.
struct Renderer::Impl {
  RendererOptions opts;
  ContentImages images;
  TextureCache textures;
  GlyphAtlas atlas;
  QuadBatch batch;
  TerrainPass terrain;
  SkyPass sky;
  RenderStats stats;
  // Means nothing until drawnOnce is true; invalidate() only drops that flag and leaves the old
  // value.
  uint64_t lastSignature = 0;
  bool drawnOnce = false;
  ViewMotion motion;
  UpscalePass reduced;  // the moving view's scene, scaled up onto the screen
  // Kept from frame to frame so that a frame allocates nothing for them.
  std::vector<engine::UiElement> uiElements;
  std::vector<const engine::MeshRenderer*> meshes;
  std::vector<Transparent> transparent;  // sprites and 3D texts, back to front

  // The scene's drawn components by kind, gathered again only when its structure changed.
  struct Drawn {
    const engine::Scene* scene = nullptr;
    uint64_t structure = 0;
    std::vector<const engine::MeshRenderer*> meshes;
    std::vector<const engine::SpriteRenderer*> sprites;
    std::vector<const engine::LineRenderer*> lines;
    std::vector<const engine::TextMesh*> texts;
    std::vector<const engine::Panel*> panels;
    std::vector<const engine::UiText*> uiTexts;
    std::vector<const engine::UiRect*> uiRects;
    std::vector<const engine::UiButton*> uiButtons;
    std::vector<const engine::ScrollView*> scrolls;
    std::vector<const engine::Canvas*> canvases;
    std::vector<const engine::Light*> lights;
    void collect(const engine::Scene& s);
  };
  // Holds raw pointers into the scene, good only while its structure stamp stands; signature() and
  // render() both compare scene and stamp before they read the lists.
  mutable Drawn drawn;

  explicit Impl(RendererOptions o)
      : opts(std::move(o)),
        images(opts.contentDir.empty() ? std::string(MAASTO_CONTENT_DIR) : opts.contentDir, MAASTO_GENERATED_DIR),
        textures(opts.imageLoader ? opts.imageLoader
                                  : TextureCache::Loader([this](const std::string& name, Image& out) {
                                      // A name that is not found and a file that cannot be read
                                      // both end as ImageSource::None.
                                      std::string path = images.find(name);
                                      return !path.empty() && readImageFile(path, out) ? ImageSource::Packaged
                                                                                       : ImageSource::None;
                                    })),
        terrain(opts.terrain, opts.minQuadPixels),
        motion(opts.motion) {}

  uint64_t viewKey(const engine::Camera& cam);
  void clearTo(Color bg);

  void drawScene(const engine::Scene& scene, int height, int drawnHeight);
  void addSprite(const engine::SpriteRenderer& s, Vec3 right, Vec3 up, float pixelsPerUnitAway);
  void addText(const engine::TextMesh& t, Vec3 right, Vec3 up);
  void addLine(const engine::LineRenderer& l, Vec3 cameraPos, float lift);
};

Renderer::Renderer(RendererOptions opts) : impl_(std::make_unique<Impl>(std::move(opts))) {
  if (!ok()) engine::logError("render: shaders did not build; nothing will be drawn");
}

Renderer::~Renderer() = default;

bool Renderer::ok() const { return impl_->batch.ok() && impl_->terrain.ok() && impl_->sky.ok(); }

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::invalidate() { impl_->drawnOnce = false; }

// The cheap tests come first, so the signature is worked out only when they do not settle it. A
// sharp frame that is due after a move counts even when the signature is unchanged, since the last
// frame may have been drawn small.
bool Renderer::needsRedraw(const FrameInput& in) const {
  return !impl_->drawnOnce || impl_->motion.sharpFrameDue(in.time) || signature(in) != impl_->lastSignature;
}

// The poses the 3D scene is seen from: the camera's and the meshes' (the app moves the model,
// not only the camera). Markers or lines changing alone do not make the view move.
uint64_t Renderer::Impl::viewKey(const engine::Camera& cam) {
  // Reads drawn.meshes, so the lists must be fresh before this is called; render() sees to that.
  Hasher h;
  h.add(cam.viewMatrix());
  h.add(cam.projectionMatrix());
  for (auto* m : drawn.meshes)
    if (visible(*m)) h.add(m->object().localToWorld());
  return h.h;
}

void Renderer::Impl::clearTo(Color bg) {
  glClearColor(bg.r, bg.g, bg.b, 1);
  // glClear leaves the depth buffer as it is while depth writes are masked off, so the mask is
  // opened first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Empties all lists before filling them, so no pointer of an earlier scene or structure survives.
// A component goes into the first list whose type matches and no other; a kind not named here is
// neither drawn nor looked at by signature().
void Renderer::Impl::Drawn::collect(const engine::Scene& s) {
  *this = {};
  scene = &s;
  structure = s.structureStamp();
  for (const auto& obj : s.objects()) {
    for (const auto& comp : obj->components()) {
      const engine::Component* c = comp.get();
      if (auto* m = dynamic_cast<const engine::MeshRenderer*>(c)) meshes.push_back(m);
      else if (auto* sp = dynamic_cast<const engine::SpriteRenderer*>(c)) sprites.push_back(sp);
      else if (auto* l = dynamic_cast<const engine::LineRenderer*>(c)) lines.push_back(l);
      else if (auto* t = dynamic_cast<const engine::TextMesh*>(c)) texts.push_back(t);
      else if (auto* p = dynamic_cast<const engine::Panel*>(c)) panels.push_back(p);
      else if (auto* ut = dynamic_cast<const engine::UiText*>(c)) uiTexts.push_back(ut);
      else if (auto* ur = dynamic_cast<const engine::UiRect*>(c)) uiRects.push_back(ur);
      else if (auto* ub = dynamic_cast<const engine::UiButton*>(c)) uiButtons.push_back(ub);
      else if (auto* sv = dynamic_cast<const engine::ScrollView*>(c)) scrolls.push_back(sv);
      else if (auto* cv = dynamic_cast<const engine::Canvas*>(c)) canvases.push_back(cv);
      else if (auto* li = dynamic_cast<const engine::Light*>(c)) lights.push_back(li);
    }
  }
}

// Fields are hashed in a fixed order, list by list. A field that changes the picture but is
// covered by neither stamp has to be added here, or a change to it alone will not cause a redraw.
uint64_t Renderer::signature(const FrameInput& in) const {
  Hasher h;
  h.add(in.width);
  h.add(in.height);
  if (in.scene) {
    // Poses, active switches and the set of components come from the scene's stamps; only
    // the fields that components expose directly are looked at, and no per-object walk.
    Impl::Drawn& d = impl_->drawn;
    if (d.scene != in.scene || d.structure != in.scene->structureStamp()) d.collect(*in.scene);
    h.add(in.scene->changeStamp());
    h.add(in.scene->structureStamp());
    // Fields of hidden objects do not show (the stamp covers switching them on).
    for (auto* m : d.meshes) {
      if (!m->object().activeInHierarchy()) continue;
      h.add(m->enabled);
      // The mesh counts by its address: another mesh object changes the hash, new vertices inside
      // the same object do not.
      h.add(m->mesh.get());
      h.add(m->material.color);
      h.add(m->material.mainTexture);
      h.add(m->material.name);
    }
    for (auto* sp : d.sprites) {
      if (!sp->object().activeInHierarchy()) continue;
      h.add(sp->enabled);
      h.add(sp->sprite);
      h.add(sp->color);
      h.add(sp->pixelsPerUnit);
      h.add(sp->pivot.x);
      h.add(sp->pivot.y);
    }
    for (auto* l : d.lines) {
      if (!l->object().activeInHierarchy()) continue;
      h.add(l->enabled);
      // The points themselves are not hashed; the version and the count stand for them, so whoever
      // moves a point in place has to change the version as well.
      h.add(l->version);
      h.add(l->points.size());
      h.add(l->useWorldSpace);
      h.add(l->startWidth);
      h.add(l->endWidth);
      h.add(l->material.color);
      h.add(l->material.mainTexture);
    }
    for (auto* t : d.texts) {
      if (!t->object().activeInHierarchy()) continue;
      h.add(t->enabled);
      h.add(t->text);
      h.add(t->characterSize);
      h.add(t->fontSize);
      h.add(t->color);
    }
    for (auto* p : d.panels) {
      if (!p->object().activeInHierarchy()) continue;
      h.add(p->enabled);
      h.add(p->image);
      h.add(p->color);
    }
    for (auto* ut : d.uiTexts) {
      if (!ut->object().activeInHierarchy()) continue;
      h.add(ut->enabled);
      h.add(ut->text);
      h.add(ut->fontSize);
      h.add(ut->color);
      h.add(ut->alignment);
    }
    for (auto* ur : d.uiRects) {
      if (!ur->object().activeInHierarchy()) continue;
      h.add(ur->enabled);
      h.add(ur->rect);
    }
    for (auto* ub : d.uiButtons) {
      if (!ub->object().activeInHierarchy()) continue;
      h.add(ub->enabled);
      h.add(ub->color);
    }
    for (auto* sv : d.scrolls) {
      if (!sv->object().activeInHierarchy()) continue;
      h.add(sv->enabled);
      h.add(sv->verticalNormalizedPosition);
      h.add(sv->contentHeight);
    }
    for (auto* cv : d.canvases) {
      if (!cv->object().activeInHierarchy()) continue;
      h.add(cv->enabled);
      h.add(cv->sortOrder);
    }
    for (auto* li : d.lights) {
      if (!li->object().activeInHierarchy()) continue;
      h.add(li->enabled);
      h.add(li->ambient);
    }
    for (const engine::Camera* cam : in.scene->cameras()) {
      h.add(cam->enabled);
      h.add(cam->fieldOfView);
      h.add(cam->nearClip);
      h.add(cam->farClip);
      h.add(cam->pixelWidth);
      h.add(cam->pixelHeight);
      h.add(cam->background);
    }
  }
  if (in.gui) {
    h.add(in.gui->size());
    for (const engine::DrawItem& it : *in.gui) {
      h.add(it.kind);
      h.add(it.rect);
      h.add(it.text);
      // An absent texture is hashed as a one-byte string, which keeps it apart from a texture
      // whose name is present but empty; the background below is treated the same way.
      h.add(it.texture.value_or(std::string("\x01")));
      h.add(it.fontSize);
      h.add(it.color);
      h.add(it.background.value_or(std::string("\x01")));
      h.add(it.align);
      h.add(it.wrap);
      h.add(it.fontStyle);
    }
  }
  return h.h;
}

void Renderer::render(const FrameInput& in) {
  Impl& s = *impl_;
  // Cleared up front because a frame without a visible camera never reaches drawScene(), and
  // because batchVertices is summed over several draws of the batch.
  s.stats.chunksDrawn = s.stats.chunksCulled = s.stats.terrainTriangles = s.stats.batchVertices = 0;
  engine::Camera* cam = in.scene ? in.scene->mainCamera() : nullptr;
  Color bg = cam ? cam->background : kNoCameraBackground;
  bool scene = in.scene && cam && visible(*cam);
  float scale = 1;
  if (scene) {
    Impl::Drawn& d = s.drawn;
    // Repeated here because render() may be called without a signature() before it; it has to
    // precede viewKey(), which walks the mesh list.
    if (d.scene != in.scene || d.structure != in.scene->structureStamp()) d.collect(*in.scene);
    scale = s.motion.scaleFor(s.viewKey(*cam), in.time);
  }
  // At scale 0.5 a screen 1080 wide gives 540; the lower bound of 1 keeps a tiny screen from
  // rounding to an empty target.
  const int rw = std::max(1, static_cast<int>(std::lround(static_cast<float>(in.width) * scale)));
  const int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(in.height) * scale)));
  GLint screen = 0;
  // The caller's framebuffer need not be number 0, so its name is asked for before bind() can
  // change the binding.
  if (scale < 1) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
  if (scale < 1 && s.reduced.bind(rw, rh)) {
    glViewport(0, 0, rw, rh);
    s.clearTo(bg);
    // Levels of detail follow the screen's size, so the sharp frame after a move keeps them.
    s.drawScene(*in.scene, in.height, rh);
    s.reduced.draw(static_cast<GLuint>(screen), in.width, in.height);
    s.stats.sceneScale = scale;
  } else {
    // Reached with a scale below 1 only when the small target could not be bound: the caller's
    // framebuffer is put back and the scene is drawn at full size instead.
    if (scale < 1) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glViewport(0, 0, in.width, in.height);
    s.clearTo(bg);
    if (scene) s.drawScene(*in.scene, in.height, in.height);
    s.stats.sceneScale = 1;
  }

  // From here on order alone decides what lies on top, as depth left by the scene must not hide
  // the GUI.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5 +
  // 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The retained panels lie under the immediate-mode GUI.
  if (in.ui) {
    in.ui->elements(s.uiElements);
    drawUi(s.uiElements, s.batch, s.atlas, s.textures, in.width, in.height);
  }
  if (in.gui && !in.gui->empty()) {
    s.batch.clear();
    buildGuiQuads(*in.gui, s.batch, s.atlas, s.textures);
    // Uploaded after the quads have asked the atlas for their glyphs and before the draw that
    // samples it.
    s.atlas.upload();
    s.stats.batchVertices += s.batch.vertexCount();
    s.batch.draw(guiMatrix(in.width, in.height));
  }
  glDisable(GL_BLEND);
  checkGl("frame");
  s.terrain.collect();
  s.textures.endFrame();
  // Read after collect() and endFrame(), so the figures tell what is kept once the frame is over.
  s.stats.textureBytes = s.textures.bytes() + s.terrain.textureBytes();
  s.stats.runTimeTextures = s.textures.runTimeTextures();
  ++s.stats.framesDrawn;
  // Taken after drawing, from the same input, so an unchanged input compares equal in the next
  // needsRedraw().
  s.lastSignature = signature(in);
  s.drawnOnce = true;
}

// Needs a main camera and fresh lists, both checked by render(). The two heights differ while the
// view moves: height, the screen's, sets terrain detail and line lift, while drawnHeight, the
// target's, sets how many pixels a sprite really covers.
void Renderer::Impl::drawScene(const engine::Scene& scene, int height, int drawnHeight) {
  engine::Camera* cam = scene.mainCamera();
  engine::Object& camObj = cam->object();
  Vec3 camPos = camObj.position(), camRight = camObj.right(), camUp = camObj.up(), camFwd = camObj.forward();
  Mat4 viewProj = cam->projectionMatrix() * cam->viewMatrix();

  // The drawn components come from the lists gathered when the structure last changed: a
  // walk of every component with a type test each frame costs the main thread dearly.
  meshes.clear();
  for (auto* m : drawn.meshes)
    if (visible(*m) && m->mesh) meshes.push_back(m);

  // Fog reaches across the terrain that is shown, whatever its size.
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (auto* m : meshes) {
    const Mat4& w = m->object().localToWorld();
    Vec3 bmin = m->mesh->boundsMin, bmax = m->mesh->boundsMax;
    for (int k = 0; k < 8; ++k) {
      // The bits of k pick a corner: k = 5 takes the largest x, the smallest y and the largest z.
      // All eight are needed because a turned box can have its extremes at any of them.
      Vec3 p = w.multiplyPoint3x4({(k & 1) ? bmax.x : bmin.x, (k & 2) ? bmax.y : bmin.y, (k & 4) ? bmax.z : bmin.z});
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  ViewInfo view;
  view.viewProj = viewProj;
  view.cameraPos = camPos;
  // Pixels that one world unit spans at distance 1; dividing by a distance gives the span there.
  // With a height of 1080 and a field of view of 60 degrees it is 1080 / (2 * 0.577), about 935,
  // so about 9.4 pixels at distance 100.
  view.pixelsPerUnitAtOne =
      static_cast<float>(height) / (2 * std::tan(0.5f * cam->fieldOfView * engine::kDeg2Rad));
  view.fogColor = cam->background;
  // Only the first visible light in the list is used. Its forward axis points the way the light
  // travels, so it is negated to point toward the sun.
  for (auto* light : drawn.lights)
    if (visible(*light)) {
      view.hasLight = true;
      view.sunToward = -light->object().forward();
      view.ambient = light->ambient;
      break;
    }
  // For flat ground 1000 by 1000 the radius is half the diagonal, about 707; seen from 1500 away
  // with a haze depth of 1, fog runs from 1500 to 2207. The small floor under the radius keeps the
  // two ends apart for a mesh that is a single point.
  if (!meshes.empty() && hi.x >= lo.x) {
    Vec3 centre = (lo + hi) * 0.5f;
    float radius = std::max(Vec3::distance(lo, hi) * 0.5f, 1e-3f);
    view.fogStart = Vec3::distance(camPos, centre);
    view.fogEnd = view.fogStart + cam->hazeDepth * radius;
  } else {
    // With no terrain to measure, fog starts only at the far clip distance.
    view.fogStart = cam->farClip;
    view.fogEnd = cam->farClip * 2;
  }

  // The GUI part of the previous frame left depth testing off. LEQUAL also passes a fragment at
  // exactly the cleared depth of 1, which LESS would reject.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  TerrainStats ts;
  terrain.draw(meshes, view, textures, ts);
  sky.draw(cam->background, kSkyHorizonShare);
  stats.chunksDrawn = ts.drawn;
  stats.chunksCulled = ts.culled;
  stats.terrainTriangles = ts.triangles;

  // Lines are opaque bands; sprites and 3D texts blend, drawn back to front.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A coarse tile can stand above the full-detail ground a line was draped on, by at most
  // about its quad size, which grows with distance as levels are chosen by projected size;
  // lines are drawn that share of their distance nearer the camera, so no level hides them.
  float lineLift = kLineLiftQuads * opts.minQuadPixels / view.pixelsPerUnitAtOne;
  batch.clear();
  for (auto* l : drawn.lines)
    if (visible(*l)) addLine(*l, camPos, lineLift);
  stats.batchVertices += batch.vertexCount();
  // Drawn before the blended quads, so that the depth the lines write can hide sprites and texts
  // behind them.
  batch.draw(viewProj, Coverage::DepthCutout);

  // Clear ones would blend to nothing.
  std::vector<Transparent>& order = transparent;
  order.clear();
  for (auto* sp : drawn.sprites)
    if (visible(*sp) && !sp->sprite.empty() && sp->color.a > 0)
      order.push_back({Vec3::dot(sp->object().position() - camPos, camFwd), sp});
  for (auto* t : drawn.texts)
    if (visible(*t) && !t->text.empty() && t->color.a > 0)
      order.push_back({Vec3::dot(t->object().position() - camPos, camFwd), t});
  // Farthest first, as blending needs. The stable sort keeps equal depths in list order, sprites
  // before texts, so overlapping ones do not swap from frame to frame.
  std::stable_sort(order.begin(), order.end(), [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
  batch.clear();
  // When a 1080 high screen is drawn at 540, a value of 935 becomes about 468: each texel covers
  // half the pixels, and the sprite outlines must match that.
  const float drawnPixelsPerUnitAtOne =
      view.pixelsPerUnitAtOne * static_cast<float>(drawnHeight) / static_cast<float>(std::max(height, 1));
  for (const Transparent& t : order) {
    // The skip also keeps the division by depth below from meeting zero or a negative number.
    if (t.depth <= 0) continue;  // behind the camera
    if (auto* sp = dynamic_cast<const engine::SpriteRenderer*>(t.c))
      addSprite(*sp, camRight, camUp, drawnPixelsPerUnitAtOne / t.depth);
    else addText(*static_cast<const engine::TextMesh*>(t.c), camRight, camUp);
  }
  atlas.upload();
  stats.batchVertices += batch.vertexCount();
  // The quads are still tested against the scene's depth but write none, so their clear edges cut
  // nothing out of one another. The mask is opened again afterwards for later depth writes.
  glDepthMask(GL_FALSE);
  batch.draw(viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Adds one line to the batch as a camera-facing band. Fewer than two points, or points that all
// coincide, add nothing. The widths are used as world units even for local points, so the object's
// scale does not change them.
void Renderer::Impl::addLine(const engine::LineRenderer& l, Vec3 cameraPos, float lift) {
  if (l.points.size() < 2) return;
  std::vector<Vec3> world = l.points;
  if (!l.useWorldSpace) {
    const Mat4& m = l.object().localToWorld();
    for (Vec3& p : world) p = m.multiplyPoint3x4(p);
  }
  // Moves each point along its own line of sight, so it stays at the same place on screen and only
  // its depth changes. With a lift of 0.018 a point 100 units away comes 1.8 units nearer.
  for (Vec3& p : world) p = p + (cameraPos - p) * lift;
  auto ribbon = buildRibbon(world, l.startWidth, l.endWidth, cameraPos);
  if (ribbon.empty()) return;
  const Texture* tex = l.material.mainTexture.empty() ? nullptr : textures.get(l.material.mainTexture);
  Color c = l.material.color;
  std::vector<BatchVertex> pairs;
  pairs.reserve(ribbon.size() * 2);
  for (const RibbonPoint& p : ribbon) {
    // u runs along the path from 0 to 1 and v across it, so a texture is stretched once over the
    // whole line.
    pairs.push_back({p.left.x, p.left.y, p.left.z, p.along, 0, c.r, c.g, c.b, c.a});
    pairs.push_back({p.right.x, p.right.y, p.right.z, p.along, 1, c.r, c.g, c.b, c.a});
  }
  // A line whose texture is unset or was not obtained is still drawn, in its plain colour.
  if (tex) batch.strip(pairs, tex->id, Sampling::Rgba);
  else batch.strip(pairs, 0, Sampling::None);
}

// pixelsPerUnitAway: screen pixels a world unit spans at the sprite's distance.
void Renderer::Impl::addSprite(const engine::SpriteRenderer& s, Vec3 right, Vec3 up, float pixelsPerUnitAway) {
  // The size in the world comes from the texture's pixels, so without a texture there is nothing
  // to draw.
  const Texture* tex = textures.get(s.sprite);
  if (!tex) return;
  Vec3 scale = s.object().lossyScale();
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
  // Half extents along the camera's axes: 64 pixels at 100 pixels per unit and scale 1 give 0.32
  // to each side. The absolute scale means a negative one does not mirror the image.
  Vec3 hx = right * (0.5f * static_cast<float>(tex->width) / ppu * std::fabs(scale.x));
  Vec3 hy = up * (0.5f * static_cast<float>(tex->height) / ppu * std::fabs(scale.y));
  // The pivot is the share of the image, from its lower left, that sits on the object's position:
  // 0.5 centres it, while a y of 0 moves the centre up by half the height, so the image stands on
  // the position.
  Vec3 c = s.object().position() + hx * (1 - 2 * s.pivot.x) + hy * (1 - 2 * s.pivot.y);
  Color k = s.color;
  Vec3 p0 = c - hx + hy, p1 = c + hx + hy, p2 = c + hx - hy, p3 = c - hx - hy;
  BatchVertex v[4] = {{p0.x, p0.y, p0.z, 0, 0, k.r, k.g, k.b, k.a},
                      {p1.x, p1.y, p1.z, 1, 0, k.r, k.g, k.b, k.a},
                      {p2.x, p2.y, p2.z, 1, 1, k.r, k.g, k.b, k.a},
                      {p3.x, p3.y, p3.z, 0, 1, k.r, k.g, k.b, k.a}};
  // Screen pixels a texel spans; its inverse tells the mip level the sampler reads.
  const float shown = pixelsPerUnitAway * std::min(std::fabs(scale.x), std::fabs(scale.y)) / ppu;
  // At 93.5 pixels per unit and 100 texels per unit a texel spans 0.935 pixels, so 1.07 texels is
  // passed on. The smaller scale is used because the more squeezed axis packs more texels into a
  // pixel.
  batch.image(v, tex->outline(1 / shown), tex->id, Sampling::Rgba);
}

void Renderer::Impl::addText(const engine::TextMesh& t, Vec3 right, Vec3 up) {
  Vec3 scale = t.object().lossyScale();
  int fontSize = t.fontSize > 0 ? t.fontSize : kDefaultTextFontSize;
  // Character size 1 with font size 13 and scale 1 gives an em of 1.3 world units, so a pixel of
  // the 48 pixel raster is about 0.027 units. Only the vertical scale counts, for width as well as
  // height.
  float em = t.characterSize * kTextUnitsPerEm * static_cast<float>(fontSize) * std::fabs(scale.y);
  float unitsPerPx = em / kTextRasterPx;
  auto lines = [&] {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the last character so that the final line is closed too. A text ending in
    // a line break gets an empty last line, which still counts toward the height and shifts the
    // block up.
    for (size_t i = 0; i <= t.text.size(); ++i)
      if (i == t.text.size() || t.text[i] == '\n') {
        out.push_back(t.text.substr(start, i - start));
        start = i + 1;
      }
    return out;
  }();
  float lh = atlas.lineHeight(kTextRasterPx, engine::FontStyle::Normal);
  float total = lh * static_cast<float>(lines.size());
  Vec3 centre = t.object().position();
  Color k = t.color;
  GLuint tex = atlas.texture();
  float y = -total / 2;  // pixels, down from the text's centre
  for (const std::string& line : lines) {
    // The line is laid out twice: without a callback just for its width, which centres it, and
    // then to emit the glyphs.
    float w = atlas.layoutLine(line, kTextRasterPx, engine::FontStyle::Normal, nullptr);
    float x = -w / 2;
    atlas.layoutLine(line, kTextRasterPx, engine::FontStyle::Normal, [&](const GlyphQuad& q) {
      // Layout pixels count downward while the camera's up axis points upward, hence the minus.
      auto at = [&](float px, float py) { return centre + right * ((x + px) * unitsPerPx) - up * ((y + py) * unitsPerPx); };
      Vec3 a = at(q.x0, q.y0), b = at(q.x1, q.y0), c = at(q.x1, q.y1), d = at(q.x0, q.y1);
      BatchVertex v[4] = {{a.x, a.y, a.z, q.u0, q.v0, k.r, k.g, k.b, k.a},
                          {b.x, b.y, b.z, q.u1, q.v0, k.r, k.g, k.b, k.a},
                          {c.x, c.y, c.z, q.u1, q.v1, k.r, k.g, k.b, k.a},
                          {d.x, d.y, d.z, q.u0, q.v1, k.r, k.g, k.b, k.a}};
      batch.quad(v, tex, Sampling::AlphaFromRed);
    });
    y += lh;
  }
}

}  // namespace shell::render
