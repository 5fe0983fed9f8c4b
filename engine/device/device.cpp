/*
 * Screens a web address before the browser gets it: a refused one is only logged, an accepted one
 * is recorded and then passed to the opener.
 */
#include "engine/device/device.hpp"

#include "engine/core/log.hpp"

namespace engine {

bool Device::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    // Control characters would garble the log line; show the address escaped.
    std::string shown;
    // The unsigned type keeps UTF-8 bytes above 0x7f out of the c < 0x20 test; a newline (0x0a) is
    // shown as \x0a.
    for (unsigned char c : url) {
      if (c < 0x20 || c == 0x7f) {
        static const char* hex = "0123456789abcdef";
        shown += "\\x";
        shown += hex[c >> 4];
        shown += hex[c & 15];
      } else {
        shown += static_cast<char>(c);
      }
    }
    logWarning("device: refused to open \"" + shown + "\": only http and https addresses open");
    return false;
  }
  openedUrls.push_back(url);
  // Without an opener the address is still recorded and the call still returns true.
  if (opener) opener(url);
  return true;
}

}  // namespace engine
