#include "engine/net/web_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
constexpr long kMaxSettleWaitMs = 100;  // a slice of settleLoopback's blocking wait

void initCurlOnce() {
  static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (rc != CURLE_OK) logError(std::string("curl init failed: ") + curl_easy_strerror(rc));
}

CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string urlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return "";
  std::string out(text);
  curl_free(text);
  return out;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  if (host.rfind("127.", 0) != 0) return false;
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

bool isLoopbackUrl(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool loopback = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    const std::string scheme = lower(urlPart(u, CURLUPART_SCHEME));
    loopback = scheme == "file" || isLoopbackHost(lower(urlPart(u, CURLUPART_HOST)));
  }
  curl_url_cleanup(u);
  return loopback;
}

std::optional<Image> Download::image() const {
  if (!done || error) return std::nullopt;
  return decodeImage(body);
}

struct WebClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<Download> download;
  bool loopback = false;
  size_t maxBytes = 0;
  bool keepBody = true;
  bool quiet = false;
  bool oversized = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebClient::Transfer*>(user);
  const size_t n = size * count;
  Download& d = *t->download;
  if (n > t->maxBytes - std::min(t->maxBytes, d.bytes)) {
    t->oversized = true;
    return 0;  // anything short of n aborts the transfer
  }
  if (t->keepBody) {
    try {
      d.body.append(data, n);
    } catch (...) {
      return 0;  // an exception must not cross curl's C frames
    }
  }
  d.bytes += n;
  return n;
}

}  // namespace

WebClient::WebClient() {
  initCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) logError("curl multi handle could not be created; every download will fail");
}

WebClient::~WebClient() {
  for (auto& [easy, t] : transfers_) {
    curl_multi_remove_handle(asMulti(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    Download& d = *t->download;
    d.error = true;
    d.body.clear();
    d.errorMessage = "cancelled";
    d.done = true;
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(asMulti(multi_));
}

void WebClient::configure(Config config) { config_ = config; }

void WebClient::setServerHost(std::string origin) {
  while (!origin.empty() && origin.back() == '/') origin.pop_back();
  serverHost_ = std::move(origin);
}

std::string WebClient::resolve(const std::string& pathOrUrl) const {
  if (!pathOrUrl.empty() && pathOrUrl.front() == '/') return serverHost_ + pathOrUrl;
  return pathOrUrl;
}

void WebClient::fail(Download& d, std::string reason, bool quiet) {
  d.error = true;
  d.body.clear();
  d.errorMessage = std::move(reason);
  d.done = true;
  const std::string line = "download failed: " + d.url + ": " + d.errorMessage;
  if (quiet) logDebug(line);
  else logWarning(line);
}

std::shared_ptr<Download> WebClient::get(const std::string& url, const Fetch& fetch) {
  auto d = std::make_shared<Download>();
  d->url = resolve(url);
  if (d->url.empty()) {
    // A slot the edition has no file for: nothing to fetch, and nothing went wrong.
    d->error = true;
    d->errorMessage = "empty URL";
    d->done = true;
    logDebug("download skipped: empty URL");
    return d;
  }
  if (d->url.front() == '/') {
    fail(*d, "no server host is set", fetch.quiet);
    return d;
  }
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    fail(*d, "curl is not available", fetch.quiet);
    return d;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->download = d;
  t->loopback = isLoopbackUrl(d->url);
  t->maxBytes = fetch.maxBytes ? fetch.maxBytes : config_.maxBytes;
  t->keepBody = fetch.keepBody;
  t->quiet = fetch.quiet;

  curl_easy_setopt(easy, CURLOPT_URL, d->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must not be able to send us to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, fetch.totalTimeoutMs ? fetch.totalTimeoutMs : config_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, config_.verifyTls ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, config_.verifyTls ? 2L : 0L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "maasto/1");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());

  const CURLMcode rc = curl_multi_add_handle(asMulti(multi_), easy);
  if (rc != CURLM_OK) {
    curl_easy_cleanup(easy);
    fail(*d, curl_multi_strerror(rc), fetch.quiet);
    return d;
  }
  transfers_.emplace(easy, std::move(t));
  return d;
}

void WebClient::finish(void* easy, int result) {
  auto it = transfers_.find(easy);
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(asMulti(multi_), t->easy);

  Download& d = *t->download;
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  d.status = status;
  const auto code = static_cast<CURLcode>(result);
  if (t->oversized || code == CURLE_FILESIZE_EXCEEDED) {
    fail(d, "body larger than " + std::to_string(t->maxBytes) + " bytes", t->quiet);
  } else if (code != CURLE_OK) {
    fail(d, t->errorBuffer[0] ? std::string(t->errorBuffer) : curl_easy_strerror(code), t->quiet);
  } else if (status >= 400) {
    fail(d, "HTTP " + std::to_string(status), t->quiet);
  } else {
    d.done = true;
  }
  curl_easy_cleanup(t->easy);
}

void WebClient::poll() {
  if (!multi_ || transfers_.empty()) return;
  runGuarded("web client poll", [&] {
    int running = 0;
    const CURLMcode rc = curl_multi_perform(asMulti(multi_), &running);
    if (rc != CURLM_OK) logWarning(std::string("curl multi perform: ") + curl_multi_strerror(rc));
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
      if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
  });
}

bool WebClient::settleLoopback(double maxSeconds) {
  // A real-time bound on a blocking wait for local I/O, not app time, so it reads the steady
  // clock itself.
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
  for (;;) {
    poll();
    const bool waiting = std::any_of(transfers_.begin(), transfers_.end(),
                                     [](const auto& kv) { return kv.second->loopback; });
    if (!waiting) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return false;
    curl_multi_poll(asMulti(multi_), nullptr, 0,
                    static_cast<int>(std::min<long>(left.count(), kMaxSettleWaitMs)), nullptr);
  }
}

}  // namespace engine
