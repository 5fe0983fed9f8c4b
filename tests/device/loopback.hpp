// Loopback ports for tests that play a network peer (gpsd and its stand-ins).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devicetest {

// A TCP socket bound to 127.0.0.1 on a port the kernel chose; port is set to it.
inline int loopbackSocket(int& port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return s;
}

// A port that was free a moment ago: nothing listens there.
inline int freeLoopbackPort() {
  int port = 0;
  close(loopbackSocket(port));
  return port;
}

}  // namespace devicetest
