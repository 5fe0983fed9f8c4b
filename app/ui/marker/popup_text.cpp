/*
 * Turns raw marker texts into what the popup shows: meter lines, language variants, link-free
 * descriptions, cut banners, page paths and the offline text. Each function depends on its
 * arguments alone, and two of them change the string they are given. Texts are UTF-8, so places
 * counted in characters are converted to byte offsets before cutting; searches for plain ASCII
 * marks can work on bytes directly.
 */
#include "app/ui/marker/popup_text.hpp"

#include <cctype>

#include "engine/text/utf8.hpp"

namespace popup {

namespace txt = engine::text;

namespace {

constexpr std::string_view kErotin = " / ";
constexpr std::string_view kLisariviMerkki = "£$£";

bool ilmansuunta(char c) { return c == 'N' || c == 'E' || c == 'S' || c == 'W'; }

// The i-th " / " part (0 first), empty when there are fewer.
std::string_view osa(std::string_view s, int i) {
  for (; i > 0; --i) {
    const size_t at = s.find(kErotin);
    if (at == std::string_view::npos) return {};
    s.remove_prefix(at + kErotin.size());
  }
  // When no separator follows, find gives npos and substr returns all the rest, so the last part
  // needs no case of its own.
  return s.substr(0, s.find(kErotin));
}

std::string_view ennen(std::string_view s, char c) { return s.substr(0, s.find(c)); }

}  // namespace

std::string saarivit(std::string_view q) {
  const std::string_view eka = osa(q, 0);
  const size_t c = eka.find('C');
  // The character before the C goes too, be it a blank or a degree sign: "12°C / x / 5 / NW" gives
  // "12", and the unit is then added in one fixed form.
  std::string lampo = c == std::string_view::npos ? std::string(eka)
                                                  : txt::charSubstr(eka, 0, txt::charCount(eka.substr(0, c)) - (c > 0));
  lampo += "°C";
  const std::string nopeus = std::string(osa(q, 2)) + " m/s";
  std::string suunta = txt::charSubstr(osa(q, 3), 0, 3);
  suunta = std::string(ennen(suunta, '\n'));
  while (suunta.size() > 1 && !ilmansuunta(suunta.back())) suunta.pop_back();
  // nopeus always has at least " m/s", so its first character exists; a missing speed begins with
  // a blank and fails the digit test. The cast is needed because isdigit is undefined for negative
  // char values.
  const bool tuulta = std::isdigit(static_cast<unsigned char>(nopeus[0])) && !suunta.empty() && ilmansuunta(suunta[0]);
  return tuulta ? lampo + "\n" + nopeus + "\n" + suunta : lampo;
}

std::string kupuranLisarivi(std::string_view q, int kielivalinta) {
  const auto merkki = txt::charIndexOf(q, kLisariviMerkki);
  if (!merkki) return std::string(q);
  std::string alku = txt::charSubstr(q, 0, *merkki > 0 ? *merkki - 1 : 0);
  std::string_view x = q.substr(txt::byteOffset(q, *merkki) + kLisariviMerkki.size());
  if (kielivalinta == 1) {
    // Finnish takes the part before the first slash, other languages the part between the first
    // and the second. Without a slash both get the whole line.
    x = ennen(x, '/');
  } else if (const size_t kautta = x.find('/'); kautta != std::string_view::npos) {
    x = ennen(x.substr(kautta + 1), '/');
  }
  if (txt::charCount(x) > 2) (alku += '\n') += x;
  return alku;
}

std::string selkonKieli(std::string_view q, std::string_view info, int kielivalinta) {
  if (q.find(kErotin) == std::string_view::npos) return std::string(q);
  const size_t infossa = info.find(kErotin);
  if (kielivalinta != 1) {
    // Whichever text is chosen contains the separator, as q was checked above, so the find below
    // cannot fail.
    const std::string_view lahde = infossa == std::string_view::npos ? q : info;
    return std::string(lahde.substr(lahde.find(kErotin) + kErotin.size()));
  }
  const size_t sulku = q.find('(');
  const std::string_view R = sulku == std::string_view::npos ? std::string_view() : q.substr(sulku);
  if (infossa == 0) return " ";
  // The name's end is counted in the info text, in characters, and taken from q.
  const size_t loppu = infossa == std::string_view::npos ? q.find(kErotin) : txt::byteOffset(q, txt::charCount(info.substr(0, infossa)));
  // "Silta / Bridge (1900)" becomes "Silta (1900)": the name, a blank, and the rest from the first
  // parenthesis. Without a parenthesis the blank is left at the end.
  std::string s(q.substr(0, loppu));
  (s += ' ') += R;
  return s;
}

std::string ilmanLinkkeja(std::string l) {
  for (;;) {
    const size_t a = l.find("<A>");
    if (a == std::string::npos) break;
    const size_t b = l.find("</>", a);
    if (b == std::string::npos) break;  // an unclosed link stays as it is
    l.erase(a, b + 3 - a);
  }
  for (size_t b; (b = l.find("</A>")) != std::string::npos;) {
    // Each round removes one "</A>", so the loop ends. A text that still begins with "<A>" had no
    // "</>" to close it, and loses everything up to that mark.
    if (l.starts_with("<A>")) l.erase(0, b + 4);
    else l.erase(b, 4);
  }
  return l;
}

std::string paikkahakuteksti(int ind, int montako, std::string_view nimi, int kielivalinta) {
  // Both numbers count from 0 and montako is the last index, so 2 and 4 are shown as "3/5".
  std::string s = std::to_string(ind + 1) + "/" + std::to_string(montako + 1) + " ";
  s += nimi;
  if (ind != montako) s += kielivalinta == 1 ? " (klikkaamalla seuraavaan)" : " (click for next)";
  return s;
}

const char* bannerinLoppu(bool online, int kieli) {
  if (!online) return "... (offline)";
  return kieli == 1 ? "... LUE LISÄÄ" : "... READ MORE";
}

std::string leikkaaBanneri(std::string_view rivi, std::string_view loppu, float raja,
                           const std::function<float(const std::string&)>& leveys) {
  std::string merkit;
  merkit.reserve(rivi.size());
  for (size_t i = 0; i < rivi.size();) {
    const size_t n = txt::charLengthAt(rivi, i);
    if (rivi[i] == '\n') merkit += ' ';
    else merkit.append(rivi.substr(i, n));
    i += n;
  }
  const size_t kaikki = txt::charCount(merkit);
  auto ehdokas = [&](size_t k) {
    std::string s = " ";
    s.append(merkit, 0, txt::byteOffset(merkit, k));
    s += loppu;
    return s;
  };
  // The first count whose line reaches the limit; all of them when none does.
  size_t lo = 1, hi = kaikki;
  if (kaikki == 0) return ehdokas(0);
  // With ten characters and the limit reached at seven, the middles are 5, 8, 7 and 6 and the
  // search ends at 7: four measurements instead of seven.
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (leveys(ehdokas(mid)) < raja) lo = mid + 1;
    else hi = mid;
  }
  return ehdokas(lo);
}

void ilmanRivinvaihtoja(std::string& s) {
  if (!s.empty() && s.back() == '\n') {
    s.pop_back();
    if (!s.empty()) {
      // Steps back over UTF-8 continuation bytes, so that a whole character goes: "ää" and a line
      // break leave "ä", not half a letter.
      size_t alku = s.size() - 1;
      while (alku > 0 && (static_cast<unsigned char>(s[alku]) & 0xC0) == 0x80) --alku;
      s.erase(alku);
    }
  }
  std::erase(s, '\n');
}

std::string urlKoodaus(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  // Bytes are taken as unsigned so that the shift gives an index from 0 to 15. A letter of two
  // bytes becomes two escapes: "ä" is %C3%A4.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string paikkasivunPolku(std::string_view otsikko, std::string_view teksti, std::string_view kuva,
                             std::string_view linkki, std::string_view coords) {
  return "/ruvaska_geopark_18/kohde.php?otsikko=" + urlKoodaus(otsikko) + "&teksti=" + urlKoodaus(teksti) +
         "&kuva=" + urlKoodaus(kuva) + "&linkki=" + urlKoodaus(linkki) + "&coords=" + urlKoodaus(coords);
}

void ilmanLoppurivinvaihtoja(std::string& nimi) {
  while (!nimi.empty() && nimi.back() == '\n') nimi.pop_back();
}

std::string offlineTeksti(std::string_view pvm, int kielivalinta, std::string_view nimi, std::string_view selite) {
  std::string s = "(Offline";
  if (!pvm.empty()) {
    s += kielivalinta == 1 ? ", viimeksi päivitetty " : ", last updated ";
    s += pvm;
  }
  s += ")\n\n";
  // A copy is trimmed here, so the caller's name stays as it was.
  std::string n(nimi);
  ilmanLoppurivinvaihtoja(n);
  while (!selite.empty() && selite.front() == '\n') selite.remove_prefix(1);
  (((s += n) += ' ') += selite);
  return s;
}

}  // namespace popup
