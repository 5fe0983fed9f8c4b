// The menu at rest allocates nothing: the GUI passes of a still frame, in every edition and
// with the settings bar and the help screen open, reuse what the last frame built.
#include <gtest/gtest.h>

#include <string>

#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/runtime/engine.hpp"
#include "tests/alloc_count/alloc_count.hpp"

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
      const long ennen = alloc_count::varauksia();
      for (int i = 0; i < 60; ++i) eng.runGuiPasses();
      EXPECT_EQ(alloc_count::varauksia() - ennen, 0) << "allocations in 60 still frames' GUI passes";
    }
  }
}

}  // namespace
