// The menu at rest allocates nothing: the GUI passes of a still frame, in every edition and
// with the settings bar and the help screen open, reuse what the last frame built.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/runtime/engine.hpp"

namespace {
std::atomic<long> g_varaukset{0};
}

void* operator new(std::size_t n) {
  ++g_varaukset;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The array forms too, so every new and delete of the program pairs malloc with free.
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(MenuAtRest, GuiPassesAllocateNothing) {
  registerAppComponents();
  for (const char* painos : {"Vaaro", "Kupura", "Selko", "Geopark"}) {
    for (bool ohje : {false, true}) {
      SCOPED_TRACE(std::string(painos) + (ohje ? " help" : ""));
      engine::Engine eng;
      eng.device.profile.width = 1080;
      eng.device.profile.height = 1920;
      eng.device.profile.dpi = 420;
      eng.device.profile.platform = engine::Platform::Android;
      eng.settings.setInt("kieli", 2);
      std::string err;
      ASSERT_TRUE(buildEditionScene(eng.newScene(), painos, &err)) << err;
      for (int i = 0; i < 400; ++i) eng.frame();
      Testi::kaytylatausrutiini = 1;
      Testi::ohjenakyvissa = ohje;
      for (Testi* t : eng.scene().all<Testi>()) t->asetusvieritysvaihe = t->asetusvierityslimitti;
      for (int i = 0; i < 5; ++i) eng.frame();
      ASSERT_FALSE(eng.gui.drawList().empty());
      const long ennen = g_varaukset.load();
      for (int i = 0; i < 60; ++i) eng.runGuiPasses();
      EXPECT_EQ(g_varaukset.load() - ennen, 0) << "allocations in 60 still frames' GUI passes";
    }
  }
}

}  // namespace
