// core/browser/js_text: UTF-8 text from the page's JavaScript into C++. A JS call that
// answers with text encodes it, leaves the bytes in Module.maastoStaged and returns their
// count (or -1 for no text); takeStagedText copies them out. In JS, text from C++ is read
// with new TextDecoder().decode(HEAPU8.subarray(ptr, ptr + len)), which keeps embedded NULs
// and turns bad bytes into U+FFFD.
#pragma once

#include <optional>
#include <string>

namespace engine::js {

// The staged bytes of the last call that returned byteCount; nothing for a negative count.
std::optional<std::string> takeStagedText(int byteCount);

}  // namespace engine::js
