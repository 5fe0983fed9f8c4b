// device/url: which addresses may be handed to the system browser. Only web pages: the
// addresses come from downloaded data, and a "file:" or script address must never run.
#pragma once

#include <string_view>

namespace engine {

// http:// or https:// (scheme in any case) followed by something, with no blank or
// control character anywhere.
bool isOpenableUrl(std::string_view url);

}  // namespace engine
