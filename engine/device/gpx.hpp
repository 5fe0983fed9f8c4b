// device/gpx: the points of a GPX file (track, route and way points), in document order.
// Used to replay a recorded walk through the location service on the desktop and in
// scenarios. Deliberately small: it reads only the elements a position needs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class GpxKind { Track, Route, Waypoint };

struct GpxPoint {
  GpxKind kind = GpxKind::Track;
  double latitude = 0, longitude = 0;
  std::optional<double> elevation;  // metres, <ele>
  std::optional<double> time;       // seconds since 1970 UTC, <time>
  std::optional<double> hdop, vdop; // dilutions of precision, <hdop> and <vdop>
};

// Malformed input ends the parse with a log line; the points read before it are returned.
std::vector<GpxPoint> parseGpx(std::string_view xml);

}  // namespace engine
