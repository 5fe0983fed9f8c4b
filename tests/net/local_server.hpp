// A real HTTP server on 127.0.0.1 for the web client tests: fixed routes, one of which holds
// its answer until the test releases it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "tools/serve_thread/serve_thread.hpp"

namespace engine::testing_net {

// Routes are registered before the thread starts, so a constructed object is ready to answer.
// Handlers run beside the test's own thread, and mutex_ guards what both sides touch: release_ and
// image_.
class LocalServer {
 public:
  // Above the client tests' 1000-byte cap and below their 8192-byte one, so the same body can fail
  // or pass.
  static constexpr size_t kBigSize = 4096;

  LocalServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hei maailma", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/html");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigSize, 'x'), "text/plain");
    });
    // No length up front: the cap must stop the transfer while it streams.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string part(256, 'y');
        // Sixteen parts of 256 bytes make up the 4096. A failed write means the client has gone,
        // and returning false ends the answer there.
        for (size_t sent = 0; sent < kBigSize; sent += part.size())
          if (!sink.write(part.data(), part.size())) return false;
        sink.done();
        return true;
      });
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // Waiting on the flag lets a release that came before the request still count. Without a
      // release the answer goes out after 5 seconds.
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/image", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.set_content(image_, "image/png");
    });
    // A client that keeps its connection open must not hold up stop() for long.
    server_.set_keep_alive_timeout(1);
    port_ = thread_.start("127.0.0.1");
  }

  // The held request is let go first, or stopping could wait for it. The stop is explicit because
  // mutex_, released_ and image_ are declared after thread_ and would be destroyed before it.
  ~LocalServer() {
    releaseSlow();
    thread_.stop();
  }

  void releaseSlow() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    // Notified outside the lock, so a woken handler can take the mutex at once.
    released_.notify_all();
  }
  void setImage(std::string bytes) {
    std::lock_guard lock(mutex_);
    image_ = std::move(bytes);
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return origin() + path;
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  serve_thread::ServeThread thread_{server_};
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::string image_;
};

}  // namespace engine::testing_net
