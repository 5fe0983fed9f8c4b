/*
 * Drives LocationService through its sources (fixed, stuck, failing, gpsd or none) and checks the
 * status and last reading after each step. A source is chosen first, start() begins the wait, and
 * update() is what brings in the first reading. A reading, once obtained, outlives both stop and
 * failure. The gpsd tests talk over real loopback sockets to small servers running on their own
 * threads, so they poll against a deadline instead of expecting an answer at once. GpsdClient and
 * parseGpsdReport are also tested directly, for limits and for single lines.
 */
#include "engine/device/location.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/device/gpsd_client.hpp"
#include "tests/device/loopback.hpp"

using namespace engine;

namespace {

// The gpsd test sends the same position, accuracies and time over the wire and checks them field
// by field.
const LocationReading kHere{61.4978, 23.7610, 121.0, 4.5f, 8.0f, 1682935200.0};

TEST(LocationService, StatesFollowTheSource) {
  LogCapture log(true);
  {
    SCOPED_TRACE("disabled by the user");
    LocationService loc;
    loc.setFixed(kHere);
    loc.setEnabledByUser(false);
    loc.start();
    // With the user's switch off, start() leaves the service stopped, and an update brings no
    // reading even though a source is set.
    loc.update(1);
    EXPECT_EQ(loc.status(), LocationStatus::Stopped);
    EXPECT_FALSE(loc.lastData());
  }
  {
    SCOPED_TRACE("fixed");
    LocationService loc;
    loc.setFixed(kHere);
    loc.start();
    EXPECT_EQ(loc.status(), LocationStatus::Initializing);
    EXPECT_FALSE(loc.lastData());
    loc.update(1);
    EXPECT_EQ(loc.status(), LocationStatus::Running);
    EXPECT_EQ(loc.lastData(), kHere);
    // A second start (as after a failed fix) keeps the running service.
    loc.start();
    EXPECT_EQ(loc.status(), LocationStatus::Running);
    LocationReading moved = kHere;
    moved.latitude += 0.01;
    loc.setFixed(moved);
    // On a running service a new fixed position shows at once, without another update.
    EXPECT_EQ(loc.lastData(), moved);
    loc.stop();
    EXPECT_EQ(loc.status(), LocationStatus::Stopped);
    EXPECT_EQ(loc.lastData(), moved);
  }
  {
    SCOPED_TRACE("stuck initialising");
    LocationService loc;
    loc.setStuckInitializing();
    loc.start();
    // Takes the clock to 198 s, to show that waiting for a fix has no time limit within that span.
    for (int i = 0; i < 100; ++i) loc.update(i * 2.0);
    EXPECT_EQ(loc.status(), LocationStatus::Initializing);
    EXPECT_FALSE(loc.lastData());
    // Getting a fix later ends the wait.
    loc.setFixed(kHere);
    loc.update(300);
    EXPECT_EQ(loc.status(), LocationStatus::Running);
  }
  {
    SCOPED_TRACE("failing");
    LocationService loc;
    loc.setFixed(kHere);
    loc.start();
    loc.update(1);
    loc.setFailing();
    EXPECT_EQ(loc.status(), LocationStatus::Failed);
    // Starting again does not clear this failure, unlike a lost gpsd connection, where start()
    // tries anew.
    loc.start();
    loc.update(2);
    EXPECT_EQ(loc.status(), LocationStatus::Failed);
  }
  {
    SCOPED_TRACE("no source");
    LocationService loc;
    loc.start();
    // Without a source start() itself fails; no update is needed to find out.
    EXPECT_EQ(loc.status(), LocationStatus::Failed);
  }
}

// A one-connection gpsd stand-in on a loopback port: it waits for the watch command, then
// sends its lines and closes.
class FakeGpsd {
 public:
  explicit FakeGpsd(std::vector<std::string> lines) {
    listener_ = devicetest::loopbackSocket(port);
    // Listening starts before the thread does, so a client may connect as soon as the constructor
    // returns: the kernel queues the connection until accept takes it.
    listen(listener_, 1);
    thread_ = std::thread([this, lines = std::move(lines)] {
      int c = accept(listener_, nullptr, nullptr);
      if (c < 0) return;
      char buf[256];
      // TCP may deliver the command in pieces, so reading goes on until its newline arrives or the
      // client hangs up.
      while (received.find('\n') == std::string::npos) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        received.append(buf, static_cast<size_t>(n));
      }
      // MSG_NOSIGNAL turns a write to a departed client into an error; the default SIGPIPE would
      // end the whole test process.
      for (const std::string& l : lines) send(c, l.data(), l.size(), MSG_NOSIGNAL);
      close(c);
    });
  }
  ~FakeGpsd() {
    // Wakes the thread if it still waits in accept, as when no client ever came. The close comes
    // after the join, so the descriptor is not released while the thread may be using it.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  int port = 0;
  // Written by the server thread until the command is complete, which is before the first line is
  // sent. Read it only once a report has arrived.
  std::string received;

 private:
  int listener_ = -1;
  std::thread thread_;
};

// Updates like frames do until the condition holds or a generous deadline passes.
template <class F>
bool pumpUntil(LocationService& loc, F done) {
  // The deadline runs on real time, while the service sees a made-up clock that advances a
  // sixtieth of a second per round.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  double now = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    loc.update(now += 1.0 / 60);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(LocationService, GpsdReportsBecomeReadings) {
  LogCapture log(true);
  FakeGpsd gpsd({
      R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})" "\n",
      R"({"class":"TPV","device":"/dev/ttyACM0","mode":1})" "\n",
      // Split across sends: the client must join the halves.
      R"({"class":"TPV","mode":3,"time":"2023-05-01T10:00:00.000Z","lat":61.4978,)",
      R"("lon":23.761,"altHAE":140.2,"altMSL":121.0,"epx":3.5,"epy":4.5,"epv":8.0})" "\n",
      R"({"class":"SKY","satellites":[]})" "\n",
  });
  LocationService loc;
  ASSERT_TRUE(loc.connectGpsd("127.0.0.1", gpsd.port));
  loc.start();
  EXPECT_EQ(loc.status(), LocationStatus::Initializing);
  // Waits for the end of initialising rather than for Running, so that a failure stops the wait at
  // once and the next line reports it. The mode 1 report carries no fix and must not end it.
  ASSERT_TRUE(pumpUntil(loc, [&] { return loc.status() != LocationStatus::Initializing; }));
  ASSERT_EQ(loc.status(), LocationStatus::Running);
  ASSERT_TRUE(loc.lastData());
  EXPECT_DOUBLE_EQ(loc.lastData()->latitude, 61.4978);
  EXPECT_DOUBLE_EQ(loc.lastData()->longitude, 23.761);
  // The report has two altitudes; the one above mean sea level is used, not the 140.2 above the
  // ellipsoid.
  EXPECT_DOUBLE_EQ(loc.lastData()->altitude, 121.0);
  // There is no eph in the report, so the larger of epx 3.5 and epy 4.5 counts.
  EXPECT_FLOAT_EQ(loc.lastData()->horizontalAccuracy, 4.5f);
  EXPECT_FLOAT_EQ(loc.lastData()->verticalAccuracy, 8.0f);
  EXPECT_DOUBLE_EQ(loc.lastData()->timestamp, 1682935200.0);
  EXPECT_EQ(gpsd.received, "?WATCH={\"enable\":true,\"json\":true};\n");

  // The server hangs up: the service fails but keeps its last reading.
  ASSERT_TRUE(pumpUntil(loc, [&] { return loc.status() == LocationStatus::Failed; }));
  EXPECT_TRUE(log.contains("connection closed"));
  EXPECT_DOUBLE_EQ(loc.lastData()->latitude, 61.4978);
}

TEST(LocationService, UnreachableGpsdFails) {
  LogCapture log(true);
  LocationService loc;
  // A refused connection may show up at once or during later updates. Both are accepted, and both
  // must log the failure.
  if (loc.connectGpsd("127.0.0.1", devicetest::freeLoopbackPort())) {
    loc.start();
    ASSERT_TRUE(pumpUntil(loc, [&] { return loc.status() == LocationStatus::Failed; }));
    // Starting again tries the receiver again.
    loc.start();
    EXPECT_EQ(loc.status(), LocationStatus::Initializing);
    ASSERT_TRUE(pumpUntil(loc, [&] { return loc.status() == LocationStatus::Failed; }));
  }
  EXPECT_TRUE(log.contains("cannot connect"));
  EXPECT_FALSE(loc.lastData());

  LocationService bad;
  EXPECT_FALSE(bad.connectGpsd("not a host name!", 2947));
  // Port numbers are 16 bits wide, so 65535 is the highest.
  EXPECT_FALSE(bad.connectGpsd("127.0.0.1", 70000));
}

// A gpsd stand-in that, after the watch command, repeats one chunk until the client hangs
// up: an endless line or a flood of reports.
class FloodingGpsd {
 public:
  explicit FloodingGpsd(std::string chunk) {
    listener_ = devicetest::loopbackSocket(port);
    listen(listener_, 1);
    thread_ = std::thread([this, chunk = std::move(chunk)] {
      int c = accept(listener_, nullptr, nullptr);
      if (c < 0) return;
      char buf[256];
      recv(c, buf, sizeof buf, 0);
      while (!stop_) {
        ssize_t n = send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(c);
    });
  }
  ~FloodingGpsd() {
    // The flag is read between sends. A send blocked on a full socket buffer goes on only when the
    // client reads or hangs up, so the flood test declares its client after the server and thus
    // destroys it first.
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  int port = 0;
  // Bytes the kernel has accepted, which can be more than the client has read. Atomic because the
  // test reads it while the thread is still adding.
  std::atomic<size_t> sent{0};

 private:
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(GpsdClient, AnEndlessLineIsDroppedAfterABoundedRead) {
  LogCapture log(true);
  FloodingGpsd gpsd(std::string(64 * 1024, 'x'));
  GpsdClient client;
  ASSERT_TRUE(client.connect("127.0.0.1", gpsd.port));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!client.failed() && std::chrono::steady_clock::now() < deadline) {
    // No newline ever comes, so no poll may return a report.
    EXPECT_TRUE(client.poll().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(client.failed());
  EXPECT_EQ(log.count("line too long"), 1u);
  // What the peer got rid of before the drop: the line cap, one poll's read and what the
  // kernel buffers, never gigabytes.
  EXPECT_LT(gpsd.sent.load(), 32u * 1024 * 1024);
  // Retrying meets the same peer: the drop repeats without another log line.
  FloodingGpsd again(std::string(64 * 1024, 'x'));
  ASSERT_TRUE(client.connect("127.0.0.1", again.port));
  while (!client.failed() && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(5)) client.poll();
  EXPECT_TRUE(client.failed());
  EXPECT_EQ(log.count("gpsd"), 1u);
}

TEST(GpsdClient, AFloodOfReportsIsReadAPollAtATime) {
  LogCapture log(true);
  const std::string line =
      R"({"class":"TPV","mode":3,"time":"2023-05-01T10:00:00.000Z","lat":61.4978,"lon":23.761,"eph":4})" "\n";
  // Filled with whole lines, so repeating it never breaks a report: at 94 bytes a line, 175 lines
  // pass the 16 KiB mark.
  std::string chunk;
  while (chunk.size() < 16 * 1024) chunk += line;
  FloodingGpsd gpsd(chunk);
  GpsdClient client;
  ASSERT_TRUE(client.connect("127.0.0.1", gpsd.port));
  size_t most = 0, total = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (total < 20000 && std::chrono::steady_clock::now() < deadline) {
    size_t n = client.poll().size();
    most = std::max(most, n);
    total += n;
  }
  EXPECT_GE(total, 20000u);
  // The extra one is for a line begun in an earlier poll and completed in this one.
  EXPECT_LE(most, GpsdClient::kMaxBytesPerPoll / line.size() + 1);
  EXPECT_FALSE(client.failed());
}

TEST(LocationService, GpsdTroubleIsLoggedOnceAndKeepsTheLastFix) {
  LogCapture log(true);
  FakeGpsd gpsd({
      "not json at all\n",
      R"({"class":"TPV","mode":2,"lat":61.5,"lon":23.7})" "\n",
      "<html>still not json</html>\n",
      R"({"class":"TPV","mode":2,"lat":61.6,"lon":23.8})" "\n",
  });
  LocationService loc;
  ASSERT_TRUE(loc.connectGpsd("127.0.0.1", gpsd.port));
  loc.start();
  ASSERT_TRUE(pumpUntil(loc, [&] { return loc.status() == LocationStatus::Failed; }));
  ASSERT_TRUE(loc.lastData());
  EXPECT_DOUBLE_EQ(loc.lastData()->latitude, 61.6) << "lines around the junk still count";
  // Two lines are junk, yet only the first is logged.
  EXPECT_EQ(log.count("not JSON"), 1u);
  EXPECT_EQ(log.count("connection closed"), 1u);
  // The receiver stays away (its connections are taken but never answered): every later
  // start retries, quietly, and the fix stays.
  for (int i = 0; i < 5; ++i) {
    loc.start();
    for (int f = 0; f < 10; ++f) loc.update(1);
  }
  EXPECT_EQ(log.count("gpsd"), 2u) << "one line for the junk, one for the hang-up";
  EXPECT_DOUBLE_EQ(loc.lastData()->latitude, 61.6);
}

TEST(GpsdReport, OnlyTpvWithAFixIsAReading) {
  struct Case {
    const char* line;
    std::optional<float> horizontal;  // set: a reading with this horizontal accuracy
  };
  // The first three rows give the order of choice: eph when present, else the larger of epx and
  // epy, else 0. The others lack a fix, a numeric position, the right class or valid JSON.
  const Case cases[] = {
      {R"({"class":"TPV","mode":2,"lat":1,"lon":2,"eph":7.5,"epx":1,"epy":1})", 7.5f},
      {R"({"class":"TPV","mode":3,"lat":1,"lon":2,"epx":2,"epy":6})", 6.0f},
      {R"({"class":"TPV","mode":2,"lat":1,"lon":2})", 0.0f},
      {R"({"class":"TPV","mode":1,"lat":1,"lon":2})", std::nullopt},
      {R"({"class":"TPV","mode":3,"lat":1})", std::nullopt},
      {R"({"class":"TPV","mode":3,"lat":"1","lon":2})", std::nullopt},
      {R"({"class":"SKY","mode":3,"lat":1,"lon":2})", std::nullopt},
      {R"({"class":"TPV","mode":3,"lat":1,"lon":)", std::nullopt},
      {R"([1,2,3])", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto r = parseGpsdReport(c.line);
    ASSERT_EQ(r.has_value(), c.horizontal.has_value());
    if (r) {
      EXPECT_FLOAT_EQ(r->horizontalAccuracy, *c.horizontal);
    }
  }
}

}  // namespace
