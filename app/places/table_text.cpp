#include "app/places/table_text.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "app/config/number_parser.hpp"

namespace paikat {

namespace {

// Powers of ten as muunnaDesimaaliksi divides by them (the nearest floats).
constexpr float kPow10[] = {1e0f, 1e1f, 1e2f,  1e3f,  1e4f,  1e5f,  1e6f,  1e7f,  1e8f, 1e9f,
                            1e10f, 1e11f, 1e12f, 1e13f, 1e14f, 1e15f, 1e16f, 1e17f, 1e18f};
// Digits a part may have on the fast path: int64 cannot overflow and kPow10 reaches.
constexpr size_t kMaxDigits = 18;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The forms the tools write: [-]digits[(.|,)digits][\r]. Anything else (blanks, signs in
// odd places, long numbers, other trailing characters) is left to muunnaDesimaaliksi.
bool nopeaLuku(std::string_view s, float& out) {
  const char* p = s.data();
  const char* end = p + s.size();
  if (p != end && end[-1] == '\r') --end;
  bool negative = false;
  if (p != end && *p == '-') {
    negative = true;
    ++p;
  }
  const char* wholeStart = p;
  int64_t whole = 0;
  // Past kMaxDigits the number goes to the slow path; stopping there keeps int64 from overflowing.
  while (p != end && isDigit(*p) && static_cast<size_t>(p - wholeStart) < kMaxDigits) whole = whole * 10 + (*p++ - '0');
  if (p != end && isDigit(*p)) return false;
  const size_t wholeDigits = static_cast<size_t>(p - wholeStart);
  if (wholeDigits == 0 || wholeDigits > kMaxDigits) return false;
  if (p == end) {
    // Integer: read as a 32-bit int, the sign applied as an integer.
    if (wholeDigits > 9 && whole > std::numeric_limits<int32_t>::max()) return false;
    const auto v = static_cast<int32_t>(whole);
    out = static_cast<float>(negative ? -v : v);
    return true;
  }
  if (*p != '.' && *p != ',') return false;
  // The first '.' is the separator even when a ',' comes first: let the slow path decide.
  if (*p == ',' && std::memchr(p, '.', static_cast<size_t>(end - p))) return false;
  ++p;
  const char* fracStart = p;
  int64_t frac = 0;
  while (p != end && isDigit(*p) && static_cast<size_t>(p - fracStart) < kMaxDigits) frac = frac * 10 + (*p++ - '0');
  if (p != end && isDigit(*p)) return false;
  const size_t fracDigits = static_cast<size_t>(p - fracStart);
  if (p != end || fracDigits == 0 || fracDigits > kMaxDigits) return false;
  const float sum = static_cast<float>(frac) / kPow10[fracDigits] + static_cast<float>(whole);
  out = negative ? sum * -1.0f : sum;
  return true;
}

int katkaise(float v, std::string_view rivi) {
  // Truncation toward zero; beyond int the value is no integer this table can hold.
  if (!(v > -2147483904.0f && v < 2147483648.0f)) throw NumberFormatError(rivi);
  return static_cast<int>(v);
}

[[noreturn]] void huonoRivi(std::string_view nimi, size_t rivi, std::string_view teksti, const char* syy) {
  throw TaulukkoVirhe(std::string(nimi) + ": line " + std::to_string(rivi + 1) + ": " + syy + " \"" +
                      std::string(teksti) + "\"");
}

[[noreturn]] void liianPitka(std::string_view nimi, size_t tila) {
  throw TaulukkoVirhe(std::string(nimi) + ": more lines than the " + std::to_string(tila) + " rows it is loaded into");
}

// Calls f(index, line) for every line; the length is checked before anything is written.
template <class F>
size_t kullekinRiville(std::string_view teksti, size_t tila, std::string_view nimi, F&& f) {
  const size_t n = riviMaara(teksti);
  if (n > tila) liianPitka(nimi, tila);
  const char* p = teksti.data();
  const char* end = p + teksti.size();
  for (size_t i = 0; i < n; ++i) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    f(i, std::string_view(p, static_cast<size_t>(lf - p)));
    p = lf + 1;
  }
  return n;
}

// One line of a numeric column; i is its index for the error.
template <class T, class Muunna>
T yksiRivi(std::string_view rivi, size_t i, std::string_view nimi, Muunna& muunna) {
  float v;
  if (!nopeaLuku(rivi, v)) {
    try {
      v = muunnaDesimaaliksi(rivi);
    } catch (const NumberFormatError&) {
      huonoRivi(nimi, i, rivi, "cannot read as a number");
    }
  }
  try {
    return muunna(v, rivi);
  } catch (const NumberFormatError&) {
    huonoRivi(nimi, i, rivi, "no integer");
  }
}

template <class T, class Muunna>
size_t lueNumerot(std::string_view teksti, std::span<T> kohde, std::string_view nimi, Muunna muunna) {
  return kullekinRiville(teksti, kohde.size(), nimi, [&](size_t i, std::string_view rivi) {
    kohde[i] = yksiRivi<T>(rivi, i, nimi, muunna);
  });
}

// Integer columns: a line of at most 7 digits (so its float is exact) is read as it stands in
// one pass over the text; any other line goes through the general reader.
template <class T, class Muunna>
size_t lueKokonaisluvut(std::string_view teksti, std::span<T> kohde, std::string_view nimi, Muunna muunna) {
  const size_t n = riviMaara(teksti);
  if (n > kohde.size()) liianPitka(nimi, kohde.size());
  const char* p = teksti.data();
  const char* end = p + teksti.size();
  for (size_t i = 0; i < n; ++i) {
    const char* alku = p;
    const bool negative = *p == '-';
    p += negative;
    const char* numerot = p;
    int v = 0;
    while (p != end && isDigit(*p) && p - numerot < 8) v = v * 10 + (*p++ - '0');
    const char* loppu = p;
    if (p != end && *p == '\r') ++p;
    if (p != end && *p == '\n' && loppu != numerot && loppu - numerot <= 7) {
      kohde[i] = muunna(static_cast<float>(negative ? -v : v), std::string_view());
      ++p;
      continue;
    }
    const char* lf = static_cast<const char*>(std::memchr(alku, '\n', static_cast<size_t>(end - alku)));
    kohde[i] = yksiRivi<T>(std::string_view(alku, static_cast<size_t>(lf - alku)), i, nimi, muunna);
    p = lf + 1;
  }
  return n;
}

}  // namespace

float lueLuku(std::string_view rivi) {
  float v;
  return nopeaLuku(rivi, v) ? v : muunnaDesimaaliksi(rivi);
}

int lueKokonaisluku(std::string_view rivi) { return katkaise(lueLuku(rivi), rivi); }

size_t riviMaara(std::string_view teksti) {
  size_t n = 0;
  const char* p = teksti.data();
  const char* end = p + teksti.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
    ++n;
    ++p;
  }
  return n;
}

std::vector<std::string> tekstirivit(std::string_view teksti) {
  std::vector<std::string> out(riviMaara(teksti));
  kullekinRiville(teksti, out.size(), "", [&](size_t i, std::string_view rivi) { out[i] = rivi; });
  return out;
}

size_t lueLuvut(std::string_view teksti, std::span<float> kohde, std::string_view nimi) {
  return lueNumerot(teksti, kohde, nimi, [](float v, std::string_view) { return v; });
}

size_t lueLuvut(std::string_view teksti, std::span<int> kohde, std::string_view nimi) {
  return lueKokonaisluvut(teksti, kohde, nimi, katkaise);
}

size_t lueLuvut(std::string_view teksti, std::span<int16_t> kohde, std::string_view nimi) {
  return lueKokonaisluvut(teksti, kohde, nimi,
                          [](float v, std::string_view r) { return static_cast<int16_t>(katkaise(v, r)); });
}

size_t lueTekstit(std::string_view teksti, std::span<std::string> kohde, std::string_view nimi) {
  return kullekinRiville(teksti, kohde.size(), nimi, [&](size_t i, std::string_view rivi) { kohde[i] = rivi; });
}

}  // namespace paikat
