/*
 * Answers GET requests on a loopback port from a table of paths that the caller may change while
 * the server's thread reads it, so one mutex guards that table. A path is looked up when its
 * request arrives, so a later answer replaces an earlier one.
 */
#include "shell/scenario/fixture_server.hpp"

#include <httplib.h>

#include "tools/serve_thread/serve_thread.hpp"

namespace scenario {

FixtureServer::FixtureServer() = default;

FixtureServer::~FixtureServer() {
  thread_.reset();  // the loop ends before the answers its handler reads go
}

bool FixtureServer::start(std::string* error) {
  // Once a start has succeeded, a further call keeps the same port and origin.
  if (server_) return true;
  server_ = std::make_unique<httplib::Server>();
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = answers_.find(req.path);
    if (it == answers_.end()) {
      res.status = 404;
      res.set_content("not served", "text/plain");
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, "text/plain; charset=utf-8");
  });
  thread_ = std::make_unique<serve_thread::ServeThread>(*server_);
  const int port = thread_->start("127.0.0.1");
  if (port <= 0) {
    if (error) *error = "cannot bind a loopback port for the fixture server";
    // The thread was built on *server_, so it goes first; with both gone, a later call tries
    // afresh.
    thread_.reset();
    server_.reset();
    return false;
  }
  origin_ = "http://127.0.0.1:" + std::to_string(port);
  return true;
}

void FixtureServer::serve(const std::string& path, std::string body) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = {200, std::move(body)};
}

void FixtureServer::fail(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[path] = {500, "server error"};
}

}  // namespace scenario
