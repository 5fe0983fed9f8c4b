// maasto-status-server: serves a folder as the maker's server on loopback.
//
//   maasto-status-server [--root content/server] [--port 8080] [--time 09:30]
//                        [--delay-ms N] [--error-status N] [--truncate] [--garbage] [--fault-path /vaaro]
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <thread>

#include "tools/status_server/status_server.hpp"

namespace {
volatile std::sig_atomic_t g_stop = 0;
// Only sets a flag, as little else is allowed inside a signal handler; the loop in main polls it
// and does the actual stopping.
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Sample maker's server: status scripts, hotspot files, webcams and the clock"};
  status_server::Asetukset a;
  // Set before parsing, so it stands unless --root is given; the ExistingDirectory check looks
  // only at a value from the command line.
  a.juuri = MAASTO_CONTENT_DIR "/server";
  std::string host = "127.0.0.1", aika, pvm;
  int port = 8080;
  app.add_option("--root", a.juuri, "Folder served under the request paths")->check(CLI::ExistingDirectory);
  app.add_option("--host", host, "Address to listen on");
  app.add_option("--port", port, "Port (0 picks a free one)");
  app.add_option("--time", aika, "Fixed time of day HH:MM for the clock endpoint");
  app.add_option("--date", pvm, "Fixed date dd.mm.yyyy for the clock endpoint");
  app.add_option("--delay-ms", a.viat.viiveMs, "Delay before every answer");
  app.add_option("--error-status", a.viat.virhestatus, "Answer with this HTTP status");
  app.add_flag("--truncate", a.viat.katkaistu, "Send half of each body and drop the connection");
  app.add_flag("--garbage", a.viat.roska, "Replace bodies with noise");
  app.add_option("--fault-path", a.viat.polkuAlku, "Apply the faults only to paths starting with this");
  // This macro returns from main by itself on --help or a bad option, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);
  // Empty means the option was not given: a.aika stays unset and the clock endpoint answers with
  // the current local time.
  if (!aika.empty()) {
    if (!status_server::Palvelin::onkoKellonaika(aika)) {
      std::cerr << "--time: expected HH:MM, got '" << aika << "'\n";
      return 2;
    }
    a.aika = aika;
  }
  if (!pvm.empty()) a.pvm = pvm;

  status_server::Palvelin server(a);
  int bound = server.kaynnista(host, port);
  if (bound < 0) {
    std::cerr << "cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  // Printed after binding, since with --port 0 the real port is known only now; endl flushes, so a
  // waiting script can read it at once.
  std::cout << server.origin() << std::endl;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.pysayta();
  return 0;
}
