/*
 * Wraps small JavaScript functions that read the browser's state or set fields on Module. Strings
 * come back through a fixed buffer that the script fills as UTF-8, and the safe area through four
 * floats written straight into the program's memory. The functions in namespace web convert these
 * into the values the shell uses.
 */
#include "shell/web/page.hpp"

#include <emscripten.h>

#include "engine/core/log.hpp"

namespace {

// Counts the terminating zero too: stringToUTF8 writes no more than this, so longer text is cut.
constexpr int kTextBytes = 1024;

// clang-format off
EM_JS(void, js_user_agent, (char* out, int size), { stringToUTF8(navigator.userAgent || "", out, size); });
EM_JS(void, js_origin, (char* out, int size), { stringToUTF8(location.origin, out, size); });
EM_JS(void, js_language, (char* out, int size), { stringToUTF8(navigator.language || "", out, size); });
EM_JS(int, js_coarse_pointer, (), { return matchMedia("(pointer: coarse)").matches ? 1 : 0; });
EM_JS(double, js_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// Empty text stands for a browser without screen.orientation.
EM_JS(void, js_orientation, (char* out, int size), {
  stringToUTF8((screen.orientation && screen.orientation.type) || "", out, size);
});
// The page's #safe-area probe is padded by env(safe-area-inset-*).
EM_JS(void, js_safe_area, (float* out), {
  const probe = document.getElementById("safe-area");
  const s = probe ? getComputedStyle(probe) : null;
  const px = (v) => (s ? parseFloat(v) || 0 : 0);
  HEAPF32[(out >> 2) + 0] = px(s && s.paddingTop);
  HEAPF32[(out >> 2) + 1] = px(s && s.paddingRight);
  HEAPF32[(out >> 2) + 2] = px(s && s.paddingBottom);
  HEAPF32[(out >> 2) + 3] = px(s && s.paddingLeft);
});
// The fields are set before the callback runs, so a handler can already read them.
EM_JS(void, js_first_frame, (), {
  Module.maastoFirstFrameMs = performance.now();
  Module.maastoFirstFrame = true;
  if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, js_failure, (const char* text), {
  const message = UTF8ToString(text);
  Module.maastoFailure = message;
  if (Module.onFailure) Module.onFailure(message);
});
// clang-format on

std::string text(void (*js)(char*, int)) {
  char buf[kTextBytes];
  buf[0] = '\0';
  js(buf, sizeof buf);
  return buf;
}

}  // namespace

namespace web {

std::string userAgent() { return text(js_user_agent); }
std::string origin() { return text(js_origin); }

// Falls back to Finnish when the browser names no language.
std::string locale() {
  std::string l = text(js_language);
  for (char& c : l)
    if (c == '-') c = '_';
  return l.empty() ? "fi_FI" : l;
}

float defaultDpi() {
  // A touch screen with ratio 3 gives 480, a desktop screen with ratio 1 gives 96.
  return static_cast<float>((js_coarse_pointer() ? 160.0 : 96.0) * js_device_pixel_ratio());
}

Insets safeAreaInsets() {
  // Filled in the order top, right, bottom, left, in CSS pixels; the zeros remain only until the
  // script writes all four.
  float v[4] = {0, 0, 0, 0};
  js_safe_area(v);
  return {v[0], v[1], v[2], v[3]};
}

std::string orientationType() { return text(js_orientation); }

void markFirstFrame() { js_first_frame(); }

void showFailure(const std::string& message) {
  engine::logError(message);
  js_failure(message.c_str());
}

}  // namespace web
