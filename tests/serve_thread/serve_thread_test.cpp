// The accept loop's thread starts and stops at any moment: at once after start (before the
// loop can have begun), after requests, twice, and never when the port is taken.
#include <gtest/gtest.h>

#include <httplib.h>

#include "tools/serve_thread/serve_thread.hpp"

namespace {

void hello(httplib::Server& s) {
  s.Get("/hei", [](const httplib::Request&, httplib::Response& res) { res.set_content("moi", "text/plain"); });
}

// Each round would hang in join() if a stop before the loop's first accept() were lost.
TEST(ServeThread, StopsRightAfterStartEveryTime) {
  for (int i = 0; i < 300; ++i) {
    httplib::Server s;
    serve_thread::ServeThread t(s);
    ASSERT_GT(t.start("127.0.0.1"), 0) << "round " << i;
    t.stop();
    EXPECT_FALSE(t.running());
  }
}

TEST(ServeThread, ServesEarlyRequestsThenStopsOnceAndAgain) {
  httplib::Server s;
  hello(s);
  serve_thread::ServeThread t(s);
  const int port = t.start("127.0.0.1");
  ASSERT_GT(port, 0);
  EXPECT_EQ(t.start("127.0.0.1"), -1) << "a running loop is not started twice";
  // Asked at once: the connection waits in the backlog until the loop takes it.
  httplib::Client c("127.0.0.1", port);
  for (int i = 0; i < 3; ++i) {
    auto r = c.Get("/hei");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "moi");
  }
  t.stop();
  t.stop();
  EXPECT_FALSE(c.Get("/hei")) << "nothing listens after the stop";

  // The port is free again and a new loop serves it.
  httplib::Server s2;
  hello(s2);
  serve_thread::ServeThread t2(s2);
  ASSERT_EQ(t2.start("127.0.0.1", port), port);
  httplib::Client c2("127.0.0.1", port);
  auto r = c2.Get("/hei");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "moi");

  // A taken port is refused, and stopping what never ran is harmless.
  httplib::Server s3;
  serve_thread::ServeThread t3(s3);
  EXPECT_EQ(t3.start("127.0.0.1", port), -1);
  EXPECT_FALSE(t3.running());
  t3.stop();
}

}  // namespace
