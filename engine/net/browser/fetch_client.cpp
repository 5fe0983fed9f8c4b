// The browser's web client: fetch with an AbortController for the time-outs and the size
// cap, the body read as a stream so that an endless one is cut off at the cap. The page
// keeps each transfer's state in Module.maastoFetches until poll() takes its outcome.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "engine/core/browser/js_text.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/net/web_client.hpp"

namespace {

// 0: started. -1: the URL does not parse.
EM_JS(int, maasto_fetch_start, (int id, const char* url, int urlLen, double connectMs, double totalMs, double maxBytes, int keepBody), {
  var address = new TextDecoder().decode(HEAPU8.subarray(url, url + urlLen));
  try {
    new URL(address);
  } catch (e) {
    return -1;
  }
  var all = Module.maastoFetches || (Module.maastoFetches = new Map());
  var ctl = new AbortController();
  var rec = {state: 0, status: 0, error: "", body: null, bytes: 0, ctl: ctl};
  all.set(id, rec);
  var end = function(error, body) {
    // The first outcome wins. The abort below makes a pending fetch or read reject, which calls
    // this again through the catch; state is no longer 0 by then, so the first error text stays.
    if (rec.state !== 0) return;
    clearTimeout(connectTimer);
    clearTimeout(totalTimer);
    rec.state = error === null ? 1 : 2;
    rec.error = error === null ? "" : error;
    rec.body = body;
    if (error !== null) ctl.abort();
  };
  var tooLarge = "body larger than " + maxBytes + " bytes";
  var connectTimer = setTimeout(function() { end("connection timed out after " + connectMs + " ms", null); }, connectMs);
  var totalTimer = setTimeout(function() { end("operation timed out after " + totalMs + " ms", null); }, totalMs);
  fetch(address, {signal: ctl.signal, redirect: "follow", cache: "no-store", credentials: "same-origin"})
    .then(function(resp) {
      clearTimeout(connectTimer);
      rec.status = resp.status;
      var declared = resp.headers.get("Content-Length");
      // An early refusal by the announced length. A missing or non-numeric header passes here (NaN
      // > maxBytes is false), and the count of the bytes read decides instead.
      if (declared !== null && Number(declared) > maxBytes) return end(tooLarge, null);
      if (!resp.body) {
        return resp.arrayBuffer().then(function(b) {
          rec.bytes = b.byteLength;
          if (b.byteLength > maxBytes) return end(tooLarge, null);
          end(null, keepBody ? new Uint8Array(b) : new Uint8Array(0));
        });
      }
      var reader = resp.body.getReader();
      var chunks = [];
      var total = 0;
      var pump = function() {
        return reader.read().then(function(r) {
          if (rec.state !== 0) return;
          if (r.done) {
            rec.bytes = total;
            // The total is known by now, so the body is allocated once and the chunks are copied
            // in order: chunks of 3 and 5 bytes go to offsets 0 and 3 of 8.
            var body = new Uint8Array(keepBody ? total : 0);
            var at = 0;
            chunks.forEach(function(c) { body.set(c, at); at += c.length; });
            return end(null, body);
          }
          total += r.value.length;
          if (total > maxBytes) return end(tooLarge, null);
          if (keepBody) chunks.push(r.value);
          return pump();
        });
      };
      return pump();
    })
    .catch(function(e) { end(String(e && e.message ? e.message : e), null); });
  return 0;
});

// 0 still running, 1 done, 2 failed.
EM_JS(int, maasto_fetch_state, (int id), {
  var rec = Module.maastoFetches.get(id);
  return rec ? rec.state : 2;
});

// The record must still exist, so status and bytes are read before maasto_fetch_take deletes it.
EM_JS(int, maasto_fetch_status, (int id), {
  return Module.maastoFetches.get(id).status;
});

EM_JS(double, maasto_fetch_bytes, (int id), {
  return Module.maastoFetches.get(id).bytes;
});

// The body (done) or the error text (failed), staged; the record is then dropped.
EM_JS(int, maasto_fetch_take, (int id), {
  var rec = Module.maastoFetches.get(id);
  Module.maastoFetches.delete(id);
  Module.maastoStaged = rec.state === 1 ? rec.body : new TextEncoder().encode(rec.error);
  return Module.maastoStaged.length;
});

// The record leaves the map and its state turns 2 before the abort, so the timers and promises
// still under way find it settled and change nothing. An unknown id is ignored.
EM_JS(void, maasto_fetch_cancel, (int id), {
  var rec = Module.maastoFetches.get(id);
  if (!rec) return;
  Module.maastoFetches.delete(id);
  rec.state = 2;
  rec.ctl.abort();
});

EM_JS(int, maasto_url_is_loopback, (const char* url, int urlLen), {
  var u;
  try {
    u = new URL(new TextDecoder().decode(HEAPU8.subarray(url, url + urlLen)));
  } catch (e) {
    return 0;
  }
  if (u.protocol === "file:") return 1;
  var h = u.hostname.toLowerCase();
  return h === "localhost" || h === "[::1]" || /^127[.][0-9.]*$/.test(h) ? 1 : 0;
});

// Scheme of a URL in lower case, "" when it has none.
std::string schemeOf(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') return scheme;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return "";
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path of file://[localhost]/PATH with %XX decoded; nothing for another host or a bad escape.
std::optional<std::string> filePath(const std::string& url) {
  std::string rest = url.substr(std::string("file://").size());
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, std::string("localhost").size());
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  // Cut before decoding, so that an escaped question mark stays part of the name: "/a%3Fb?x"
  // becomes "/a?b".
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    if (i + 2 >= rest.size() || hexValue(rest[i + 1]) < 0 || hexValue(rest[i + 2]) < 0) return std::nullopt;
    const char c = static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
    // A zero byte would end the name early wherever it is read as a C string.
    if (c == '\0') return std::nullopt;
    path += c;
    i += 2;
  }
  return path;
}

}  // namespace

namespace engine {

// Transfers by id; the same id keys the page's record. A local transfer has an id but no record in
// the page, so local is tested before the page is asked about it.
struct WebClient::Impl {
  struct Transfer {
    std::shared_ptr<Download> download;
    bool local = false;   // a file of the page's own file system, read already
    bool quiet = false;
    std::string failure;  // of a local read
  };
  std::unordered_map<int, Transfer> transfers;
  int nextId = 1;

  // Reads the file at once, during start(), but only notes a failure: finish() sets done at a
  // later poll(), so a file download ends the same way as a network one.
  void readLocal(Transfer& t, size_t cap, bool keepBody) {
    Download& d = *t.download;
    const auto path = filePath(d.url);
    if (!path) {
      t.failure = "not a file URL of this page's files";
      return;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
      t.failure = "cannot read " + *path;
      return;
    }
    char buffer[64 * 1024];
    // The last, short read fails but leaves gcount above 0, so its bytes are still taken; the read
    // after it yields none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      const auto n = static_cast<size_t>(in.gcount());
      // Subtracting from the cap keeps the unsigned sums from wrapping. With a cap of 100000 and
      // 65536 bytes read, 34464 are left, so a further 40000 fail.
      if (n > cap - std::min(cap, d.bytes)) {
        t.failure = "body larger than " + std::to_string(cap) + " bytes";
        return;
      }
      if (keepBody) d.body.append(buffer, n);
      d.bytes += n;
    }
  }

  void finish(int id, Transfer& t) {
    Download& d = *t.download;
    if (t.local) {
      if (t.failure.empty())
        d.done = true;
      else
        fail(d, t.failure, t.quiet);
      return;
    }
    const int state = maasto_fetch_state(id);
    d.status = maasto_fetch_status(id);
    d.bytes = static_cast<size_t>(maasto_fetch_bytes(id));
    // The payload is the body in state 1 and the error text in state 2, so the state is checked
    // before it may reach d.body.
    std::string payload = js::takeStagedText(maasto_fetch_take(id)).value_or("");
    if (state == 2) {
      fail(d, payload.empty() ? "failed" : payload, t.quiet);
    } else if (d.status >= 400) {
      // fetch counts a 404 as a success, so the status is judged here and the body of such an
      // answer is dropped.
      fail(d, "HTTP " + std::to_string(d.status), t.quiet);
    } else {
      d.body = std::move(payload);
      d.done = true;
    }
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
  // Callers share these downloads and may outlive the client, so each one is marked done, or a
  // waiter would wait on. The fields are set directly, without fail()'s log line.
  for (auto& [id, t] : impl_->transfers) {
    if (!t.local) maasto_fetch_cancel(id);
    Download& d = *t.download;
    d.error = true;
    d.body.clear();
    d.errorMessage = "cancelled";
    d.done = true;
  }
}

size_t WebClient::pending() const { return impl_->transfers.size(); }

void WebClient::start(const std::shared_ptr<Download>& d, const Fetch& fetch) {
  const std::string scheme = schemeOf(d->url);
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    fail(*d, "protocol \"" + scheme + "\" is not fetched", fetch.quiet);
    return;
  }
  const size_t cap = fetch.maxBytes ? fetch.maxBytes : config_.maxBytes;
  const long totalMs = fetch.totalTimeoutMs ? fetch.totalTimeoutMs : config_.totalTimeoutMs;
  const int id = impl_->nextId++;
  Impl::Transfer t;
  t.download = d;
  t.quiet = fetch.quiet;
  if (scheme == "file") {
    t.local = true;
    impl_->readLocal(t, cap, fetch.keepBody);
    if (!t.failure.empty()) d->body.clear();
  } else if (maasto_fetch_start(id, d->url.data(), static_cast<int>(d->url.size()),
                                static_cast<double>(config_.connectTimeoutMs), static_cast<double>(totalMs),
                                static_cast<double>(cap), fetch.keepBody ? 1 : 0) != 0) {
    fail(*d, "malformed URL", fetch.quiet);
    return;
  }
  impl_->transfers.emplace(id, std::move(t));
}

void WebClient::poll() {
  if (impl_->transfers.empty()) return;
  runGuarded("web client poll", [&] {
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
      // The local test must come first: the page's map is created by the first network transfer
      // and may not exist yet.
      if (!it->second.local && maasto_fetch_state(it->first) == 0) {
        ++it;
        continue;
      }
      impl_->finish(it->first, it->second);
      it = impl_->transfers.erase(it);
    }
  });
}

bool WebClient::settleLoopback(double) {
  poll();
  // A file transfer was read in start() and is settled by the poll above, so what can hold this up
  // is an HTTP transfer to a loopback host.
  for (const auto& [id, t] : impl_->transfers)
    if (isLoopbackUrl(t.download->url)) return false;
  return true;
}

bool isLoopbackUrl(const std::string& url) { return maasto_url_is_loopback(url.data(), static_cast<int>(url.size())) != 0; }

}  // namespace engine
