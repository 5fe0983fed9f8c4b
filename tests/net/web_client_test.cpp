/*
 * Drives WebClient through real transfers from a local HTTP server and from temporary files,
 * checking results, limits, logging and lifetime. A get hands back a shared Download, polling or
 * settling moves the transfers on, and the fields are read once the download is done. The table
 * tests start their whole list before settling, so the transfers overlap and an early failure must
 * not disturb its neighbours. The last test puts a coroutine task on top, alternating settling
 * with resuming.
 */
#include "engine/net/web_client.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/tasks.hpp"
#include "tests/net/local_server.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

using testing_net::LocalServer;

// An upper bound, not a delay. It exceeds both the 1.5-second client timeout and the 5 seconds the
// slow route can hold its answer.
constexpr double kSettleSeconds = 10;

std::string writeTempFile(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before anyone reads it. Binary mode keeps the byte count exact.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

WebClient::Config shortConfig() {
  WebClient::Config c;
  // Long enough that a loaded machine (ctest -j) still finishes the quick cases in time.
  c.connectTimeoutMs = 1500;
  // Shorter than the slow route's 5-second hold, so that request ends by timeout rather than by
  // its late answer.
  c.totalTimeoutMs = 1500;
  c.maxBytes = 1000;
  return c;
}

TEST(WebClient, OutcomesOfRealTransfers) {
  LogCapture capture(true);
  LocalServer server;
  const std::string small = "file://" + writeTempFile("maasto_net_small.txt", "paikka;1\n");
  const std::string large = "file://" + writeTempFile("maasto_net_large.txt", std::string(4096, 'z'));
  struct Case {
    std::string url;
    bool error;
    long status;
    std::string text;     // expected text()
    std::string message;  // part of errorMessage
  };
  // A status of 0 means the status is not checked, and an empty message accepts whatever text
  // there is. The chunked body gets its 200 before it fails: three parts are 768 bytes, and the
  // fourth brings 1024, past the cap of 1000. The redirect to a file keeps its 302 because it is
  // not followed. "imed out" leaves off the first letter so that either case matches.
  const std::vector<Case> cases = {
      {server.url("/hello"), false, 200, "hei maailma", ""},
      {server.url("/redirect"), false, 200, "hei maailma", ""},
      {server.url("/missing"), true, 404, "", "HTTP 404"},
      {server.url("/big"), true, 0, "", "body larger than 1000 bytes"},
      {server.url("/big-chunked"), true, 200, "", "body larger than 1000 bytes"},
      {server.url("/slow"), true, 0, "", "imed out"},
      {server.url("/redirect-file"), true, 302, "", ""},
      {"http://127.0.0.1:1/closed", true, 0, "", ""},
      {"gopher://127.0.0.1/x", true, 0, "", ""},
      {small, false, 0, "paikka;1\n", ""},
      {large, true, 0, "", "body larger than 1000 bytes"},
      {"file:///no/such/maasto/file.txt", true, 0, "", ""},
  };
  WebClient web;
  web.configure(shortConfig());
  std::vector<std::shared_ptr<Download>> downloads;
  for (const Case& c : cases) downloads.push_back(web.get(c.url));
  ASSERT_TRUE(web.settleLoopback(kSettleSeconds));
  EXPECT_EQ(web.pending(), 0u);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Download& d = *downloads[i];
    SCOPED_TRACE(c.url);
    EXPECT_TRUE(d.done);
    EXPECT_EQ(d.error, c.error) << d.errorMessage;
    EXPECT_EQ(d.text(), c.text);
    if (c.status) {
      EXPECT_EQ(d.status, c.status);
    }
    EXPECT_NE(d.errorMessage.find(c.message), std::string::npos) << d.errorMessage;
    // The colon after the address ends the match, so the line for /big-chunked is not counted for
    // /big. A failure must be logged exactly once, a success not at all.
    EXPECT_EQ(capture.count("W download failed: " + c.url + ":"), c.error ? 1u : 0u);
  }
}

// A download may have a cap of its own and may leave its body unkept; the others beside it
// keep the configured cap. A quiet failure is a debug line for its caller to report.
TEST(WebClient, ADownloadsOwnCapBodyAndLogLevel) {
  LogCapture capture(true);
  LocalServer server;
  const std::string large = "file://" + writeTempFile("maasto_net_own_cap.txt", std::string(4096, 'z'));
  struct Case {
    std::string url;
    WebClient::Fetch fetch;
    bool error;
    // The size kept in memory against the size transferred; they differ when the body is not kept.
    size_t body, bytes;
    const char* message;
  };
  // In each Fetch the first value is the download's own cap, the third keeps the body and the
  // fourth makes a failure quiet. With {8192, 0, false, false} the 4096 bytes pass and are
  // counted, but body stays empty. An empty {} falls back to the configured 1000.
  const std::vector<Case> cases = {
      {server.url("/big"), {}, true, 0, 0, "body larger than 1000 bytes"},
      {server.url("/big"), {8192, 0, true, false}, false, 4096, 4096, ""},
      {server.url("/big-chunked"), {8192, 0, false, false}, false, 0, 4096, ""},
      {large, {8192, 0, false, false}, false, 0, 4096, ""},
      {large, {2000, 0, false, false}, true, 0, 0, "body larger than 2000 bytes"},
      {large, {}, true, 0, 0, "body larger than 1000 bytes"},
      {server.url("/missing"), {0, 0, true, true}, true, 0, 0, "HTTP 404"},
  };
  WebClient web;
  web.configure(shortConfig());
  std::vector<std::shared_ptr<Download>> downloads;
  for (const Case& c : cases) downloads.push_back(web.get(c.url, c.fetch));
  ASSERT_TRUE(web.settleLoopback(kSettleSeconds));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Download& d = *downloads[i];
    // The index tells apart the rows that share an address.
    SCOPED_TRACE(std::to_string(i) + " " + c.url);
    EXPECT_EQ(d.error, c.error) << d.errorMessage;
    EXPECT_EQ(d.body.size(), c.body);
    // The byte count is compared for successes only; the zeros in the failing rows are fillers.
    if (!c.error) {
      EXPECT_EQ(d.bytes, c.bytes);
    }
    EXPECT_NE(d.errorMessage.find(c.message), std::string::npos) << d.errorMessage;
  }
  EXPECT_EQ(capture.count("W download failed: " + server.url("/missing")), 0u);
  EXPECT_EQ(capture.count("D download failed: " + server.url("/missing") + ": HTTP 404"), 1u);
  // Two of the three large-file rows fail, one on its own cap of 2000 and one on the configured
  // 1000.
  EXPECT_EQ(capture.count("W download failed: " + large + ": body larger than"), 2u);
}

// This client keeps its default configuration, since the short timeout used above could end the
// held request before it is released.
TEST(WebClient, PollDoesNotWaitForASlowServerAndSettleHonoursItsLimit) {
  LocalServer server;
  WebClient web;
  auto slow = web.get(server.url("/slow"));
  auto fast = web.get(server.url("/hello"));
  for (int i = 0; i < 3; ++i) web.poll();
  EXPECT_FALSE(slow->done);
  // The held request makes settling give up after 0.2 seconds and return false, yet the quick one
  // beside it must finish within that time.
  EXPECT_FALSE(web.settleLoopback(0.2));
  EXPECT_TRUE(fast->done);
  EXPECT_EQ(fast->text(), "hei maailma");
  EXPECT_EQ(web.pending(), 1u);
  server.releaseSlow();
  ASSERT_TRUE(web.settleLoopback(kSettleSeconds));
  EXPECT_EQ(slow->text(), "late");
}

TEST(WebClient, ServerHostResolvesPaths) {
  LogCapture capture(true);
  LocalServer server;  // outlives the client, whose open connections would hold it up
  WebClient web;
  auto none = web.get("");  // a slot with no file: fails quietly, asks for nothing
  EXPECT_TRUE(none->done && none->error);
  EXPECT_FALSE(capture.contains("] W "));
  auto early = web.get("/hello");  // no host yet: fails at once, never reaches curl
  EXPECT_TRUE(early->done && early->error);
  EXPECT_EQ(web.pending(), 0u);

  web.setServerHost(server.origin() + "/");
  // The trailing slash is dropped, so joining a path that starts with one gives a single slash.
  // Addresses with a scheme of their own pass through resolve unchanged.
  EXPECT_EQ(web.serverHost(), server.origin());
  EXPECT_EQ(web.resolve("/a/b.txt"), server.origin() + "/a/b.txt");
  EXPECT_EQ(web.resolve("https://other.example/x"), "https://other.example/x");
  EXPECT_EQ(web.resolve("file:///tmp/x"), "file:///tmp/x");
  auto d = web.get("/hello");
  EXPECT_EQ(d->url, server.url("/hello"));
  ASSERT_TRUE(web.settleLoopback(kSettleSeconds));
  EXPECT_EQ(d->text(), "hei maailma");
}

// The whole 127.x.x.x range counts, as do localhost in either case, bracketed ::1 and file
// addresses. The host is judged whole: 127.0.0.1.example.com only begins like a loopback address
// and is refused.
TEST(WebClient, LoopbackUrls) {
  struct Case { const char* url; bool loopback; };
  for (Case c : {Case{"http://127.0.0.1:8123/a", true}, Case{"http://127.4.5.6/", true},
                 Case{"http://LOCALHOST/x", true}, Case{"http://[::1]:80/", true},
                 Case{"file:///tmp/a.txt", true}, Case{"https://maker.example/a", false},
                 Case{"http://127.0.0.1.example.com/", false}, Case{"http://10.0.0.1/", false},
                 Case{"not a url", false}}) {
    EXPECT_EQ(isLoopbackUrl(c.url), c.loopback) << c.url;
  }
}

// The test's shared pointer outlives the client. Destroying the client must still mark the
// download done with an error, or a waiter would never see it end.
TEST(WebClient, UnfinishedDownloadsEndWhenTheClientGoes) {
  LocalServer server;
  std::shared_ptr<Download> d;
  {
    WebClient web;
    d = web.get(server.url("/slow"));
    web.poll();
  }
  EXPECT_TRUE(d->done);
  EXPECT_TRUE(d->error);
  EXPECT_EQ(d->text(), "");
}

// The PNG writer may deliver its output in several pieces, so each is appended to the string
// passed as context.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

std::string tinyPng() {
  const unsigned char rgba[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                         9, 9, 9, 255, 8, 8, 8, 255, 7, 7, 7, 255};
  std::string png;
  // Three pixels wide, two high, four channels, with a row stride of 3 * 4 = 12 bytes.
  stbi_write_png_to_func(appendBytes, &png, 3, 2, 4, rgba, 3 * 4);
  return png;
}

// The way the app uses it: a task starts a download, waits for it, then reads the result.
TEST(WebClient, TaskAwaitsDownloadsEndToEnd) {
  LogCapture capture(true);
  LocalServer server;
  server.setImage(tinyPng());
  WebClient web;
  web.setServerHost(server.origin());
  TaskRunner runner;
  std::vector<std::string> trace;
  std::optional<Image> picture;
  // The lambda captures nothing and takes references as parameters, which the coroutine frame
  // holds across suspensions. The objects they refer to must outlive the task.
  auto fetch = [](WebClient& w, std::vector<std::string>& t, std::optional<Image>& img) -> Task {
    auto text = w.get("/hello");
    auto missing = w.get("/missing");
    co_await waitFor(text);
    t.push_back("text: " + text->text());
    // A failed download also ends the wait. The task goes on and reads an empty text.
    co_await waitFor(missing);
    t.push_back("missing: '" + missing->text() + "'");
    auto picture = w.get("/image");
    co_await waitFor(picture);
    img = picture->image();
  };
  runner.start(fetch(web, trace, picture), "fetch");
  // Each round finishes the transfers, then lets the task see them. The image is requested only
  // after a resume, so one round is not enough; the limit of 10 stops a stuck task from looping
  // forever.
  for (uint64_t frame = 1; frame <= 10 && runner.active() > 0; ++frame) {
    ASSERT_TRUE(web.settleLoopback(kSettleSeconds));
    runner.resume(frame / 60.0, frame);
  }
  EXPECT_EQ(runner.active(), 0u);
  EXPECT_EQ(trace, (std::vector<std::string>{"text: hei maailma", "missing: ''"}));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  ASSERT_EQ(picture->rgba.size(), 24u);
  EXPECT_EQ(picture->rgba[4 * 1 + 1], 255);  // second pixel green
  // Byte 20 is the red value of the sixth and last pixel, which shows the second row arrived in
  // order.
  EXPECT_EQ(picture->rgba[4 * 5], 7);
}

}  // namespace
}  // namespace engine
