// The orientation an edition's controller starts with follows how the device is held.
#include <gtest/gtest.h>

#include "shell/scenario/editions.hpp"

namespace {

// Swapping width and height turns Portrait into LandscapeLeft, while an orientation command after
// the device line wins over what the shape implies.
TEST(EditionOrientation, TheControllerStartsWithTheDevicesOrientation) {
  struct Case {
    const char* setup;
    const char* want;
  } cases[] = {
      {"device ios 1170 2532 460 iPhone14,5\n", "Portrait"},
      {"device ios 2532 1170 460 iPhone14,5\n", "LandscapeLeft"},
      {"device ios 1170 2532 460 iPhone14,5\norientation landscape-right\n", "LandscapeRight"},
  };
  for (const Case& c : cases) {
    scenario::ScriptOutput r =
        scenario::runEditionScript(std::string("edition Selko\n") + c.setup + "step 3\ndump Testi.nayttosuunta Screen.width\n");
    // Stops the test before dumps.at(0), which would throw if the failed run left no dump behind.
    ASSERT_TRUE(r.ok) << c.setup << r.error;
    EXPECT_EQ(r.dumps.at(0)["values"]["Testi.nayttosuunta"], c.want) << c.setup;
  }
}

}  // namespace
