/*
 * Turns a timestamp into seconds since 1970 by reading it strictly from left to right. A cursor
 * takes the date, the time, an optional fraction and an optional zone, in that order, and the
 * first piece that does not fit ends the parse with nothing. The date then becomes a day count,
 * the time of day is added and the zone offset taken off.
 */
#include "engine/device/iso_time.hpp"

#include <cctype>
#include <charconv>
#include <string>

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Integer division rounds towards zero, so negative years are shifted to round down: -1 falls in
  // era -1, not 0.
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: for 1 January m + 9 is 10, and (153 * 10 + 2) / 5 + 1 - 1 = 306.
  unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 gives era 4 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

class Cursor {
 public:
  explicit Cursor(std::string_view t) : text_(t) {}
  // Exactly n digits.
  bool digits(int n, int& out) {
    // On failure the position stays where it was, though out may already hold a partial value.
    if (pos_ + static_cast<size_t>(n) > text_.size()) return false;
    out = 0;
    for (int i = 0; i < n; ++i) {
      char c = text_[pos_ + i];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      out = out * 10 + (c - '0');
    }
    pos_ += n;
    return true;
  }
  bool eat(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool done() const { return pos_ == text_.size(); }
  // At the end this gives '\0', which matches none of the characters the parser looks for.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  std::string_view rest() const { return text_.substr(pos_); }
  void skip(size_t n) { pos_ += n; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<double> parseIsoTime(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  Cursor c(text);
  int y, mo, d, h, mi, s;
  if (!c.digits(4, y) || !c.eat('-') || !c.digits(2, mo) || !c.eat('-') || !c.digits(2, d))
    return std::nullopt;
  if (!c.eat('T') && !c.eat('t') && !c.eat(' ')) return std::nullopt;
  if (!c.digits(2, h) || !c.eat(':') || !c.digits(2, mi) || !c.eat(':') || !c.digits(2, s))
    return std::nullopt;
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1) return std::nullopt;
  if (d > kMonthDays[mo - 1] + (mo == 2 && isLeap(y) ? 1 : 0)) return std::nullopt;
  if (h > 23 || mi > 59 || s > 60) return std::nullopt;  // 60: a leap second

  double fraction = 0;
  if (c.peek() == '.' || c.peek() == ',') {
    std::string_view rest = c.rest();
    size_t n = 1;
    while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n]))) ++n;
    // A point or comma must have at least one digit after it.
    if (n == 1) return std::nullopt;
    // Rebuilt with "0." in front, so a decimal comma reads like a point: ",25" becomes 0.25.
    std::string digits = "0." + std::string(rest.substr(1, n - 1));
    std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
    c.skip(n);
  }

  int offsetSeconds = 0;
  if (c.eat('Z') || c.eat('z')) {
  } else if (c.peek() == '+' || c.peek() == '-') {
    // The right-hand side of the comma is 1; eat('+') is called only to step over the sign.
    int sign = c.eat('-') ? -1 : (c.eat('+'), 1);
    int oh, om = 0;
    if (!c.digits(2, oh)) return std::nullopt;
    if (c.eat(':')) {
      if (!c.digits(2, om)) return std::nullopt;
    } else if (!c.done() && !c.digits(2, om)) {
      return std::nullopt;
    }
    if (oh > 23 || om > 59) return std::nullopt;
    offsetSeconds = sign * (oh * 3600 + om * 60);
  }
  // Anything left over, such as a second zone, makes the whole text invalid.
  if (!c.done()) return std::nullopt;

  double days = static_cast<double>(daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)));
  // An offset ahead of UTC is subtracted: 10:00:00+02:00 takes off 7200 seconds and gives 08:00
  // UTC.
  return days * 86400.0 + h * 3600.0 + mi * 60.0 + s + fraction - offsetSeconds;
}

}  // namespace engine
