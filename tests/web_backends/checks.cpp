// The engine's browser backends in a real browser: Intl case and collation, settings in
// localStorage (phase 2 runs after the browser was restarted on the same profile), fetch
// against the driver's loopback server, the compass and accelerometer from synthetic events,
// window.open, and the location service without a permission (phase 1) and with one (phase 2,
// at the position the address gives). The page shows one line per check and a last line
// "passed" or "failed N"; run_checks.py reads them.
#include <emscripten.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/device/sensor_frames.hpp"
#include "engine/net/web_client.hpp"
#include "engine/storage/settings.hpp"
#include "engine/text/utf8.hpp"

namespace {

// Collects the lines in memory; the page shows them only when finish() runs.
std::string g_report;
int g_failures = 0;

// A failed check is counted and the run goes on, so one report lists every failure reached. Code
// after a check must therefore cope with its condition being false.
void check(bool ok, const std::string& what) {
  g_report += (ok ? "ok   " : "FAIL ") + what + "\n";
  if (!ok) ++g_failures;
}

EM_JS(void, show_report, (const char* text, int failures), {
  document.getElementById("out").textContent = UTF8ToString(text);
  document.title = failures ? "failed" : "passed";
});

// A parameter that is missing or empty gives 0; text that is no number gives NaN, which fails the
// comparisons made with it.
EM_JS(double, page_number, (const char* name), {
  return Number(new URLSearchParams(location.search).get(UTF8ToString(name)) || 0);
});

EM_JS(double, wall_seconds, (), { return Date.now() / 1000; });

// Writes past engine::Settings, so a test can plant an item in a form the store's setters are not
// asked to write.
EM_JS(void, put_raw_item, (const char* key, const char* value), {
  localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});

EM_JS(void, dispatch_motion, (double x, double y, double z), {
  window.dispatchEvent(new DeviceMotionEvent("devicemotion", {accelerationIncludingGravity: {x: x, y: y, z: z}}));
});

// window.open replaced by a recorder: the addresses it was asked for, one a line.
EM_JS(void, record_window_open, (), {
  Module.opened = [];
  window.open = function(url) { Module.opened.push(url); return {opener: window}; };
});

EM_JS(int, opened_count, (const char* url), {
  var u = UTF8ToString(url);
  return Module.opened.filter(function(x) { return x === u; }).length;
});

// Reads the state the engine's sensor code keeps on Module, so it may be called only after a
// Device has been updated with its compass enabled.
EM_JS(int, compass_listening, (), { return Module.maastoSensors.compass === 1 ? 1 : 0; });

EM_JS(void, dispatch_orientation, (double alpha), {
  window.dispatchEvent(new DeviceOrientationEvent("deviceorientationabsolute", {alpha: alpha, beta: 0, gamma: 0, absolute: true}));
});

// Counted for the driver, which tells a page still waiting from one that stopped running.
EM_JS(void, count_frame, (), { Module.checkFrames = (Module.checkFrames || 0) + 1; });

// The last line, and the page's title for the driver.
void finish() {
  // The verdict has to be added after the last check, because the driver reads it from the last
  // line. Cancelling the loop keeps the frame function from running again and reporting twice.
  g_report += g_failures ? "failed " + std::to_string(g_failures) + "\n" : "passed\n";
  show_report(g_report.c_str(), g_failures);
  emscripten_cancel_main_loop();
}

void textChecks() {
  using namespace engine::text;
  check(toLower("ÄÖÅ", "fi_FI") == "äöå", "lower case of Finnish letters");
  check(toUpper("syötä", "fi_FI") == "SYÖTÄ", "upper case of Finnish letters");
  check(toLower("I", "tr_TR") == "ı" && toUpper("i", "tr_TR") == "İ", "Turkish dotless and dotted i");
  check(toLower("I", "en_US") == "i", "English I");
  // The literals are split because a hex escape takes as many hex digits as follow, and B would be
  // read as one. The valid bytes C3 84 (Ä) still become C3 A4 (ä) after the bad one.
  check(toLower("A\xff" "B\xc3\x84", "") == "a\xff" "b\xc3\xa4", "bad bytes pass through case mapping");
  check(toLower("SYÖTÄ", "fi_FI.UTF-8") == "syötä", "POSIX locale names");
  // Plain byte order would fail here: in UTF-8 å is C3 A5 and ä is C3 A4, which puts ä first.
  check(compareCulture("z", "å", "fi_FI") < 0 && compareCulture("å", "ä", "fi_FI") < 0 &&
            compareCulture("ä", "ö", "fi_FI") < 0,
        "Finnish order z < å < ä < ö");
  check(compareCulture("Äkäslompolo", "Zeta", "de_DE") < 0, "German sorts ä with a");
  check(compareCulture("sama", "sama", "fi_FI") == 0, "equal texts compare equal");
  check(compareCulture(std::string_view("a\0b", 3), std::string_view("a\0c", 3), "fi_FI") < 0,
        "embedded NUL is compared, not an end");
  check(compareCulture("a", "b", "!!") < 0, "a malformed locale still orders");
}

// Phase 1 writes the values and phase 2 only reads them, so phase 2 needs a profile on which phase
// 1 has already run.
void storageChecks(int phase) {
  engine::Settings s;
  check(s.open("maasto-check"), "localStorage store opens");
  // The length is passed because the text holds a NUL; without it the string would end after two
  // bytes.
  const std::string odd("x\xff\0y", 4);
  if (phase == 1) {
    // Clears what an earlier run on the same profile may have left, so the checks below see only
    // values written now.
    for (const char* k : {"kieli", "nimi", "odd", "a", "b", "damaged"}) s.remove(k);
    s.setInt("kieli", 2);
    s.setString("nimi", "Äkäslompolo");
    s.setString("odd", odd);
    check(s.getInt("kieli") == 2 && s.getString("nimi") == "Äkäslompolo", "values read back");
    check(!s.findString("kieli") && !s.findInt("nimi"), "a key holds one kind");
    check(s.getString("odd") == odd, "text that is not UTF-8 is kept byte for byte");
    engine::SettingsBatch b;
    b.setInt("a", 1).setString("b", "kaksi");
    check(s.commit(b) && s.getInt("a") == 1 && s.getString("b") == "kaksi", "a batch is written");
    engine::SettingsBatch huge;
    // The small value 7 shares the batch with a text of 12,582,912 characters. When the large one
    // is refused, "a" must still read 1, which shows the batch is undone as a whole.
    huge.setInt("a", 7).setString("b", std::string(12 << 20, 'z'));  // past any localStorage quota
    check(!s.commit(huge) && s.getInt("a") == 1 && s.getString("b") == "kaksi", "a refused batch is taken back");
    // An item is stored under the store's name, a colon and the key, with its kind in front of the
    // value. The trailing x keeps "12x" from being a whole number.
    put_raw_item("maasto-check:damaged", "i:12x");
    // The capture must exist before the reads below, since those produce the log line.
    engine::LogCapture log(true);
    check(!s.hasKey("damaged") && s.getInt("damaged", -5) == -5, "a damaged item reads as absent");
    check(log.contains("damaged"), "a damaged item is logged");
    engine::Settings t;
    t.openTemporary();
    t.setInt("x", 3);
    check(t.getInt("x") == 3, "a temporary store works");
    t.close();
    t.openTemporary();
    check(!t.hasKey("x"), "a temporary store is gone after close");
  } else {
    check(s.getInt("kieli") == 2 && s.getString("nimi") == "Äkäslompolo" && s.getString("odd") == odd,
          "values are there after the browser restarted");
    check(s.getInt("a") == 1 && s.getString("b") == "kaksi", "the batch is there after the restart");
  }
}

// What a download must end with. Status stays 0 where no HTTP answer came, which includes file
// addresses that succeed; an empty message matches whatever errorMessage holds.
struct Expect {
  std::string url;
  bool error;
  long status;
  std::string text;
  std::string message;  // part of errorMessage
};

std::unique_ptr<engine::WebClient> g_web;
// Shared ownership lets the results outlive the client, which finishNet() destroys before the last
// check.
std::vector<std::pair<std::shared_ptr<engine::Download>, Expect>> g_downloads;
std::shared_ptr<engine::Download> g_counted;
std::unique_ptr<engine::Device> g_device;
double g_start = 0;
int g_step = 0;

// Starts the downloads without waiting: they progress between frames, and finishNet() compares
// them once none is pending. The two files go into Emscripten's in-memory file system first, so
// the file addresses find them; 4096 bytes is over the limit of 1000 set below.
void startNet() {
  std::ofstream("/small.txt") << "paikka;1\n";
  std::ofstream("/large.txt") << std::string(4096, 'q');
  g_web = std::make_unique<engine::WebClient>();
  engine::WebClient::Config c;
  c.connectTimeoutMs = 1500;
  c.totalTimeoutMs = 1500;
  c.maxBytes = 1000;
  g_web->configure(c);
  const std::vector<Expect> cases = {
      {"/hello", false, 200, "hei maailma", ""},
      {"/redirect", false, 200, "hei maailma", ""},
      {"/missing", true, 404, "", "HTTP 404"},
      {"/big", true, 200, "", "body larger than 1000 bytes"},
      {"/big-chunked", true, 200, "", "body larger than 1000 bytes"},
      {"/slow", true, 0, "", "timed out"},
      {"file:///small.txt", false, 0, "paikka;1\n", ""},
      {"file:///large.txt", true, 0, "", "body larger than 1000 bytes"},
      {"file:///missing.txt", true, 0, "", "cannot read"},
      {"ftp://127.0.0.1/x", true, 0, "", "not fetched"},
      {"http://", true, 0, "", "malformed"},
  };
  char origin[256];
  EM_ASM({ stringToUTF8(location.origin, $0, 256); }, origin);
  // Gives addresses such as "/hello" their host, so it must come before the requests.
  g_web->setServerHost(origin);
  for (const Expect& e : cases) g_downloads.emplace_back(g_web->get(e.url), e);
  engine::WebClient::Fetch uncapped;
  uncapped.keepBody = false;
  // The limit of this one request, 1,048,576 bytes, replaces the client's 1000, so the 4096 bytes
  // of "/big" pass here although the same address fails above.
  uncapped.maxBytes = 1 << 20;
  g_counted = g_web->get("/big", uncapped);
  check(engine::isLoopbackUrl(std::string(origin) + "/x") && engine::isLoopbackUrl("file:///x") &&
            !engine::isLoopbackUrl("https://example.com/") && !engine::isLoopbackUrl("http://127.0.0.1@example.com/"),
        "loopback addresses");
}

void finishNet() {
  for (const auto& [d, e] : g_downloads) {
    const bool ok = d->done && d->error == e.error && d->status == e.status && d->text() == e.text &&
                    d->errorMessage.find(e.message) != std::string::npos;
    check(ok, "download " + e.url + " (" + (d->error ? d->errorMessage : "done") + ", status " +
                  std::to_string(d->status) + ")");
  }
  check(g_counted->done && !g_counted->error && g_counted->bytes == 4096 && g_counted->body.empty(),
        "a body not kept is counted");
  // The client is destroyed straight after the request, with no poll between, so its destruction
  // has to complete the download with an error.
  auto pending = g_web->get("/slow");
  g_web.reset();
  check(pending->done && pending->error && pending->errorMessage == "cancelled", "unfinished downloads end with the client");
}

// Runs phase 1 as steps, one call per frame. Returning between them matters: the browser delivers
// fetch results, permission answers and events only while no code of the page is running.
void frame() {
  count_frame();
  const double now = emscripten_get_now() / 1000.0 - g_start;
  switch (g_step) {
    case 0:
      g_device = std::make_unique<engine::Device>();
      g_device->location.start();
      g_device->compass.enabled = true;
      g_device->update(now);
      ++g_step;
      return;
    case 1:
      // The browser may first answer whether the page may read the orientation.
      g_device->update(now);
      // Waits until the listener is there, since an event sent earlier would be lost. After 5
      // seconds it goes on regardless, so a missing listener shows as a failed check and not as an
      // endless wait.
      if (!compass_listening() && now < 5) return;
      // Alpha grows counter-clockwise and a heading clockwise, so 90 must read as 360 - 90 = 270.
      dispatch_orientation(90);
      g_device->update(now);
      check(g_device->compass.enabled && std::fabs(g_device->compass.trueHeading - 270) < 1e-3,
            "an absolute orientation event is the compass heading");
      // The browser reports +9.8 along y for a device held upright; the engine's value is in g
      // with the sign turned, hence -1.
      dispatch_motion(0, engine::kStandardGravity, 0);
      g_device->update(now);
      check(std::fabs(g_device->accelerometer.acceleration.y + 1) < 1e-5, "a device held upright reads -1 g along y");
      record_window_open();
      check(g_device->openUrl("https://example.com/rinne?x=1") && opened_count("https://example.com/rinne?x=1") == 1 &&
                !g_device->openUrl("javascript:alert(1)") && opened_count("javascript:alert(1)") == 0,
            "web addresses open in a new window, other addresses do not");
      g_device->compass.enabled = false;
      // The update between the two switches lets the device see the compass go off; without it the
      // flag would just look unchanged.
      g_device->update(now);
      g_device->compass.enabled = true;  // switched on again, and no events come now
      g_device->update(now);
      ++g_step;
      return;
    case 2:
      g_web->poll();
      g_device->update(now);
      // Waits for the downloads and also for the clock: step 1 may last about 5 seconds, and the
      // compass needs time without headings before it is switched off.
      if (g_web->pending() > 0 || now < 8) return;
      check(!g_device->compass.enabled, "a compass without headings is switched off again");
      check(g_device->location.status() == engine::LocationStatus::Failed && !g_device->location.isEnabledByUser(),
            "location without a permission fails and counts as disabled by the user");
      check(!g_device->location.connectGpsd("127.0.0.1", 2947), "no gpsd in the browser");
      finishNet();
      finish();
      return;
  }
}

// Phase 2: the browser lets the page locate the device.
void locatedFrame() {
  count_frame();
  const double now = emscripten_get_now() / 1000.0 - g_start;
  g_device->update(now);
  const auto& loc = g_device->location;
  if (loc.status() != engine::LocationStatus::Running && now < 10) return;
  const auto r = loc.lastData();
  check(loc.status() == engine::LocationStatus::Running && loc.isEnabledByUser() && r, "an allowed location runs");
  // Without a fix there is nothing to compare, and the failure is already counted above.
  if (r) {
    check(std::fabs(r->latitude - page_number("lat")) < 1e-9 && std::fabs(r->longitude - page_number("lon")) < 1e-9 &&
              std::fabs(r->horizontalAccuracy - page_number("acc")) < 1e-6 && r->altitude == 0 && r->verticalAccuracy == 0,
          "the fix is the browser's position, with no altitude given");
    // Compared with the wall clock, because emscripten_get_now() counts from the page's start and
    // not from 1970.
    check(std::fabs(r->timestamp - wall_seconds()) < 60, "the fix carries its time in seconds since 1970");
  }
  finish();
}

}  // namespace

// The frames run on timers, not on animation frames: a tab out of sight gets none of those,
// and these checks draw nothing.
constexpr int kFramesPerSecond = 60;

int main() {
  g_start = emscripten_get_now() / 1000.0;
  // A missing or unknown phase counts as 1.
  const int phase = page_number("phase") == 2 ? 2 : 1;
  textChecks();
  storageChecks(phase);
  if (phase == 2) {
    g_device = std::make_unique<engine::Device>();
    g_device->location.start();
    // The last argument 0 makes the call return at once, so main ends before the first frame. What
    // the frames use must therefore be global, not local to main.
    emscripten_set_main_loop(locatedFrame, kFramesPerSecond, 0);
    return 0;
  }
  startNet();
  emscripten_set_main_loop(frame, kFramesPerSecond, 0);
}
