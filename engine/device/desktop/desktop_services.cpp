// The desktop's platform services: a gpsd where a receiver is attached; the location,
// compass and browser otherwise come from the shell (fixed positions, GPX replay, simulated
// keys, xdg-open).
#include "engine/device/gpsd_client.hpp"
#include "engine/device/platform_services.hpp"

namespace engine {

namespace {

class GpsdSource final : public LiveLocationSource {
 public:
  bool connect(const std::string& host, int port) { return client_.connect(host, port); }

  // A receiver that went away may be back: starting again is how the app retries.
  bool start() override { return !client_.failed() || client_.reconnect(); }

  std::optional<LocationReading> poll() override {
    std::optional<LocationReading> latest;
    for (const LocationReading& r : client_.poll()) latest = r;
    return latest;
  }

  bool failed() const override { return client_.failed(); }

 private:
  GpsdClient client_;
};

}  // namespace

std::unique_ptr<LiveLocationSource> connectGpsdSource(const std::string& host, int port) {
  auto source = std::make_unique<GpsdSource>();
  if (!source->connect(host, port)) return nullptr;
  return source;
}

std::unique_ptr<LiveLocationSource> platformLocationSource() { return nullptr; }

std::unique_ptr<PlatformSensors> platformSensors() { return nullptr; }

std::function<void(const std::string&)> platformUrlOpener() { return {}; }

}  // namespace engine
