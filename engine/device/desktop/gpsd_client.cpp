/*
 * Streams position fixes from a gpsd daemon over a non-blocking TCP socket. connect() resolves the
 * host, starts the connection and queues the watch command; each poll() then finishes the
 * connection if it is still pending, sends what is queued, reads what has arrived and turns
 * complete lines into readings. A partial line stays in incoming_ until a later poll brings the
 * rest. Errors go through fail(), which closes the socket and drops both buffers, so polling
 * yields nothing until the next connect.
 */
#include "engine/device/gpsd_client.hpp"

#include <errno.h>
#include <netdb.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/device/iso_time.hpp"

namespace engine {

namespace {

// gpsd streams its reports only after a client has asked for them with this command.
constexpr const char* kWatchCommand = "?WATCH={\"enable\":true,\"json\":true};\n";

// A key that is missing, null or not a number gives nullopt, so callers can chain fallbacks.
std::optional<double> number(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

}  // namespace

std::optional<LocationReading> parseGpsdReport(std::string_view line, bool* isJson) {
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  // Set before the checks on content, so a valid report of another class still tells takeLine that
  // the peer speaks JSON.
  if (isJson) *isJson = !j.is_discarded();
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto cls = j.find("class");
  if (cls == j.end() || *cls != "TPV") return std::nullopt;
  auto mode = number(j, "mode");
  auto lat = number(j, "lat");
  auto lon = number(j, "lon");
  // In gpsd's reports mode 2 is a 2D fix and 3 a 3D one; below that there is no position to use.
  if (!mode || *mode < 2 || !lat || !lon) return std::nullopt;

  LocationReading r;
  r.latitude = *lat;
  r.longitude = *lon;
  // "alt" is what older gpsd sends; newer ones split it into MSL and ellipsoid heights.
  r.altitude = number(j, "alt").value_or(number(j, "altMSL").value_or(number(j, "altHAE").value_or(0)));
  if (auto eph = number(j, "eph")) {
    r.horizontalAccuracy = static_cast<float>(*eph);
  } else {
    // Without eph the larger axis error stands in: epx 3 and epy 5 give 5, and neither gives 0.
    r.horizontalAccuracy =
        static_cast<float>(std::max(number(j, "epx").value_or(0), number(j, "epy").value_or(0)));
  }
  r.verticalAccuracy = static_cast<float>(number(j, "epv").value_or(0));
  if (auto t = j.find("time"); t != j.end() && t->is_string())
    r.timestamp = parseIsoTime(t->get<std::string>()).value_or(0);
  return r;
}

GpsdClient::~GpsdClient() { disconnect(); }

void GpsdClient::disconnect() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connecting_ = false;
  outgoing_.clear();
  incoming_.clear();
}

void GpsdClient::fail(const std::string& why) {
  // A receiver that is away stays away for a while: the retries after this one are quiet.
  if (!troubleLogged_) logWarning("gpsd " + endpoint_ + ": " + why + "; keeping the last fix");
  troubleLogged_ = true;
  // Clears incoming_ too, so lines still wanted must be parsed before fail() is called.
  disconnect();
  failed_ = true;
}

// False means a bad port, an unresolved host, no socket or a failed first send. troubleLogged_ is
// left alone, so a retry that fails again stays quiet.
bool GpsdClient::connect(const std::string& host, int port) {
  disconnect();
  failed_ = false;
  junkLogged_ = false;
  host_ = host;
  port_ = port;
  endpoint_ = host + ":" + std::to_string(port);
  if (port <= 0 || port > 65535) {
    fail("invalid port");
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    fail(std::string("cannot resolve: ") + gai_strerror(rc));
    return false;
  }
  fd_ = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 found->ai_protocol);
  int rc = fd_ < 0 ? -1 : ::connect(fd_, found->ai_addr, found->ai_addrlen);
  // Saved at once, because freeaddrinfo may change errno.
  int err = errno;
  freeaddrinfo(found);
  if (fd_ < 0) {
    fail(std::string("cannot connect: ") + strerror(err));
    return false;
  }
  if (rc != 0 && err != EINPROGRESS) {
    // Refused at once (nothing listens on loopback): a later start tries again.
    fail(std::string("cannot connect: ") + strerror(err));
    // True although failed_ is set: connectGpsdSource drops the source on false, and then nothing
    // would be left to retry.
    return true;
  }
  connecting_ = rc != 0;
  outgoing_ = kWatchCommand;
  if (!connecting_) flushOutgoing();
  return fd_ >= 0;
}

void GpsdClient::flushOutgoing() {
  while (fd_ >= 0 && !outgoing_.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the process. A short send leaves the rest queued for the next poll.
    ssize_t n = ::send(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      fail(std::string("send failed: ") + strerror(errno));
      return;
    }
    outgoing_.erase(0, static_cast<size_t>(n));
  }
}

std::vector<LocationReading> GpsdClient::poll() {
  std::vector<LocationReading> readings;
  if (fd_ < 0) return readings;
  if (connecting_) {
    pollfd p{fd_, POLLOUT, 0};
    // Zero time-out: while the connection is pending this returns 0 and the frame goes on.
    if (::poll(&p, 1, 0) <= 0) return readings;
    int err = 0;
    socklen_t len = sizeof err;
    // Writable only means the attempt is over; SO_ERROR tells whether it succeeded.
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) {
      fail(std::string("cannot connect: ") + strerror(err));
      return readings;
    }
    connecting_ = false;
  }
  flushOutgoing();

  char buf[4096];
  size_t taken = 0;
  std::string hangUp;
  // The byte limit bounds the work of one call; what is left waits in the socket for the next.
  while (fd_ >= 0 && taken < kMaxBytesPerPoll) {
    ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, kMaxBytesPerPoll - taken), 0);
    if (n > 0) {
      incoming_.append(buf, static_cast<size_t>(n));
      taken += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    hangUp = n == 0 ? "connection closed" : std::string("receive failed: ") + strerror(errno);
    break;
  }

  // Lines that came before a hang-up still count.
  size_t start = 0, nl;
  while ((nl = incoming_.find('\n', start)) != std::string::npos) {
    takeLine(std::string_view(incoming_).substr(start, nl - start), readings);
    start = nl + 1;
  }
  // Erased once after the loop, as takeLine gets views into this buffer. "A\nB\nC" yields A and B,
  // then erases 4 bytes and keeps "C".
  incoming_.erase(0, start);
  if (!hangUp.empty()) {
    fail(hangUp);
  } else if (incoming_.size() > kMaxLineBytes) {
    fail("line too long; not a gpsd stream");
  }
  return readings;
}

void GpsdClient::takeLine(std::string_view line, std::vector<LocationReading>& readings) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return;
  bool json = false;
  if (auto r = parseGpsdReport(line, &json)) readings.push_back(*r);
  // Any JSON line, with or without a fix, ends the trouble and lets the next failure be logged
  // again.
  if (json) {
    if (troubleLogged_) logInfo("gpsd " + endpoint_ + ": receiving again");
    troubleLogged_ = false;
  } else if (!junkLogged_) {
    junkLogged_ = true;
    logWarning("gpsd " + endpoint_ + ": ignoring lines that are not JSON (" + std::to_string(line.size()) +
               " bytes)");
  }
}

}  // namespace engine
