// The browser opens a web address in a new tab; the opened page gets no handle back to ours.
#include <emscripten.h>

#include "engine/core/log.hpp"
#include "engine/device/platform_services.hpp"

namespace {

// 0 when the browser blocked the new window (a pop-up blocker).
EM_JS(int, maasto_window_open, (const char* url, int len), {
  var w = window.open(new TextDecoder().decode(HEAPU8.subarray(url, url + len)), "_blank");
  if (!w) return 0;
  w.opener = null;
  return 1;
});

}  // namespace

namespace engine {

std::function<void(const std::string&)> platformUrlOpener() {
  return [](const std::string& url) {
    if (!maasto_window_open(url.data(), static_cast<int>(url.size())))
      logWarning("device: the browser did not open a window for " + url);
  };
}

}  // namespace engine
