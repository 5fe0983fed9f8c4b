// Measuring text the font has seen before allocates nothing: every label of every GUI pass
// is measured, and frames at rest must not touch the heap.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/font.hpp"
#include "engine/gui/gui.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace engine {
namespace {

TEST(FontAtRest, MeasuringKnownTextAllocatesNothing) {
  const Font& font = Font::shared();
  const char* texts[] = {"Syötä paikannimi", "Hissi 3\nAuki 9:00 - 16:30\n", "", "\xff bad \xc3"};
  for (const char* t : texts) (void)font.measure(t, 18, FontStyle::Bold);
  Gui gui;
  GuiStyle style;
  style.fontSize = 18;
  const std::string label = "Syötä paikannimi";
  (void)gui.calcSize(label, style);
  const long before = alloc_count::varauksia();
  for (int i = 0; i < 10; ++i) {
    for (const char* t : texts) (void)font.measure(t, 18, FontStyle::Bold);
    (void)gui.calcSize(label, style);
  }
  EXPECT_EQ(alloc_count::varauksia() - before, 0);
}

}  // namespace
}  // namespace engine
