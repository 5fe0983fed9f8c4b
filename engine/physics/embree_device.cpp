/*
 * Keeps one Embree device for the process, created by the first embreeDevice call with the thread
 * count stored by then. One mutex guards the device, the count and gTried in both functions, so
 * concurrent first callers create a single device. A call to setThreadCount therefore takes effect
 * only before that first use.
 */
#include "engine/physics/embree_device.hpp"

#include <mutex>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"

namespace engine::physics {
namespace {

std::mutex gMutex;
RTCDevice gDevice = nullptr;
bool gTried = false;
int gThreads = kDefaultEmbreeThreads;

void onEmbreeError(void*, RTCError code, const char* message) {
  logError("physics: Embree error " + std::to_string(static_cast<int>(code)) + ": " +
           (message ? message : ""));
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
    // Set before the attempt, so a failed creation is not retried and later calls return null
    // without logging again.
    gTried = true;
    std::string config = gThreads > 0 ? "threads=" + std::to_string(gThreads) : std::string();
    gDevice = rtcNewDevice(config.c_str());
    if (!gDevice) {
      // With no device to ask, the null argument reads the calling thread's error from the failed
      // creation.
      logError("physics: Embree device could not be created (error " +
               std::to_string(static_cast<int>(rtcGetDeviceError(nullptr))) +
               "); mesh colliders will not be hit");
    } else {
      rtcSetDeviceErrorFunction(gDevice, onEmbreeError, nullptr);
    }
  }
  return gDevice;
}

void setThreadCount(int n) {
  std::lock_guard lock(gMutex);
  if (n < 0) {
    logWarning("physics: thread count " + std::to_string(n) + " ignored, keeping " +
               std::to_string(gThreads));
    return;
  }
  if (gTried) {
    logWarning("physics: thread count " + std::to_string(n) +
               " ignored, the Embree device already runs with " + std::to_string(gThreads));
    return;
  }
  gThreads = n;
}

}  // namespace engine::physics
