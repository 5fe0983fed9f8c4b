// device/location: the location service as the application sees a phone's: enabled by the
// user or not, started, initialising, running or failed, with the last reading. Its source
// is the platform's own where it has one (the browser's Geolocation API), or the one the
// shell, a test or a scenario chooses: a fixed position, a GPX track replayed on the engine
// clock, a gpsd receiver (desktop only), or a service that never gets a fix or always fails.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/gpx.hpp"
#include "engine/device/location_reading.hpp"
#include "engine/device/platform_services.hpp"

namespace engine {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

// A GPX track prepared for replay: each point's time relative to the first, and the loop
// length (the last point is held as long as the gap before it, then the track restarts).
// Accuracy comes from the point's dilutions of precision times a receiver's range error, or
// from the replay's own figures when the file gives none.
struct GpxReplay {
  std::vector<GpxPoint> points;
  std::vector<double> offsets;  // seconds from the first point
  double period = 0;            // seconds
  std::optional<double> firstTime;
  float horizontalAccuracy = 5.0f;  // metres, for points without <hdop>
  float verticalAccuracy = 10.0f;   // metres, for points without <vdop>

  // Track points if the file has any, else route points, else way points. Points without
  // a time follow the previous one after one second.
  static std::optional<GpxReplay> fromPoints(const std::vector<GpxPoint>& all);
  // The reading elapsed seconds after the replay began.
  LocationReading at(double elapsed) const;
};

class LocationService {
 public:
  LocationService();
  ~LocationService();

  bool isEnabledByUser() const { return enabledByUser_; }
  void setEnabledByUser(bool on) { enabledByUser_ = on; }

  // Starting an already running service keeps it running; starting a failed one tries again.
  void start();
  void stop();
  LocationStatus status() const { return status_; }
  std::optional<LocationReading> lastData() const { return last_; }

  // Sources. Switching source keeps the status; a running service reports from the new one.
  void setFixed(LocationReading r);
  void setStuckInitializing();
  void setFailing();
  // speed > 1 replays the track that many times faster than it was recorded.
  bool loadGpx(const std::string& path, double speed = 1);
  // Accuracy of replayed points whose file gives no dilution of precision, metres.
  void setReplayAccuracy(float horizontal, float vertical);
  // False (logged) where there is no gpsd client, as in the browser.
  bool connectGpsd(const std::string& host = "127.0.0.1", int port = 2947);

  // Advances the source to now (engine clock seconds).
  void update(double now);

 private:
  // Live: a source that reports by itself (the platform's service or a gpsd).
  enum class Source { None, Fixed, Gpx, Live, StuckInitializing, Failing };

  Source source_ = Source::None;
  bool enabledByUser_ = true;
  LocationStatus status_ = LocationStatus::Stopped;
  std::optional<LocationReading> last_;
  LocationReading fixed_;
  std::optional<GpxReplay> replay_;
  std::optional<double> replayStart_;
  double replaySpeed_ = 1;
  float replayHorizontal_ = 5.0f, replayVertical_ = 10.0f;
  std::unique_ptr<LiveLocationSource> live_;
  std::optional<LocationReading> liveLatest_;
};

}  // namespace engine
