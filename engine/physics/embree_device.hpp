// physics/embree_device: the process's one Embree device.
//
// Created on first use with the configured thread count, so that tests and tools that
// never cast against a mesh never start Embree's worker threads.
#pragma once

#include <embree3/rtcore.h>

namespace engine::physics {

// Default worker threads: the BVH is built once per mesh and a phone-sized budget keeps the
// frame thread responsive while a large terrain builds.
inline constexpr int kDefaultEmbreeThreads = 2;

// The shared device; null only if Embree could not start (logged once).
RTCDevice embreeDevice();

}  // namespace engine::physics
