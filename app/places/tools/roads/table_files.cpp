/*
 * Moves whole files between disk and lists of lines: lueRivit chains lueTiedosto into rivit, and
 * kirjoitaRivit joins the lines before a single write.
 */
#include "app/places/tools/roads/table_files.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tiet {

std::string yleismuoto(float arvo) {
  char buf[32];
  // 0.1f gives "0.1" and 12345678 gives "1.234568E+07", well within the 32 bytes.
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(arvo));
  return buf;
}

std::vector<std::string> rivit(std::string_view teksti) {
  std::vector<std::string> r;
  size_t alku = 0;
  while (alku < teksti.size()) {
    // "a\r\n\nb" gives "a", "" and "b". A final line feed adds no empty line, and empty text gives
    // no lines.
    size_t lf = teksti.find('\n', alku);
    size_t loppu = lf == std::string_view::npos ? teksti.size() : lf;
    std::string_view rivi = teksti.substr(alku, loppu - alku);
    if (!rivi.empty() && rivi.back() == '\r') rivi.remove_suffix(1);
    r.emplace_back(rivi);
    if (lf == std::string_view::npos) break;
    alku = lf + 1;
  }
  return r;
}

std::string lueTiedosto(const std::filesystem::path& polku) {
  std::ifstream in(polku, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + polku.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lueRivit(const std::filesystem::path& polku) { return rivit(lueTiedosto(polku)); }

void kirjoitaRivit(const std::filesystem::path& polku, const std::vector<std::string>& rivit) {
  std::string teksti;
  for (const std::string& r : rivit) {
    teksti += r;
    teksti += '\n';
  }
  std::ofstream out(polku, std::ios::binary | std::ios::trunc);
  out << teksti;
  // Flushing before the test brings a buffered write error out here; the destructor would swallow
  // it. A failed open is caught here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + polku.string());
}

std::filesystem::path tiedosto(const std::filesystem::path& kansio, std::string_view nimi) {
  // filename() drops leading folders, so "a/b.txt" becomes b.txt in kansio and an absolute name
  // cannot replace kansio.
  return kansio / std::filesystem::path(nimi).filename();
}

}  // namespace tiet
