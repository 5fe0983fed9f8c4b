#include "tools/serve_thread/serve_thread.hpp"

#include <httplib.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace serve_thread {

namespace {

constexpr int kWakeConnectMs = 2000;  // a connection on loopback is made at once; this is a bound

}  // namespace

// The loop's task queue: every accepted connection passes through enqueue() on the loop's own
// thread, which is where a stop cannot race with accept().
class ServeThread::Queue : public httplib::TaskQueue {
 public:
  explicit Queue(ServeThread& owner) : owner_(owner), pool_(CPPHTTPLIB_THREAD_POOL_COUNT) {}
  void enqueue(std::function<void()> fn) override {
    if (owner_.stopping_) owner_.server_.stop();
    // The connection is served (or, once stopped, closed) by the pool either way.
    pool_.enqueue(std::move(fn));
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  ServeThread& owner_;
  httplib::ThreadPool pool_;
};

ServeThread::ServeThread(httplib::Server& server) : server_(server) {}

ServeThread::~ServeThread() { stop(); }

int ServeThread::start(const std::string& host, int port) {
  if (thread_.joinable()) return -1;
  // httplib shares a port with SO_REUSEPORT by default: a second server would bind a taken
  // port, take part of its connections, and could take the wake-up meant for this loop.
  server_.set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  port_ = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) return port_ = -1;
  host_ = host;
  stopping_ = false;
  server_.new_task_queue = [this] { return new Queue(*this); };
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  return port_;
}

void ServeThread::stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  // Without a connection the loop would sleep in accept(); then only httplib's own stop() is left.
  if (!wake()) server_.stop();
  thread_.join();
}

bool ServeThread::wake() const {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found) != 0) return false;
  bool woke = false;
  for (addrinfo* a = found; a && !woke; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      woke = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof err;
      woke = poll(&p, 1, kWakeConnectMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    // Once made, the connection sits in the accept queue even after it is closed here.
    close(fd);
  }
  freeaddrinfo(found);
  return woke;
}

}  // namespace serve_thread
