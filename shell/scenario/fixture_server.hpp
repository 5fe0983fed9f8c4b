// scenario/fixture_server: the maker's server as a scenario sees it: a real HTTP server on
// loopback answering the paths that the script serves.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace serve_thread {
class ServeThread;
}

namespace scenario {

class FixtureServer {
 public:
  FixtureServer();
  ~FixtureServer();
  FixtureServer(const FixtureServer&) = delete;
  FixtureServer& operator=(const FixtureServer&) = delete;

  // Starts listening on 127.0.0.1 (a free port); returns the origin "http://127.0.0.1:PORT".
  bool start(std::string* error);
  const std::string& origin() const { return origin_; }

  void serve(const std::string& path, std::string body);
  void fail(const std::string& path);  // answers 500

 private:
  struct Answer {
    int status;
    std::string body;
  };
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<serve_thread::ServeThread> thread_;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::string origin_;
};

}  // namespace scenario
