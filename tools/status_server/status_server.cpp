/*
 * Answers GET requests from a folder of files, plus one clock path whose text is built from a
 * fixed or current date and time, and can spoil answers on purpose. kaynnista registers the single
 * handler and then starts the listening thread. The handler counts the request and copies the
 * settings under the mutex, then works on its copy, so asetaAika and asetaViat take effect from
 * the next request on.
 */
#include "tools/status_server/status_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "tools/serve_thread/serve_thread.hpp"

namespace status_server {

namespace fs = std::filesystem;

// mutex guards a and pyynnot, which request handlers share with the callers of Palvelin. thread is
// built on server, so server must be declared before it.
struct Palvelin::Tila {
  Asetukset a;
  mutable std::mutex mutex;
  std::map<std::string, int> pyynnot;
  httplib::Server server;
  serve_thread::ServeThread thread{server};
  std::string host;
  int port = -1;
};

namespace {

bool hhmmOk(const std::string& s) {
  return s.size() == 5 && s[2] == ':' && std::isdigit(static_cast<unsigned char>(s[0])) &&
         std::isdigit(static_cast<unsigned char>(s[1])) && std::isdigit(static_cast<unsigned char>(s[3])) &&
         std::isdigit(static_cast<unsigned char>(s[4]));
}

std::string sisaltotyyppi(const fs::path& p) {
  std::string e = p.extension().string();
  if (e == ".png") return "image/png";
  if (e == ".jpg" || e == ".jpeg") return "image/jpeg";
  if (e == ".html" || e == ".htm" || e == ".php") return "text/html; charset=utf-8";
  return "text/plain; charset=utf-8";
}

// A request path mapped into the served folder; nothing for paths that would leave it.
std::optional<fs::path> tiedosto(const fs::path& juuri, const std::string& polku) {
  if (polku.empty() || polku[0] != '/' || polku.find('\0') != std::string::npos) return std::nullopt;
  // Normalising leaves any surviving ".." at the front, so testing the first part is enough:
  // "/vaaro/../../x" becomes "../x" and is refused.
  fs::path rel = fs::path(polku.substr(1)).lexically_normal();
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
  std::error_code ec;
  fs::path root = fs::weakly_canonical(juuri, ec);
  fs::path full = fs::weakly_canonical(root / rel, ec);
  if (ec) return std::nullopt;
  // Compared part by part, not as text, so a root "/srv/a" does not match "/srv/ab/x".
  auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (r != root.end()) return std::nullopt;  // a link pointing outside
  if (!fs::is_regular_file(full, ec)) return std::nullopt;
  return full;
}

std::string nykyhetki(const char* muoto) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills a local tm, where localtime would share one static buffer between request
  // threads.
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, muoto, &tm);
  return buf;
}

}  // namespace

Palvelin::Palvelin(Asetukset a) : t_(std::make_unique<Tila>()) { t_->a = std::move(a); }

Palvelin::~Palvelin() { pysayta(); }

std::string Palvelin::aikateksti(const std::string& pvm, const std::string& hhmm) {
  return "aika=" + pvm + "|" + hhmm;
}

void Palvelin::asetaAika(std::optional<std::string> hhmm) {
  std::lock_guard lock(t_->mutex);
  t_->a.aika = std::move(hhmm);
}

void Palvelin::asetaViat(Viat v) {
  std::lock_guard lock(t_->mutex);
  t_->a.viat = std::move(v);
}

// Requests answered with 404 or a fault count too, as the handler counts before it looks for a
// file.
int Palvelin::pyyntoja(const std::string& polku) const {
  std::lock_guard lock(t_->mutex);
  auto it = t_->pyynnot.find(polku);
  return it == t_->pyynnot.end() ? 0 : it->second;
}

std::string Palvelin::origin() const { return "http://" + t_->host + ":" + std::to_string(t_->port); }

int Palvelin::kaynnista(const std::string& host, int port) {
  Tila& t = *t_;
  t.server.Get(".*", [&t](const httplib::Request& req, httplib::Response& res) {
    Asetukset a;
    {
      std::lock_guard lock(t.mutex);
      // Copied so that neither the file read nor the delay holds the lock.
      a = t.a;
      ++t.pyynnot[req.path];
    }
    std::string body, type = "text/plain; charset=utf-8";
    if (req.path == kAikaPolku) {
      body = Palvelin::aikateksti(a.pvm.value_or(nykyhetki("%d.%m.%Y")), a.aika.value_or(nykyhetki("%H:%M")));
    } else if (auto f = tiedosto(a.juuri, req.path)) {
      std::ifstream in(*f, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      body = ss.str();
      type = sisaltotyyppi(*f);
    } else {
      // Returns before the faults, so a missing file gives a plain 404 even when they are set.
      res.status = 404;
      res.set_content("<html><body>404 Not Found</body></html>", "text/html");
      return;
    }
    const Viat& v = a.viat;
    // Tests for a prefix: "/vaaro" matches "/vaaro/huolto/x", and an empty polkuAlku matches every
    // path.
    if (req.path.rfind(v.polkuAlku, 0) != 0) {
      res.set_content(body, type);
      return;
    }
    if (v.viiveMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(v.viiveMs));
    if (v.virhestatus != 0) {
      res.status = v.virhestatus;
      res.set_content("<html><body>Server error</body></html>", "text/html");
      return;
    }
    if (v.roska) {
      // Seeded with the body's length, so the noise repeats from request to request and the length
      // stays the same.
      std::mt19937 rng(static_cast<unsigned>(body.size()));
      for (char& c : body) c = static_cast<char>(rng() & 0xff);
    }
    if (v.katkaistu) {
      size_t half = body.size() / 2;
      // Shared ownership keeps the body alive after this handler returns, when the provider runs.
      // Of 10 bytes announced, 5 are sent; the next call has offset 5 and returns false.
      auto shared = std::make_shared<std::string>(std::move(body));
      res.set_content_provider(shared->size(), type, [shared, half](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset < half) sink.write(shared->data() + offset, half - offset);
        return offset < half;  // false drops the connection short of the announced length
      });
      return;
    }
    res.set_content(body, type);
  });
  t.server.set_keep_alive_timeout(1);
  t.host = host;
  t.port = t.thread.start(host, port);
  return t.port;
}

void Palvelin::pysayta() {
  // The destructor calls this again after an explicit stop, so stopping twice must stay harmless.
  if (t_) t_->thread.stop();
}

bool Palvelin::onkoKellonaika(const std::string& hhmm) { return hhmmOk(hhmm); }

}  // namespace status_server
