/*
 * Copies the staged bytes into a string of the announced length, then clears the stage; an empty
 * text skips the copy.
 */
#include "engine/core/browser/js_text.hpp"

#include <emscripten.h>

EM_JS(void, maasto_take_staged, (char* dest), {
  HEAPU8.set(Module.maastoStaged, dest);
  Module.maastoStaged = null;
});

namespace engine::js {

std::optional<std::string> takeStagedText(int byteCount) {
  if (byteCount < 0) return std::nullopt;
  std::string out(static_cast<size_t>(byteCount), '\0');
  if (byteCount > 0) maasto_take_staged(out.data());
  return out;
}

}  // namespace engine::js
