#include "engine/physics/embree_device.hpp"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/physics/raycast.hpp"

namespace engine::physics {
namespace {

std::mutex gMutex;
RTCDevice gDevice = nullptr;
bool gTried = false;
int gThreads = kDefaultEmbreeThreads;

void onEmbreeError(void*, RTCError code, const char* message) {
  std::fprintf(stderr, "physics: Embree error %d: %s\n", static_cast<int>(code),
               message ? message : "");
}

// Released at exit so Embree's threads stop before static destructors of its library run.
struct DeviceReleaser {
  ~DeviceReleaser() {
    if (gDevice) rtcReleaseDevice(gDevice);
  }
} gReleaser;

}  // namespace

RTCDevice embreeDevice() {
  std::lock_guard lock(gMutex);
  if (!gTried) {
    gTried = true;
    std::string config = gThreads > 0 ? "threads=" + std::to_string(gThreads) : std::string();
    gDevice = rtcNewDevice(config.c_str());
    if (!gDevice) {
      std::fprintf(stderr, "physics: Embree device could not be created (error %d); mesh "
                   "colliders will not be hit\n", static_cast<int>(rtcGetDeviceError(nullptr)));
    } else {
      rtcSetDeviceErrorFunction(gDevice, onEmbreeError, nullptr);
    }
  }
  return gDevice;
}

void setThreadCount(int n) {
  std::lock_guard lock(gMutex);
  if (n < 0) {
    std::fprintf(stderr, "physics: thread count %d ignored, keeping %d\n", n, gThreads);
    return;
  }
  if (gTried) {
    std::fprintf(stderr, "physics: thread count %d ignored, the Embree device already runs "
                 "with %d\n", n, gThreads);
    return;
  }
  gThreads = n;
}

}  // namespace engine::physics
