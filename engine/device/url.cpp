/*
 * Accepts a web address by its characters and its beginning alone; the rest is not parsed.
 */
#include "engine/device/url.hpp"

#include <cctype>

namespace engine {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  for (std::string_view scheme : {"http://", "https://"})
    if (startsWithNoCase(url, scheme)) return url.size() > scheme.size() && url[scheme.size()] != '/';
  return false;
}

}  // namespace engine
