// What the desktop's and the browser's web clients share: the server host, the URLs that
// need no transfer, and how a failure is recorded.
#include "engine/net/web_client.hpp"

#include "engine/core/log.hpp"

namespace engine {

std::optional<Image> Download::image() const {
  if (!done || error) return std::nullopt;
  return decodeImage(body);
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
  if (quiet)
    logDebug(line);
  else
    logWarning(line);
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
  start(d, fetch);
  return d;
}

}  // namespace engine
