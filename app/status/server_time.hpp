// status/server_time: the maker's server clock as the status cycle reads it.
//
// Opening hours are judged by the server's time of day, not the device's, so that every
// phone on the hill shows the same lift state. The endpoint's text carries a date after
// the word "aika" and the time after a "|".
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Palvelinaika {
  std::optional<std::string> pvm;        // apurinnepvm: 10 characters, when present
  std::optional<std::string> rinneaika;  // four characters hhmm, when five follow the "|"
  int rinneaikanum = -1;                 // hours * 100 + minutes; -1 when not four digits
};

Palvelinaika lueAika(std::string_view text);
