// The desktop's web client: libcurl's multi interface.
#include "engine/net/web_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <unordered_map>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
constexpr long kMaxSettleWaitMs = 100;  // a slice of settleLoopback's blocking wait

// The static runs curl's global set-up once, however many clients are made; its result is kept, so
// a failure is logged for each client.
void initCurlOnce() {
  static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (rc != CURLE_OK) logError(std::string("curl init failed: ") + curl_easy_strerror(rc));
}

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

namespace {

// curl holds raw pointers to this object and its errorBuffer from start() until the handle is
// cleaned up, so it lives on the heap at a fixed address and must outlast the handle.
struct Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<Download> download;
  bool loopback = false;
  size_t maxBytes = 0;
  bool keepBody = true;
  bool quiet = false;
  bool oversized = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  Download& d = *t->download;
  // With a cap of 100 and 90 bytes received, 10 are left and a chunk of 16 is refused; the
  // subtraction cannot wrap.
  if (n > t->maxBytes - std::min(t->maxBytes, d.bytes)) {
    // The abort reaches finish() as a plain write error; this flag lets it name the size as the
    // cause.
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

struct WebClient::Impl {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

  void finish(CURL* easy, CURLcode code);
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) logError("curl multi handle could not be created; every download will fail");
}

size_t WebClient::pending() const { return impl_->transfers.size(); }

WebClient::~WebClient() {
  // Each handle leaves the multi before it is cleaned up, and the multi goes last, once no handle
  // uses it. Callers share the downloads, so each is marked done.
  for (auto& [easy, t] : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
    Download& d = *t->download;
    d.error = true;
    d.body.clear();
    d.errorMessage = "cancelled";
    d.done = true;
  }
  impl_->transfers.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void WebClient::start(const std::shared_ptr<Download>& d, const Fetch& fetch) {
  CURL* easy = impl_->multi ? curl_easy_init() : nullptr;
  if (!easy) {
    fail(*d, "curl is not available", fetch.quiet);
    return;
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
  // Lets curl refuse a body by its announced length; onBody counts what arrives, for answers that
  // announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, config_.verifyTls ? 1L : 0L);
  // The value 2 makes curl check that the certificate names the host.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, config_.verifyTls ? 2L : 0L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "maasto/1");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  // This address stays valid when t moves into the map below, as only the pointer moves and not
  // the object.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());

  const CURLMcode rc = curl_multi_add_handle(impl_->multi, easy);
  if (rc != CURLM_OK) {
    curl_easy_cleanup(easy);
    fail(*d, curl_multi_strerror(rc), fetch.quiet);
    return;
  }
  impl_->transfers.emplace(easy, std::move(t));
}

void WebClient::Impl::finish(CURL* easy, CURLcode code) {
  auto it = transfers.find(easy);
  if (it == transfers.end()) return;
  // Taken out of the map before the erase, so that errorBuffer and the write target live until
  // after curl_easy_cleanup.
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers.erase(it);
  curl_multi_remove_handle(multi, t->easy);

  Download& d = *t->download;
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  d.status = status;
  if (t->oversized || code == CURLE_FILESIZE_EXCEEDED) {
    fail(d, "body larger than " + std::to_string(t->maxBytes) + " bytes", t->quiet);
  } else if (code != CURLE_OK) {
    fail(d, t->errorBuffer[0] ? std::string(t->errorBuffer) : curl_easy_strerror(code), t->quiet);
  } else if (status >= 400) {
    // Without CURLOPT_FAILONERROR curl reports a 404 as CURLE_OK, so the status is judged here;
    // fail() also drops the body that onBody gathered.
    fail(d, "HTTP " + std::to_string(status), t->quiet);
  } else {
    d.done = true;
  }
  curl_easy_cleanup(t->easy);
}

void WebClient::poll() {
  if (!impl_->multi || impl_->transfers.empty()) return;
  runGuarded("web client poll", [&] {
    int running = 0;
    const CURLMcode rc = curl_multi_perform(impl_->multi, &running);
    if (rc != CURLM_OK) logWarning(std::string("curl multi perform: ") + curl_multi_strerror(rc));
    int left = 0;
    // finish() takes the handle out of the multi and frees it, after which msg is no longer valid;
    // it gets both values as copies, and msg is not touched again.
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg == CURLMSG_DONE) impl_->finish(msg->easy_handle, msg->data.result);
    }
  });
}

bool WebClient::settleLoopback(double maxSeconds) {
  // A real-time bound on a blocking wait for local I/O, not app time, so it reads the steady
  // clock itself.
  using std::chrono::steady_clock;
  // A negative maxSeconds counts as 0; the loop still polls once before it looks at the clock.
  const auto deadline = steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
  for (;;) {
    poll();
    const bool waiting = std::any_of(impl_->transfers.begin(), impl_->transfers.end(),
                                     [](const auto& kv) { return kv.second->loopback; });
    if (!waiting) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return false;
    // Returns early on network activity. With 250 ms left and quiet sockets the waits are at most
    // 100, 100 and 50 ms. A null multi cannot get here, as start() then stores no transfer and the
    // loop has returned above.
    curl_multi_poll(impl_->multi, nullptr, 0,
                    static_cast<int>(std::min<long>(left.count(), kMaxSettleWaitMs)), nullptr);
  }
}

}  // namespace engine
