// places/search_names: the place names in lower case, as the search compares them.
//
// Lower-casing ten thousand names through ICU (or the browser's Intl) takes milliseconds, far
// too long for every keystroke; the forms are made once when the names are read, and again
// only when the names are replaced or the device's culture is another.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace paikat {

class PienetNimet {
 public:
  // The lower-case form of every name, row for row, in the culture `locale`.
  const std::vector<std::string>& hae(std::span<const std::string> nimet, const std::string& locale);
  // The names were replaced: the next hae makes the forms anew.
  void vanhene() { ajan_tasalla_ = false; }

 private:
  std::vector<std::string> pienet_;
  std::string kulttuuri_;
  bool ajan_tasalla_ = false;
};

}  // namespace paikat
