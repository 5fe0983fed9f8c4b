// places/tools/roads/road_export: reading the road register export.
//
// "TEKSTI=<name>" starts a road (numbered 0, 1, ... as met); a line of more than four
// characters that starts with a digit is a point "easting,northing,..." of the current
// road; "KUOLHETKI=<time>" marks a closed road and is only logged. A nameless "TEKSTI="
// and everything before the first named road are skipped up to the next named road.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/places/tools/roads/projection.hpp"

namespace tiet {

// The raw columns, as text lines: per road its name; per point n, e, road number, the
// point's own counter (its provisional next) and the previous point (-1 at a road's start).
struct RaakaTiet {
  std::vector<std::string> nimet;
  std::vector<std::string> N, E, tieInd, seuraava, edellinen;
};

// tiestotesti: the export's line count plus one, as the register check has always logged it.
size_t tiestotesti(std::string_view vienti);

// tiestoparserointi. An unparsable coordinate throws NumberFormatError.
RaakaTiet tiestoparserointi(std::string_view vienti, const Tasomuunnin& muunnin);

}  // namespace tiet
