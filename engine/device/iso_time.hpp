// device/iso_time: ISO-8601 UTC timestamps ("2023-05-01T10:00:00.5Z", "...+02:00") as
// seconds since 1970-01-01 UTC, the form GPX files and gpsd report times in.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Nothing for text that is not a complete date and time. No zone given means UTC.
std::optional<double> parseIsoTime(std::string_view text);

}  // namespace engine
