// device/gpsd_client: a non-blocking TCP client of gpsd's JSON protocol. It asks for the
// JSON watch stream and turns TPV reports with a fix into location readings; polled once a
// frame, it never waits on the network and reads at most kMaxBytesPerPoll per poll, so a
// flooding peer can neither stall a frame nor swell the program. A trouble (no gpsd, a
// hang-up, lines that are not JSON) is logged once until the stream is healthy again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/location_reading.hpp"

namespace engine {

// The reading carried by one gpsd JSON line, if it is a TPV report with a 2D or 3D fix.
// isJson tells whether the line was JSON at all.
std::optional<LocationReading> parseGpsdReport(std::string_view line, bool* isJson = nullptr);

class GpsdClient {
 public:
  GpsdClient() = default;
  ~GpsdClient();
  GpsdClient(const GpsdClient&) = delete;
  GpsdClient& operator=(const GpsdClient&) = delete;

  static constexpr size_t kMaxBytesPerPoll = 64 * 1024;
  // gpsd lines are a few hundred bytes; anything this long without a newline is not gpsd.
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  // Starts connecting; false (with a log line) when the address is unusable. A connection
  // that is refused, at once or later, shows as failed(); reconnect() tries again.
  bool connect(const std::string& host, int port);
  void disconnect();
  // Connects again to the last host and port.
  bool reconnect() { return connect(host_, port_); }
  // Sends and receives what the socket allows; returns the readings that arrived.
  std::vector<LocationReading> poll();
  bool connected() const { return fd_ >= 0 && !connecting_; }
  bool failed() const { return failed_; }

 private:
  void fail(const std::string& why);
  void flushOutgoing();
  void takeLine(std::string_view line, std::vector<LocationReading>& readings);

  int fd_ = -1;
  bool connecting_ = false;
  bool failed_ = false;
  bool troubleLogged_ = false;  // a failure was logged; quiet until JSON arrives again
  bool junkLogged_ = false;     // a line that is not JSON was logged on this connection
  std::string host_;
  int port_ = 0;
  std::string endpoint_;
  std::string outgoing_;
  std::string incoming_;
};

}  // namespace engine
