#include "app/places/search_names.hpp"

#include "engine/text/utf8.hpp"

namespace paikat {

const std::vector<std::string>& PienetNimet::hae(std::span<const std::string> nimet, const std::string& locale) {
  // A size that no longer matches is a table replaced without notice: never compare against it.
  if (ajan_tasalla_ && kulttuuri_ == locale && pienet_.size() == nimet.size()) return pienet_;
  pienet_.resize(nimet.size());
  for (size_t i = 0; i < nimet.size(); ++i) pienet_[i] = engine::text::toLower(nimet[i], locale);
  kulttuuri_ = locale;
  ajan_tasalla_ = true;
  return pienet_;
}

}  // namespace paikat
