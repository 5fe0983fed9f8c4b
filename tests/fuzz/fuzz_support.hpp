// Shared bits of the fuzz targets.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Parsers log what they reject; millions of such lines would only slow the fuzzer down.
inline void quietLog() {
  static const bool done = [] {
    engine::Log::global().setStderr(false);
    return true;
  }();
  (void)done;
}

// A broken property is a finding just like a crash.
inline void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzz
