#include "shell/scenario/fixture_server.hpp"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace scenario {

FixtureServer::FixtureServer() = default;

FixtureServer::~FixtureServer() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

bool FixtureServer::start(std::string* error) {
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
  int port = server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    if (error) *error = "cannot bind a loopback port for the fixture server";
    server_.reset();
    return false;
  }
  origin_ = "http://127.0.0.1:" + std::to_string(port);
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_ = true;
  });
  // stop() only reaches a server that is already running: a script that ends before the
  // thread got going would otherwise leave the destructor joining a server nobody stops.
  while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
