// The browser's settings store: the page's localStorage (sessionStorage for a temporary
// one). The item forms are described in settings.hpp.
#include <emscripten.h>

#include <charconv>
#include <set>

#include "engine/core/browser/js_text.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/settings.hpp"

namespace {

// 0: no storage at all, 1: readable but it takes no writes, 2: readable and writable.
EM_JS(int, maasto_storage_probe, (int session), {
  var store;
  try {
    // Merely touching the property can throw when the browser denies storage to the page, so even
    // this read sits inside the try.
    store = session ? window.sessionStorage : window.localStorage;
    if (!store) return 0;
    store.getItem("maasto-probe");
  } catch (e) {
    return 0;
  }
  try {
    // A trial write is the only way to learn of a full quota or a refusal: setItem reports both by
    // throwing.
    store.setItem("maasto-probe", "1");
    store.removeItem("maasto-probe");
    return 2;
  } catch (e) {
    return 1;
  }
});

// The item's text, staged; for the hex form its decoded bytes, and the count is then given
// as -2 - count. -1: absent.
EM_JS(int, maasto_storage_get, (int session, const char* name, int nameLen), {
  var value;
  try {
    var store = session ? window.sessionStorage : window.localStorage;
    // The name comes as an address and a length in the program's memory, so it needs no
    // terminating zero.
    value = store.getItem(new TextDecoder().decode(HEAPU8.subarray(name, name + nameLen)));
  } catch (e) {
    value = null;
  }
  if (value === null) return -1;
  if (/^x:([0-9a-f]{2})*$/.test(value)) {
    // Two hex digits make one byte after the two characters of "x:". "x:00ff" has length 6 and
    // gives (6 - 2) / 2 = 2 bytes, 0 and 255.
    var bytes = new Uint8Array((value.length - 2) / 2);
    for (var i = 0; i < bytes.length; ++i) bytes[i] = parseInt(value.substr(2 + 2 * i, 2), 16);
    Module.maastoStaged = bytes;
    // The offset keeps an empty value apart from an absent one: "x:" returns -2, while -1 means no
    // item. Two bytes return -4.
    return -2 - bytes.length;
  }
  Module.maastoStaged = new TextEncoder().encode(value);
  return Module.maastoStaged.length;
});

// Writes, or removes when value is null (kind 0). Kind 1: integer text, 2: text. 1 written,
// 0 refused (a full quota).
EM_JS(int, maasto_storage_set, (int session, const char* name, int nameLen, int kind, const char* value, int valueLen), {
  var key = new TextDecoder().decode(HEAPU8.subarray(name, name + nameLen));
  try {
    var store = session ? window.sessionStorage : window.localStorage;
    // Removal returns before value is looked at, so the caller may pass null for it. Removing an
    // absent item also counts as written.
    if (kind === 0) {
      store.removeItem(key);
      return 1;
    }
    var raw = HEAPU8.subarray(value, value + valueLen);
    var item;
    if (kind === 1) {
      item = "i:" + new TextDecoder().decode(raw);
    } else {
      try {
        // With fatal set the decoder throws on bytes that are not UTF-8. Without it they would
        // turn into replacement characters and the original bytes would be lost; the hex form
        // keeps them.
        item = "s:" + new TextDecoder("utf-8", {fatal: true}).decode(raw);
      } catch (e) {
        // Each byte takes exactly two lower-case digits (10 becomes "0a"), which is the form
        // maasto_storage_get tests for.
        item = "x:" + Array.from(raw, function(b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
      }
    }
    store.setItem(key, item);
    return 1;
  } catch (e) {
    console.warn("maasto settings: " + key + ": " + e);
    return 0;
  }
});

// Every item name under the prefix, "\n"-separated, staged.
EM_JS(int, maasto_storage_names, (int session, const char* prefix, int prefixLen), {
  var p = new TextDecoder().decode(HEAPU8.subarray(prefix, prefix + prefixLen));
  var names = [];
  try {
    var store = session ? window.sessionStorage : window.localStorage;
    for (var i = 0; i < store.length; ++i) {
      var k = store.key(i);
      // A name with a line break cannot be listed, since "\n" separates the names in the result.
      if (k !== null && k.startsWith(p) && k.indexOf("\n") < 0) names.push(k);
    }
  } catch (e) {
  }
  var bytes = new TextEncoder().encode(names.join("\n"));
  Module.maastoStaged = bytes;
  return bytes.length;
});

// Numbers the temporary stores, so that two of them open on one page get different prefixes.
int g_temporaryStores = 0;

}  // namespace

namespace engine {

// Holds no values itself: each read and write goes to the page's storage, under the prefix that
// separates this store's items from others there.
struct Settings::Store {
  using Value = std::variant<int, std::string>;

  bool open = false;
  bool session = false;
  std::string prefix;                 // "NAME:"
  // Changed by read, which is const, hence mutable. A successful write takes the key out again, so
  // later damage to it is logged anew.
  mutable std::set<std::string> damagedLogged;

  std::string itemName(const std::string& key) const { return prefix + key; }

  // What the item holds; nothing when absent or damaged (logged once per key).
  std::optional<Value> read(const std::string& key) const {
    const std::string name = itemName(key);
    const int n = maasto_storage_get(session ? 1 : 0, name.data(), static_cast<int>(name.size()));
    // Undoes the offset of the hex form: -4 means 2 bytes. Such a value is a string, like one
    // stored as "s:".
    if (n <= -2) return Value(js::takeStagedText(-2 - n).value_or(""));
    auto raw = js::takeStagedText(n);
    if (!raw) return std::nullopt;
    if (raw->rfind("s:", 0) == 0) return Value(raw->substr(2));
    if (raw->rfind("i:", 0) == 0) {
      int v = 0;
      const char* first = raw->data() + 2;
      const char* last = raw->data() + raw->size();
      // The whole rest must be one number that fits an int. "i:42x" stops early at the x, "i:" has
      // no digits and "i:99999999999" is out of range, so all three count as damaged.
      const auto [end, ec] = std::from_chars(first, last, v);
      if (ec == std::errc() && end == last && first != last) return Value(v);
    }
    if (damagedLogged.insert(key).second)
      logWarning("settings: stored value of " + key + " is damaged; it is ignored until it is written again");
    return std::nullopt;
  }

  // The type held by value picks the kind passed to the page: 1 for an int, 2 for a string, 0 for
  // Remove.
  bool write(const std::string& key, const std::variant<int, std::string, SettingsBatch::Remove>& value) {
    const std::string name = itemName(key);
    int ok = 0;
    if (const int* i = std::get_if<int>(&value)) {
      const std::string digits = std::to_string(*i);
      ok = maasto_storage_set(session ? 1 : 0, name.data(), static_cast<int>(name.size()), 1, digits.data(),
                              static_cast<int>(digits.size()));
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      ok = maasto_storage_set(session ? 1 : 0, name.data(), static_cast<int>(name.size()), 2, s->data(),
                              static_cast<int>(s->size()));
    } else {
      ok = maasto_storage_set(session ? 1 : 0, name.data(), static_cast<int>(name.size()), 0, nullptr, 0);
    }
    if (!ok) {
      logError("settings: writing " + key + " failed: the browser's storage takes no more");
      return false;
    }
    damagedLogged.erase(key);
    return true;
  }

  // Puts a key back as it was before a batch.
  void restore(const std::string& key, const std::optional<Value>& before) {
    if (!before) {
      write(key, SettingsBatch::Remove{});
    } else if (const int* i = std::get_if<int>(&*before)) {
      write(key, *i);
    } else {
      write(key, std::get<std::string>(*before));
    }
  }

  // Returns full item names, prefix included; callers cut the prefix off before they use read or
  // write, which add it again.
  std::vector<std::string> names() const {
    std::string text = js::takeStagedText(maasto_storage_names(session ? 1 : 0, prefix.data(),
                                                               static_cast<int>(prefix.size())))
                           .value_or("");
    std::vector<std::string> out;
    // For "a:x\na:y" the first pass takes 0 to 3 and goes on at 4; the second finds no break,
    // takes the rest and ends the loop. Empty text gives an empty list.
    for (size_t start = 0; start < text.size();) {
      size_t nl = text.find('\n', start);
      if (nl == std::string::npos) nl = text.size();
      out.push_back(text.substr(start, nl - start));
      start = nl + 1;
    }
    return out;
  }

  void clearAll() {
    // names() returns a finished copy, so removing items cannot shift the positions being walked.
    for (const std::string& name : names()) write(name.substr(prefix.size()), SettingsBatch::Remove{});
  }
};

Settings::Settings() : store_(std::make_unique<Store>()) {}

// Closing also removes the items of a temporary store, which would otherwise stay in
// sessionStorage.
Settings::~Settings() { close(); }

bool Settings::isOpen() const { return store_->open; }

bool Settings::isForeignFile(const std::string&) {
  return false;  // the browser's storage holds no files of anyone else's
}

bool Settings::open(const std::string& path) {
  close();
  if (path.empty()) {
    logError("settings: no store name given");
    return false;
  }
  // Nothing is set before the probe has answered, so a failed open leaves the store closed, as
  // close() left it.
  const int state = maasto_storage_probe(0);
  if (state == 0) {
    logError("settings: the browser gives no localStorage; settings are not kept");
    return false;
  }
  store_->open = true;
  store_->session = false;
  store_->prefix = path + ":";
  path_ = path;
  if (state == 1) {
    logWarning("settings: the browser's storage takes no writes; settings are read, changes are not kept");
    readOnly_ = true;
  }
  // Damage shows at once, as the desktop's integrity check shows it.
  for (const std::string& name : store_->names()) (void)store_->read(name.substr(store_->prefix.size()));
  return true;
}

void Settings::openTemporary() {
  close();
  // Temporary settings need writes as well, so state 1 is refused here, while open() accepts it as
  // read-only.
  if (maasto_storage_probe(1) != 2) {
    logError("settings: the browser gives no sessionStorage for temporary settings");
    return;
  }
  store_->open = true;
  store_->session = true;
  path_ = "maasto-temporary-" + std::to_string(++g_temporaryStores);
  store_->prefix = path_ + ":";
  store_->clearAll();  // a reloaded tab keeps its sessionStorage
}

void Settings::close() {
  // Must come before the resets below, because clearAll finds its items through session and
  // prefix. Items in localStorage stay, as they are the kept settings.
  if (store_->open && store_->session) store_->clearAll();
  store_->open = false;
  store_->session = false;
  store_->prefix.clear();
  store_->damagedLogged.clear();
  readOnly_ = false;
  path_.clear();
}

std::optional<int> Settings::findInt(const std::string& key) const {
  if (!store_->open) return std::nullopt;
  auto v = store_->read(key);
  // Types are not converted: an item "s:5" is a string and is not found as the int 5.
  if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
  return std::nullopt;
}

std::optional<std::string> Settings::findString(const std::string& key) const {
  if (!store_->open) return std::nullopt;
  auto v = store_->read(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(std::move(*v));
  return std::nullopt;
}

// A damaged item counts as missing, because read gives nothing for it.
bool Settings::hasKey(const std::string& key) const { return store_->open && store_->read(key).has_value(); }

bool Settings::write(const std::string& key, const std::variant<int, std::string, SettingsBatch::Remove>& value) {
  return store_->write(key, value);
}

bool Settings::commit(const SettingsBatch& batch) {
  if (batch.writes_.empty()) return true;
  if (!writable("writing a batch from", batch.writes_.front().first)) return false;
  // Nothing else runs on the page between these calls, so only a refused write can leave
  // the batch half done; it is then taken back.
  std::vector<std::optional<Store::Value>> before;
  before.reserve(batch.writes_.size());
  // All old values are read before the first write. A key that occurs twice in the batch thus has
  // its value from before the batch in both places, and taking the batch back ends with that
  // value.
  for (const auto& write : batch.writes_) before.push_back(store_->read(write.first));
  for (size_t i = 0; i < batch.writes_.size(); ++i) {
    if (!store_->write(batch.writes_[i].first, batch.writes_[i].second)) {
      // Goes back from the last write that succeeded: if the third fails, i is 2 and entries 1 and
      // 0 are restored. The refused item itself was not changed.
      for (size_t j = i; j-- > 0;) store_->restore(batch.writes_[j].first, before[j]);
      return false;
    }
  }
  return true;
}

}  // namespace engine
