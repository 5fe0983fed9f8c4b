/*
 * Reads the export line by line and builds the raw road columns, converting points to model
 * coordinates on the way. The current road name and number carry over from line to line, so the
 * order of lines decides which road a point belongs to.
 */
#include "app/places/tools/roads/road_export.hpp"

#include "app/config/number_parser.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/core/log.hpp"

namespace tiet {
namespace {

constexpr std::string_view kTeksti = "TEKSTI=", kKuolhetki = "KUOLHETKI=";
constexpr int kLokitettavatTiet = 2;  // roads whose points are also written to the log

bool onNumero(char c) { return c >= '0' && c <= '9'; }

}  // namespace

size_t tiestotesti(std::string_view vienti) {
  size_t n = rivit(vienti).size() + 1;
  engine::logInfo("Tiestötestilaskuri: " + std::to_string(n));
  return n;
}

RaakaTiet tiestoparserointi(std::string_view vienti, const Tasomuunnin& muunnin) {
  RaakaTiet r;
  int tie = -1;
  bool nimetty = false;
  // k numbers points over the whole export, j within the current road. Roads of 2 and 1 points
  // give seuraava 0, 1, 2 and edellinen -1, 0, -1.
  long k = 0, j = 0;
  for (const std::string& rivi : rivit(vienti)) {
    std::string_view s = rivi;
    if (s.starts_with(kTeksti)) {
      nimetty = s.size() > kTeksti.size();
      // The road number does not advance here, so numbers stay equal to positions in nimet.
      if (!nimetty) continue;
      ++tie;
      j = 0;
      r.nimet.emplace_back(s.substr(kTeksti.size()));
      continue;
    }
    if (!nimetty) continue;
    if (s.starts_with(kKuolhetki) && s.size() > kKuolhetki.size()) {
      engine::logInfo("KUOLHETKI, rivi " + std::to_string(k) + "!!");
      continue;
    }
    if (s.size() <= 4 || !onNumero(s[0])) continue;
    size_t p1 = s.find(',');
    if (p1 == std::string_view::npos) throw NumberFormatError(s);
    // Without a second comma the northing runs to the end of the line.
    size_t p2 = s.find(',', p1 + 1);
    float E = muunnaDesimaaliksi(s.substr(0, p1));
    float N = muunnaDesimaaliksi(s.substr(p1 + 1, p2 == std::string_view::npos ? s.npos : p2 - p1 - 1));
    // The export has easting first, while the converter takes northing first.
    Tasopiste t = muunnin(N, E);
    r.N.push_back(yleismuoto(t.n));
    r.E.push_back(yleismuoto(t.e));
    r.tieInd.push_back(std::to_string(tie));
    r.seuraava.push_back(std::to_string(k));
    r.edellinen.push_back(std::to_string(j == 0 ? -1 : k - 1));
    if (tie < kLokitettavatTiet)
      engine::logDebug("N " + yleismuoto(N) + ", E " + yleismuoto(E) + " -> n " + r.N.back() + ", e " + r.E.back());
    ++k;
    ++j;
  }
  // Logs the last point's index, or -1 when no point was read.
  engine::logInfo("Tiestötestilaskuri: " + std::to_string(k - 1));
  return r;
}

}  // namespace tiet
