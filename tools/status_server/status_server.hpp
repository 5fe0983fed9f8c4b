// status_server: a stand-in for the maker's web server, for development and tests.
//
// Serves a folder of status scripts, hotspot files, webcam images and pages under the
// paths the editions fetch, and answers the clock endpoint with the current (or a fixed)
// time of day. Fault modes make it slow, failing, cut-off or noisy, so that the
// application's handling of a bad server can be seen without a bad server.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace status_server {

inline constexpr const char* kAikaPolku = "/webcams/vaaro/Mobi_aika.php";

struct Viat {
  int viiveMs = 0;          // every answer waits this long
  int virhestatus = 0;      // non-zero: answers carry this status and a short error page
  bool katkaistu = false;   // announce the full length, send half, drop the connection
  bool roska = false;       // the body's bytes replaced by noise
  std::string polkuAlku;    // faults apply to paths starting with this ("" = all)
};

struct Asetukset {
  std::string juuri;                    // the served folder
  std::optional<std::string> aika;      // "HH:MM" fixes the clock; otherwise the local time
  std::optional<std::string> pvm;       // "dd.mm.yyyy" fixes the date
  Viat viat;
};

class Palvelin {
 public:
  explicit Palvelin(Asetukset a);
  ~Palvelin();
  Palvelin(const Palvelin&) = delete;
  Palvelin& operator=(const Palvelin&) = delete;

  // Binds and serves on a thread of its own; port 0 picks a free one. Returns the port, or
  // -1 when the address cannot be bound.
  int kaynnista(const std::string& host = "127.0.0.1", int port = 0);
  void pysayta();
  std::string origin() const;  // "http://127.0.0.1:port"

  // Changes that apply to the next request.
  void asetaAika(std::optional<std::string> hhmm);
  void asetaViat(Viat v);
  // Requests answered so far for a path (faulty answers included).
  int pyyntoja(const std::string& polku) const;

  // The clock endpoint's text for a date and time: "aika=dd.mm.yyyy|HH:MM".
  static std::string aikateksti(const std::string& pvm, const std::string& hhmm);
  static bool onkoKellonaika(const std::string& hhmm);  // "HH:MM"

 private:
  struct Tila;
  std::unique_ptr<Tila> t_;
};

}  // namespace status_server
