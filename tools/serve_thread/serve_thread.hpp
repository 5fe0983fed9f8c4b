// serve_thread: an httplib server's accept loop on a thread of its own.
//
// httplib's stop() closes the listening socket from the caller's thread. Before the loop has
// begun it does nothing at all (the loop then never ends and join() hangs), and while the loop
// is between reading the socket and calling accept() on it, the closed descriptor can be
// reused under it. Here the loop stops itself instead: stop() raises a flag and makes one
// connection to wake accept(), and the loop, handing that connection on, sees the flag and
// stops the server from its own thread. A stop asked for before the loop began waits in the
// listen backlog, so no timing can lose it.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace serve_thread {

class ServeThread {
 public:
  // The server must outlive this; its routes are set before start().
  explicit ServeThread(httplib::Server& server);
  ~ServeThread();  // stop()
  ServeThread(const ServeThread&) = delete;
  ServeThread& operator=(const ServeThread&) = delete;

  // Binds host:port (0 picks a free port; a port another socket listens on is refused) and
  // starts the loop without waiting for it: early requests queue in the backlog. Returns the
  // port, or -1 when it cannot bind or already runs.
  int start(const std::string& host, int port = 0);
  // Ends the loop and waits for it and for the requests in hand; safe to call again.
  void stop();
  bool running() const { return thread_.joinable(); }

 private:
  class Queue;
  bool wake() const;  // one connection to the loop; false when none could be made

  httplib::Server& server_;
  std::string host_;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace serve_thread
