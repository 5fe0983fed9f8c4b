// Pictures made at run time keep their textures only while frames draw them: a replaced
// picture and a closed popup give theirs back, and only a few stay; packaged images stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/render/offscreen_target.hpp"
#include "shell/render/renderer.hpp"
#include "shell/render/texture_cache.hpp"
#include "tests/render/headless_gl.hpp"

using namespace shell::render;

namespace {

engine::DrawItem picture(const std::string& name) {
  engine::DrawItem it;
  it.kind = "texture";
  it.rect = {0, 0, 16, 16};
  it.texture = name;
  return it;
}

TEST(TextureCache, RunTimePicturesLiveWhileDrawnAndAFewAtTheMost) {
  testGlContext();
  OffscreenTarget target;
  ASSERT_TRUE(target.bind(32, 32));
  RendererOptions opts;
  // "www/..." pictures are made at run time, 8 x 8 pixels; "ikoni" is packaged, 4 x 4.
  opts.imageLoader = [](const std::string& name, Image& out) {
    const bool runTime = name.rfind("www/", 0) == 0;
    if (!runTime && name != "ikoni") return ImageSource::None;
    out.width = out.height = runTime ? 8 : 4;
    out.rgba.assign(static_cast<size_t>(out.width * out.height * 4), 200);
    return runTime ? ImageSource::RunTime : ImageSource::Packaged;
  };
  Renderer r(opts);
  auto bytes = [](int side) { return static_cast<size_t>(side * side * 4 * 4 / 3); };
  struct Frame {
    const char* what;
    std::vector<std::string> drawn;
    size_t runTime, textureBytes;
  } frames[] = {
      {"icon and a picture", {"ikoni", "www/kamerakuva1"}, 1, bytes(4) + bytes(8)},
      {"the picture replaced", {"ikoni", "www/kamerakuva2"}, 1, bytes(4) + bytes(8)},
      {"the popup closed", {"ikoni"}, 0, bytes(4)},
      {"six pictures in one frame", {"www/a", "www/b", "www/c", "www/d", "www/e", "www/f"}, kMaxRunTimeTextures,
       bytes(4) + kMaxRunTimeTextures * bytes(8)},
      {"nothing drawn", {}, 0, bytes(4)},
      {"a picture drawn again", {"www/kamerakuva2"}, 1, bytes(4) + bytes(8)},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    std::vector<engine::DrawItem> gui;
    for (const auto& name : f.drawn) gui.push_back(picture(name));
    r.render({nullptr, &gui, nullptr, 32, 32});
    EXPECT_EQ(r.stats().runTimeTextures, f.runTime);
    EXPECT_EQ(r.stats().textureBytes, f.textureBytes);
  }
}

}  // namespace
