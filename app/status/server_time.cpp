/*
 * Picks the date and the time of day out of the server's text; without a "|" nothing is filled in.
 */
#include "app/status/server_time.hpp"

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

Palvelinaika lueAika(std::string_view t) {
  Palvelinaika a;
  size_t bar = t.find('|');
  if (bar == std::string_view::npos) return a;
  size_t aika = t.find("aika");
  if (aika != std::string_view::npos && aika + 5 <= t.size()) a.pvm = std::string(t.substr(aika + 5, 10));
  if (t.size() - bar - 1 >= 5) {
    std::string_view c = t.substr(bar + 1, 5);
    // Index 2 is skipped unchecked: "09:45" gives "0945" and the number 945.
    std::string hhmm{c[0], c[1], c[3], c[4]};
    a.rinneaika = hhmm;
    bool digits = true;
    for (char ch : hhmm) digits = digits && isDigit(ch);
    if (digits) a.rinneaikanum = std::stoi(hhmm);
  }
  return a;
}
