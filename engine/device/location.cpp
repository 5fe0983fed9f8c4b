/*
 * Runs the location service as a small state machine over one chosen source. start() moves the
 * status to Initializing or Failed, and update(), called with the engine clock, takes the source's
 * reading and moves it to Running. Source::Live goes together with a non-null live_; choosing
 * another source clears live_. A GPX file is first turned into a replay with an offset for each
 * point, which update() then samples by elapsed time.
 */
#include "engine/device/location.hpp"

#include <cmath>
#include <fstream>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// Range error of a consumer receiver: a dilution of precision of 1 is about this many metres.
constexpr double kUereM = 5.0;
// Spacing given to track points that carry no time.
constexpr double kUntimedPointSpacingS = 1.0;

}  // namespace

std::optional<GpxReplay> GpxReplay::fromPoints(const std::vector<GpxPoint>& all) {
  GpxReplay r;
  for (GpxKind kind : {GpxKind::Track, GpxKind::Route, GpxKind::Waypoint}) {
    for (const GpxPoint& p : all)
      if (p.kind == kind) r.points.push_back(p);
    // The first kind that has points wins; kinds are never mixed in one replay.
    if (!r.points.empty()) break;
  }
  if (r.points.empty()) return std::nullopt;

  double previous = 0;
  for (size_t i = 0; i < r.points.size(); ++i) {
    const GpxPoint& p = r.points[i];
    // If untimed points come first, the start is reckoned back from the first timed one. With two
    // untimed points and then a time of 100, the offsets are 0 and 1, firstTime is 98 and the
    // third offset is 2.
    if (p.time && !r.firstTime) r.firstTime = *p.time - (i == 0 ? 0 : previous + kUntimedPointSpacingS);
    double offset = (p.time && r.firstTime) ? *p.time - *r.firstTime
                                            : (i == 0 ? 0 : previous + kUntimedPointSpacingS);
    // A clock that steps back would replay out of order; hold the point in place instead.
    if (i > 0 && offset < previous) offset = previous;
    r.offsets.push_back(offset);
    previous = offset;
  }
  size_t n = r.offsets.size();
  double lastGap = n > 1 ? r.offsets[n - 1] - r.offsets[n - 2] : 0;
  // The period is never zero, which at() relies on when it divides. Offsets 0, 10, 25 give 25 + 15
  // = 40; a single point, or two last points at the same offset, get one second.
  r.period = r.offsets.back() + (lastGap > 0 ? lastGap : kUntimedPointSpacingS);
  return r;
}

LocationReading GpxReplay::at(double elapsed) const {
  if (elapsed < 0) elapsed = 0;
  double loops = std::floor(elapsed / period);
  // With offsets 0, 10, 25 and period 40, an elapsed time of 65 is one full loop plus 25, so the
  // third point is reported.
  double within = elapsed - loops * period;
  size_t i = 0;
  while (i + 1 < offsets.size() && offsets[i + 1] <= within) ++i;
  const GpxPoint& p = points[i];
  LocationReading out;
  out.latitude = p.latitude;
  out.longitude = p.longitude;
  out.altitude = p.elevation.value_or(0);
  // An <hdop> of 1.2 becomes 1.2 * 5 = 6 metres.
  out.horizontalAccuracy = p.hdop ? static_cast<float>(*p.hdop * kUereM) : horizontalAccuracy;
  out.verticalAccuracy = p.vdop ? static_cast<float>(*p.vdop * kUereM) : verticalAccuracy;
  // Later loops move the time on, so the readings keep advancing like a live receiver's.
  out.timestamp = firstTime.value_or(0) + offsets[i] + loops * period;
  return out;
}

LocationService::LocationService() : live_(platformLocationSource()) {
  // Without a platform source live_ is null and source_ stays None, so start() fails until another
  // source is chosen.
  if (live_) source_ = Source::Live;
}
LocationService::~LocationService() = default;

void LocationService::start() {
  // A refused start leaves the status as it was, so the service does not show as failed.
  if (!enabledByUser_) {
    logInfo("location: not started, location services are disabled by the user");
    return;
  }
  switch (source_) {
    case Source::None:
      logInfo("location: no location source on this device");  // a desktop without one is normal
      status_ = LocationStatus::Failed;
      return;
    case Source::Failing:
      status_ = LocationStatus::Failed;
      return;
    case Source::Live:
      if (!live_->start()) {
        status_ = LocationStatus::Failed;
        return;
      }
      break;
    default:
      break;
  }
  // A failed or stopped service waits here for update() to bring a reading; a running one is left
  // alone.
  if (status_ != LocationStatus::Running) status_ = LocationStatus::Initializing;
}

// Only the status changes: the last reading remains, the source is kept and a replay's start time
// is not reset.
void LocationService::stop() { status_ = LocationStatus::Stopped; }

void LocationService::setFixed(LocationReading r) {
  source_ = Source::Fixed;
  fixed_ = r;
  live_.reset();
  // A running service shows the new position at once, without waiting for the next update().
  if (status_ == LocationStatus::Running) last_ = r;
}

void LocationService::setStuckInitializing() {
  source_ = Source::StuckInitializing;
  live_.reset();
  // Back from Running, and update() finds no reading for this source, so the status remains
  // Initializing.
  if (status_ == LocationStatus::Running) status_ = LocationStatus::Initializing;
}

void LocationService::setFailing() {
  source_ = Source::Failing;
  live_.reset();
  // A stopped service stays stopped and fails only when it is started.
  if (status_ != LocationStatus::Stopped) status_ = LocationStatus::Failed;
}

void LocationService::setReplayAccuracy(float horizontal, float vertical) {
  // Kept here as well as in the replay, so that files loaded later get the same figures.
  replayHorizontal_ = horizontal;
  replayVertical_ = vertical;
  if (replay_) {
    replay_->horizontalAccuracy = horizontal;
    replay_->verticalAccuracy = vertical;
  }
}

bool LocationService::loadGpx(const std::string& path, double speed) {
  // Written as a negation so that NaN, for which every comparison is false, is refused too.
  if (!(speed > 0) || !std::isfinite(speed)) {
    logWarning("location: GPX replay speed must be a positive number; keeping the previous source");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logWarning("location: cannot read GPX file " + path);
    return false;
  }
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto replay = GpxReplay::fromPoints(parseGpx(xml));
  if (!replay) {
    logWarning("location: GPX file " + path + " has no points; keeping the previous source");
    return false;
  }
  // Nothing is changed before this line, so a bad speed, an unreadable file or one without points
  // leaves the earlier source working.
  source_ = Source::Gpx;
  live_.reset();
  replay_ = std::move(replay);
  replay_->horizontalAccuracy = replayHorizontal_;
  replay_->verticalAccuracy = replayVertical_;
  // The new track begins at its first point, at the next update() that finds the service started.
  replayStart_.reset();
  replaySpeed_ = speed;
  return true;
}

bool LocationService::connectGpsd(const std::string& host, int port) {
  auto source = connectGpsdSource(host, port);
  if (!source) return false;
  source_ = Source::Live;
  live_ = std::move(source);
  // Forgets the earlier source's fix, which would otherwise be reported as coming from this one.
  liveLatest_.reset();
  return true;
}

void LocationService::update(double now) {
  if (source_ == Source::Live) {
    // Drained even while stopped, so a later start does not read a backlog of old fixes.
    const auto reading = live_->poll();
    if (reading) liveLatest_ = reading;
    // An empty answer means the source does not know, and the present setting stands.
    if (const auto allowed = live_->enabledByUser()) enabledByUser_ = *allowed;
    // Reports that came in just before a hang-up still count; the failure shows a frame later.
    if (live_->failed() && !reading && status_ != LocationStatus::Stopped) status_ = LocationStatus::Failed;
  }
  if (status_ != LocationStatus::Initializing && status_ != LocationStatus::Running) return;

  std::optional<LocationReading> reading;
  switch (source_) {
    case Source::Fixed:
      reading = fixed_;
      break;
    case Source::Gpx:
      if (!replayStart_) replayStart_ = now;
      // The clock starts at the first update after a start, not when the file is loaded. At speed
      // 4, ten seconds of engine time reach 40 seconds into the track.
      reading = replay_->at((now - *replayStart_) * replaySpeed_);
      break;
    case Source::Live:
      // The latest fix is kept between polls, so a frame without a new report repeats it.
      reading = liveLatest_;
      break;
    default:
      break;
  }
  // Sources with no reading yet leave both the status and the last reading untouched.
  if (reading) {
    last_ = reading;
    status_ = LocationStatus::Running;
  }
}

}  // namespace engine
