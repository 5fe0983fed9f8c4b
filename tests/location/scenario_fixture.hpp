// Scenario runs on the real edition scenes that stay open, so a test can read the engine and
// the controller between script pieces.
#pragma once

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/scenario/runner.hpp"

class Testi;
namespace engine {
class Engine;
}

namespace locationtest {

class Skenaario {
 public:
  Skenaario();
  // Runs the commands; returns the dump lines they printed. Fails the test on an error.
  std::vector<nlohmann::json> aja(const std::string& script);
  engine::Engine& eng();
  Testi& testi();
  // Model-root coordinates of the own marker.
  std::array<float, 3> palloMallissa();

 private:
  std::ostringstream out_;
  size_t luettu_ = 0;
  scenario::Runner runner_;
};

// A fixture file under tests/location/fixtures/.
std::string fixture(const std::string& name);

// Where the conversion puts "lat,lon" on the model plane: x and z of the map root.
std::array<float, 2> tasolle(const std::string& latLon);

// The reference of most tests: Vaaro on a small phone after the intro, a fixed reading at
// the model centre, My Location switched on by its fields.
extern const char* const kVaaroAlku;
extern const char* const kOmaSijaintiPaalle;

}  // namespace locationtest
