// device/gpsd_client: a non-blocking TCP client of gpsd's JSON protocol. It asks for the
// JSON watch stream and turns TPV reports with a fix into location readings; polled once a
// frame, it never waits on the network.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/location_reading.hpp"

namespace engine {

// The reading carried by one gpsd JSON line, if it is a TPV report with a 2D or 3D fix.
std::optional<LocationReading> parseGpsdReport(std::string_view line);

class GpsdClient {
 public:
  GpsdClient() = default;
  ~GpsdClient();
  GpsdClient(const GpsdClient&) = delete;
  GpsdClient& operator=(const GpsdClient&) = delete;

  // Starts connecting; false (with a log line) when the address is unusable or the connect
  // fails at once. A refused connection usually shows up only in a later poll().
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

  int fd_ = -1;
  bool connecting_ = false;
  bool failed_ = false;
  std::string host_;
  int port_ = 0;
  std::string endpoint_;
  std::string outgoing_;
  std::string incoming_;
};

}  // namespace engine
