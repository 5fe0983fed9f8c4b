// Texts of positions and readings.
#include <charconv>
#include <cmath>

#include "app/location/location.hpp"
#include "engine/device/location_reading.hpp"
#include "engine/text/utf8.hpp"

namespace location {

namespace {

// General format with the given significant digits; plain decimals where that would take
// an exponent, as the readers of these texts know none.
template <class T>
std::string yleinen(T v, int numerot) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, numerot);
  std::string s(buf, r.ptr);
  // Infinity and NaN have no decimal form, so their text is returned as it is.
  if (s.find('e') == std::string::npos || !std::isfinite(v)) return s;
  const T a = std::fabs(v);
  // For floats, 20000000 first gives "2e+07" and is redone as "20000000"; 2^-15 gives
  // "3.051758e-05" and is redone with 13 decimals as "0.0000305175781".
  r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, a >= 1 ? 0 : numerot + 6);
  s.assign(buf, r.ptr);
  // Zeros are stripped only after a decimal point; otherwise "20000000" would shrink to "2".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

std::string lukuTeksti(float v) { return yleinen(v, 7); }
std::string lukuTeksti(double v) { return yleinen(v, 15); }

// apuhaeGPS looks for "hor.tarkk" in this text to tell a reading from a failure message, so that
// label must stay.
std::string pitkaMuoto(const engine::LocationReading& r) {
  return lukuTeksti(static_cast<float>(r.latitude)) + ", " + lukuTeksti(static_cast<float>(r.longitude)) +
         " (alt: " + lukuTeksti(static_cast<float>(r.altitude)) + ", hor.tarkk: " + lukuTeksti(r.horizontalAccuracy) +
         ", time " + lukuTeksti(r.timestamp) + ")";
}

// apuhaeGPS compares this text with the previous one, so a move too small for 7 digits counts as
// no change.
std::string kaksiParametria(const engine::LocationReading& r) {
  return lukuTeksti(static_cast<float>(r.latitude)) + "," + lukuTeksti(static_cast<float>(r.longitude));
}

std::optional<Pari> jaaPari(std::string_view teksti, bool pudotaA) {
  const size_t pilkku = teksti.find(',');
  if (pilkku == std::string_view::npos) return std::nullopt;
  Pari p;
  // Counted in characters, while the cuts use the byte offset.
  p.pilkku = engine::text::charCount(teksti.substr(0, pilkku));
  p.eka = std::string(teksti.substr(0, pilkku));
  p.toka = std::string(teksti.substr(pilkku + 1));
  if (pudotaA && !p.toka.empty() && p.toka.back() == 'A') p.toka.pop_back();
  return p;
}

}  // namespace location
