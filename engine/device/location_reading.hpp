// device/location_reading: one position report of the location service.
#pragma once

namespace engine {

struct LocationReading {
  double latitude = 0, longitude = 0;  // degrees, WGS84
  double altitude = 0;                 // metres
  float horizontalAccuracy = 0;        // metres
  float verticalAccuracy = 0;          // metres
  double timestamp = 0;                // seconds since 1970-01-01 UTC

  bool operator==(const LocationReading&) const = default;
};

}  // namespace engine
