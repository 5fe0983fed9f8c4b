/*
 * Follows a position from text to replay: time stamps become seconds, GPX text becomes a list of
 * points, and those points become a looping timeline that is asked where it is at a given moment.
 * Parsing tests pair the returned points with the captured log, since a broken file yields both a
 * shortened list and a message. The service test needs a fixed order: load the file, start, then
 * update with a clock that only moves forward.
 */
#include "engine/device/gpx.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/device/iso_time.hpp"
#include "engine/device/location.hpp"

using namespace engine;

namespace {

TEST(IsoTime, ParsesUtcOffsetsAndFractions) {
  struct Case {
    const char* text;
    // Empty means the text must be refused. Zero and -1 are real results here (the epoch and the
    // second before it), so no number could stand for failure.
    std::optional<double> seconds;
  };
  // All the 2023 rows that parse name one instant, give or take a fraction: 12:00 at +02:00 and
  // 07:30 at -0230 are both 10:00 UTC, and a text without a zone is read as UTC.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0.0},
      {"2023-05-01T10:00:00Z", 1682935200.0},
      {"2023-05-01T10:00:00.250Z", 1682935200.25},
      {"2023-05-01T12:00:00+02:00", 1682935200.0},
      {"2023-05-01T07:30:00-0230", 1682935200.0},
      {"2023-05-01T10:00:00", 1682935200.0},
      {"2024-02-29T00:00:00Z", 1709164800.0},
      {"1969-12-31T23:59:59Z", -1.0},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2023-13-01T00:00:00Z", std::nullopt},
      {"2023-05-01T10:00Z", std::nullopt},
      {"2023-05-01T10:00:00Zjunk", std::nullopt},
      {"2023-05-01T10:00:00.Z", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = parseIsoTime(c.text);
    // Stops the test on a mismatch, so that the comparison below never dereferences an empty
    // expectation.
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.seconds);
    }
  }
}

TEST(ParseGpx, ReadsPointsAndSkipsWhatIsNotAPoint) {
  // The five expected points are one wpt, three trkpt and one rtept, in document order. The
  // variations are deliberate input: single quotes, a self-closing tag, a namespace prefix,
  // swapped attributes and padded numbers.
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <metadata><time>2020-01-01T00:00:00Z</time></metadata>
  <!-- <trkpt lat="1" lon="1"></trkpt> is only a comment -->
  <wpt lat='61.5' lon='23.75'/>
  <trk><name>Walk</name><trkseg>
    <trkpt lat="61.49" lon="23.76"><ele>112.5</ele><time>2023-05-01T10:00:00Z</time></trkpt>
    <gpx:trkpt lon="-23.5" lat=" 61.5 "><ele> 120 </ele></gpx:trkpt>
    <trkpt lat="61.51" lon="23.78"><extensions><speed>3</speed></extensions></trkpt>
  </trkseg></trk>
  <rte><rtept lat="0" lon="0"></rtept></rte>
</gpx>)";
  LogCapture log(true);
  auto pts = parseGpx(xml);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts[0].kind, GpxKind::Waypoint);
  EXPECT_DOUBLE_EQ(pts[0].latitude, 61.5);
  EXPECT_DOUBLE_EQ(pts[0].longitude, 23.75);
  EXPECT_EQ(pts[1].kind, GpxKind::Track);
  EXPECT_EQ(pts[1].elevation, 112.5);
  EXPECT_EQ(pts[1].time, 1682935200.0);
  EXPECT_DOUBLE_EQ(pts[2].longitude, -23.5);
  EXPECT_EQ(pts[2].elevation, 120.0);
  // The point has an elevation but no time, so neither the metadata time nor the previous point's
  // may leak into it.
  EXPECT_FALSE(pts[2].time);
  EXPECT_FALSE(pts[3].elevation);
  EXPECT_EQ(pts[4].kind, GpxKind::Route);
}

TEST(ParseGpx, MalformedInputKeepsWhatCameBefore) {
  const std::string good = R"(<gpx><trk><trkseg><trkpt lat="1" lon="2"></trkpt>)";
  struct Case {
    const char* tail;
    const char* logged;
  };
  const Case cases[] = {
      {R"(<trkpt lat="1"></trkpt>)", "valid lat/lon"},
      {R"(<trkpt lat="91" lon="0"/>)", "valid lat/lon"},
      {R"(<trkpt lat="1x" lon="0"/>)", "valid lat/lon"},
      {R"(<trkpt lat="1" lon="2"><ele>high</ele></trkpt>)", "unreadable <ele>"},
      {R"(<trkpt lat="1" lon="2"><time>soon</time></trkpt>)", "unreadable <time>"},
      {R"(<trkpt lat="1" lon="2"><trkpt lat="1" lon="2"/>)", "point inside a point"},
      {R"(<trkpt lat="1" lon=<trkpt lat="1" lon="2"/>)", "valid lat/lon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    LogCapture log(true);
    // A good point follows every broken tail. Getting one point instead of two shows that the
    // parse ends at the error rather than skipping past it.
    auto pts = parseGpx(good + c.tail + "<trkpt lat=\"5\" lon=\"5\"/></trkseg></trk></gpx>");
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_DOUBLE_EQ(pts[0].longitude, 2);
    EXPECT_TRUE(log.contains(c.logged));
  }
  // Input cut off part-way: a truncated download or file.
  const Case cutOff[] = {
      {R"(<trkpt lat="1" lon="2"><ele>1)", "unterminated point"},
      {R"(<trkpt lat="1" lon=)", "unterminated tag"},
      {R"(<!-- never closed)", "unterminated markup"},
  };
  for (const Case& c : cutOff) {
    SCOPED_TRACE(c.tail);
    LogCapture log(true);
    // Nothing is appended here, so the tail is the true end of input. The unfinished point is not
    // returned, even when its lat and lon were already read.
    auto pts = parseGpx(good + c.tail);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_TRUE(log.contains(c.logged));
  }
  // Every cut of a good file gives a leading part of its points, never more or others.
  const std::string full = good + R"(<trkpt lat="3" lon="4"><ele>5</ele></trkpt></trkseg></trk></gpx>)";
  const auto all = parseGpx(full);
  ASSERT_EQ(all.size(), 2u);
  // Runs from the empty text to the whole one, both ends included.
  for (size_t n = 0; n <= full.size(); ++n) {
    LogCapture quiet(true);
    // The view has no terminator at the cut, so the parser must go by the length it is given.
    auto part = parseGpx(std::string_view(full).substr(0, n));
    ASSERT_LE(part.size(), all.size()) << n;
    for (size_t i = 0; i < part.size(); ++i) EXPECT_DOUBLE_EQ(part[i].latitude, all[i].latitude) << n;
  }
  LogCapture log(true);
  EXPECT_TRUE(parseGpx("").empty());
  EXPECT_TRUE(parseGpx("<<<>>>").empty());
}

TEST(GpxReplay, FollowsPointTimesAndLoops) {
  auto dir = std::filesystem::temp_directory_path() / ("gpx-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "walk.gpx").string();
  // The temporary stream closes at the end of the statement, which puts the whole file on disk
  // before it is loaded. The waypoint at 9, 9 must not show up in the replay, as the file also has
  // a track.
  std::ofstream(path) << R"(<gpx><wpt lat="9" lon="9"/><trk><trkseg>
    <trkpt lat="61.0" lon="23.0"><ele>100</ele><time>2023-05-01T10:00:00Z</time></trkpt>
    <trkpt lat="61.1" lon="23.1"><time>2023-05-01T10:00:10Z</time></trkpt>
    <trkpt lat="61.2" lon="23.2"><time>2023-05-01T10:00:30Z</time></trkpt>
  </trkseg></trk></gpx>)";

  LocationService loc;
  ASSERT_TRUE(loc.loadGpx(path));
  loc.start();
  EXPECT_EQ(loc.status(), LocationStatus::Initializing);
  const double t0 = 1682935200.0;
  // The replay begins at the first update; the last point is held 20 s (its gap) before
  // the track starts over, with the time running on.
  struct Step {
    double now, lat, timestamp;
  };
  // Offsets are 0, 10 and 30 s, and the 20 s hold makes a lap of 50 s. At 160.5 the replay is 60.5
  // s old, 10.5 s into lap two: the second point, stamped 50 + 10. At 109.9 the first point still
  // stands, so positions step and are not interpolated.
  const Step steps[] = {{100, 61.0, t0},           {109.9, 61.0, t0},      {110, 61.1, t0 + 10},
                        {130, 61.2, t0 + 30},      {149.9, 61.2, t0 + 30}, {150, 61.0, t0 + 50},
                        {160.5, 61.1, t0 + 60}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    loc.update(s.now);
    EXPECT_EQ(loc.status(), LocationStatus::Running);
    ASSERT_TRUE(loc.lastData());
    EXPECT_DOUBLE_EQ(loc.lastData()->latitude, s.lat);
    EXPECT_DOUBLE_EQ(loc.lastData()->timestamp, s.timestamp);
  }

  // A file without points leaves the running replay alone.
  std::ofstream(dir / "empty.gpx") << "<gpx></gpx>";
  LogCapture log(true);
  EXPECT_FALSE(loc.loadGpx((dir / "empty.gpx").string()));
  EXPECT_FALSE(loc.loadGpx((dir / "missing.gpx").string()));
  // 70 s after the first update is 20 s into lap two, still on the second point. A replay
  // restarted by the failed loads would give the first point instead.
  loc.update(170);
  EXPECT_DOUBLE_EQ(loc.lastData()->latitude, 61.1);
  EXPECT_DOUBLE_EQ(loc.lastData()->timestamp, t0 + 60);
  std::filesystem::remove_all(dir);
}

TEST(GpxReplay, UntimedPointsAreOneSecondApart) {
  std::vector<GpxPoint> pts(3);
  for (int i = 0; i < 3; ++i) pts[i].latitude = i;
  auto r = GpxReplay::fromPoints(pts);
  ASSERT_TRUE(r);
  // The last point is held for one more second, which makes the period 3. So 2.5 falls on the last
  // point and 3.0 wraps round to the first.
  EXPECT_EQ(r->offsets, (std::vector<double>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(r->period, 3);
  EXPECT_DOUBLE_EQ(r->at(2.5).latitude, 2);
  EXPECT_DOUBLE_EQ(r->at(3.0).latitude, 0);
  EXPECT_FALSE(GpxReplay::fromPoints({}));
}

}  // namespace

namespace {

TEST(GpxReplay, AccuracyFromDilutionOfPrecisionOrTheReplaysOwn) {
  LogCapture log(true);
  auto points = parseGpx(
      "<gpx><trk><trkseg>"
      "<trkpt lat=\"61\" lon=\"23\"><hdop>1.2</hdop><vdop>2</vdop></trkpt>"
      "<trkpt lat=\"61.1\" lon=\"23\"></trkpt>"
      "<trkpt lat=\"61.2\" lon=\"23\"><hdop>-1</hdop></trkpt>"
      "<trkpt lat=\"61.3\" lon=\"23\"></trkpt>"
      "</trkseg></trk></gpx>");
  ASSERT_EQ(points.size(), 2u) << "a negative dilution ends the parse";
  EXPECT_TRUE(log.contains("unreadable dilution of precision"));
  auto replay = GpxReplay::fromPoints(points);
  ASSERT_TRUE(replay);
  // Set after the replay is built: these values fill in for points without a dilution of their
  // own, such as the second one, which untimed spacing puts at 1 s.
  replay->horizontalAccuracy = 7;
  replay->verticalAccuracy = 11;
  EXPECT_FLOAT_EQ(replay->at(0).horizontalAccuracy, 6);  // 1.2 times 5 m
  EXPECT_FLOAT_EQ(replay->at(0).verticalAccuracy, 10);
  EXPECT_FLOAT_EQ(replay->at(1).horizontalAccuracy, 7);
  EXPECT_FLOAT_EQ(replay->at(1).verticalAccuracy, 11);
}

}  // namespace
