// net/web_client: non-blocking downloads: libcurl's multi interface on the desktop, the
// browser's fetch in WebAssembly. get() queues a transfer and returns its Download at once;
// poll(), once a frame, moves every transfer along without waiting and marks the finished
// ones done. A task waits with co_await waitFor(d).
//
// Only http, https and file URLs are fetched, TLS is verified, and every transfer has a
// connect and a total time-out and a size cap, so a slow or hostile server costs a failed
// download and a log line, never a stuck frame or a full memory. Redirects are followed to
// http and https only, never to a file.
//
// In the browser: file URLs read the page's virtual file system (where the packaged content
// lives); the connect time-out runs until the answer's headers arrive, as the page sees no
// connection step; the browser follows at most its own 20 redirects, cannot turn TLS checks
// off (verifyTls), and answers only what its origin rules let the page read. Nothing is
// taken from the browser's HTTP cache, as curl keeps none. settleLoopback cannot wait there,
// as the page's network runs only between frames: it polls once.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/image.hpp"

namespace engine {

struct Download {
  std::string url;
  bool done = false;
  bool error = false;
  long status = 0;  // HTTP status (0 for file:// and for transfers that got no answer)
  std::string errorMessage;
  std::string body;  // empty after an error, and when the body is not kept
  size_t bytes = 0;  // of the body received, kept or not

  // The body, or "" when the download failed or is not done yet.
  std::string text() const { return done && !error ? body : std::string(); }
  // The body decoded as a PNG or JPEG; nothing when failed, not done or not an image.
  std::optional<Image> image() const;
};

class WebClient {
 public:
  struct Config {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    size_t maxBytes = 32 << 20;
    bool verifyTls = true;
  };

  WebClient();
  ~WebClient();  // unfinished downloads end as failed ("cancelled")
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // How one download differs from the configuration.
  struct Fetch {
    size_t maxBytes = 0;       // the size cap; 0: the configured one
    long totalTimeoutMs = 0;   // 0: the configured one
    bool keepBody = true;      // false: the body is read through and counted, never held in memory
    bool quiet = false;        // a failure is a debug line: the caller reports it in its own way
  };

  // Applies to downloads started afterwards.
  void configure(Config config);
  const Config& config() const { return config_; }

  // Starts fetching resolve(url). A URL that cannot be fetched gives a download that is
  // already done with its error set; an empty URL asks for nothing and logs no warning.
  std::shared_ptr<Download> get(const std::string& url) { return get(url, Fetch{}); }
  std::shared_ptr<Download> get(const std::string& url, const Fetch& fetch);
  // Never blocks and never throws.
  void poll();
  // Blocks until every pending download to a loopback host (127.0.0.0/8, localhost, [::1]) or
  // from file:// is done; false when maxSeconds pass first. Lets scripted runs that serve their
  // data locally see the same frames every time.
  bool settleLoopback(double maxSeconds);

  // The maker's server, e.g. "https://maker.example" (a trailing "/" is dropped).
  void setServerHost(std::string origin);
  const std::string& serverHost() const { return serverHost_; }
  // A path starting with "/" gets the server host in front; anything else is left as it is.
  std::string resolve(const std::string& pathOrUrl) const;
  size_t pending() const;

  // Marks a download failed and logs why (quiet: as a debug line).
  static void fail(Download& d, std::string reason, bool quiet = false);

 private:
  struct Impl;  // the platform's transfers in flight
  // Starts fetching d.url, which is neither empty nor a bare path.
  void start(const std::shared_ptr<Download>& d, const Fetch& fetch);

  std::unique_ptr<Impl> impl_;
  Config config_;
  std::string serverHost_;
};

// True for URLs that never leave the machine: file:// and loopback hosts.
bool isLoopbackUrl(const std::string& url);

}  // namespace engine
