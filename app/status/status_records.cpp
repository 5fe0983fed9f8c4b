/*
 * Parses the six slots of status text into marker records with their texts, icons, list rows and
 * warnings. kasitteleTekstit walks each slot key by key; for one record, lueTietue reads the
 * separated fields in a fixed order and then has icon, weather and info text derived from them. A
 * callback places the finished record, and only a placed record that is no closed camera uses up a
 * marker number and adds its list row. Numbers run on across the slots. The language, time and
 * wind helpers work on their arguments alone.
 */
#include "app/status/status_records.hpp"

#include <algorithm>

#include "app/config/number_parser.hpp"
#include "engine/text/utf8.hpp"

namespace {

// Highest record number tried; missing numbers below it are stepped over.
constexpr int kViimeinenAvain = 300;
constexpr size_t npos = std::string_view::npos;

bool contains(std::string_view s, std::string_view p) { return s.find(p) != npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCompass(char c) { return c == 'N' || c == 'E' || c == 'S' || c == 'W'; }

// The scripts are UTF-8 and their rules count characters: never cut a letter in half.
size_t merkkeja(std::string_view s) { return engine::text::charCount(s); }
// Byte offset of the character just before byte offset pos (pos > 0).
size_t edellinenMerkki(std::string_view s, size_t pos) {
  // In "-3 °C" the character before the C at byte 5 is the two-byte degree sign, so the result is
  // 3, not 4.
  return engine::text::byteOffset(s, merkkeja(s.substr(0, pos)) - 1);
}

// "hh:mm" -> hh * 100 + mm; nothing when the text is not of that shape.
std::optional<int> kellonaika(std::string_view t) {
  if (t.size() < 5) return std::nullopt;
  // Neither the character at index 2, nor anything after the fifth, nor the range is checked:
  // "08:30" gives 830, while "9:30" is already too short.
  const char d[] = {t[0], t[1], t[3], t[4]};
  for (char c : d) {
    if (!isDigit(c)) return std::nullopt;
  }
  return (d[0] - '0') * 1000 + (d[1] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0');
}

// The walk through one slot's text; every read either advances or reports a malformed record.
struct Lukija {
  // A view only: the slot's text must outlive the reader.
  std::string_view t;
  size_t pos = 0;

  // Text up to the next sep, consuming the separator.
  std::optional<std::string> kentta(char sep = '|') {
    size_t at = t.find(sep, pos);
    if (at == npos) return std::nullopt;
    std::string f(t.substr(pos, at - pos));
    pos = at + 1;
    return f;
  }
  // Text up to the next "*", leaving the "*" for the next key search.
  std::string tahteen() {
    size_t at = t.find('*', pos);
    if (at == npos) at = t.size();
    std::string f(t.substr(pos, at - pos));
    pos = at;
    return f;
  }
  bool ohita(size_t n) {
    if (pos + n > t.size()) return false;
    pos += n;
    return true;
  }
};

std::string kiintea(const char* fi, const char* en, int kieli) { return kieli > 1 ? en : fi; }

bool onRavintola(const LukuAsetukset& a, int slot) {
  // Slot 4 is read as weather gauges in Selko and as restaurants elsewhere.
  return slot == 5 || (slot == 4 && a.painos != Painos::Selko);
}

void poistaEnsimmainenTuplarivi(std::string& s) {
  size_t at = s.find("\n\n");
  if (at != std::string::npos) s.erase(at, 1);
}

// Kupura's bilingual extra text uses a bare "/".
std::string lisateksti(std::string_view x, int kielivalinta) {
  size_t a = x.find('/');
  // With "a/b/c", kielivalinta 1 gives "a" and any other value "b". Without a second slash the
  // other languages get the rest plus a blank, and without any slash they get nothing.
  if (kielivalinta == 1) return std::string(a == npos ? x : x.substr(0, a));
  if (a == npos) return "";
  std::string_view rest = x.substr(a + 1);
  size_t b = rest.find('/');
  return b == npos ? std::string(rest) + " " : std::string(rest.substr(0, b));
}

std::string saakoodi(std::string_view f1) {
  size_t t = f1.find('t');
  if (t == npos) return "";
  std::string c(f1.substr(t, 4));
  // At most four bytes are taken from the first "t", then up to two trailing non-digits go: "t5 /"
  // becomes "t5".
  for (int i = 0; i < 2; ++i) {
    if (!c.empty() && !isDigit(c.back())) c.pop_back();
  }
  return c;
}

void asetaKuvake(MerkkiTietue& m, const LukuAsetukset& a, int slot, bool mittari) {
  const bool viivat = a.painos == Painos::Kupura || a.painos == Painos::Selko;
  auto tekstuuri = [&](const char* nimi) {
    if (viivat) m.viivaTekstuuri = nimi;
  };
  // The order of the tests matters: a status holding both "Seis" and "Avoinna" counts as
  // temporarily closed, since the stopped words are looked for first.
  const std::string& s = m.tilateksti;
  const bool ajat = !m.aukeaa.empty() && !m.sulkeutuu.empty();
  if (slot == 6) {
    m.ikoni = "kamera";
  } else if (contains(s, "Seis") || contains(s, "Avataan")) {
    m.tilaselite = kiintea("Suljettu tilapäisesti", "Closed temporarily", a.kieli);
    if (slot == 3) {
      m.ikoni = "keltainen_bl";
    } else {
      m.ikoni = "keltainen";
      tekstuuri("Z1_kel");
    }
  } else if (contains(s, "Avoinna")) {
    m.tilaselite = kiintea("Avoinna", "Open", a.kieli);
    // Without both times it cannot be judged whether the place is open now, so the icon and
    // kaynnissa are left as they are.
    if (!ajat) return;
    if (mittari) {
      m.ikoni = "saapallot_mitt/" + m.saakoodi;
      m.kaynnissa = true;
      return;
    }
    bool auki = aukiNyt(a.rinneaikanum, m.hpkaynnistetaannum, m.hppysaytetaannum);
    m.kaynnissa = auki;
    if (slot <= 2) {
      m.ikoni = auki ? "vihrea" : "vihrea0";
      tekstuuri("Z1_vih");
    } else if (slot == 3) {
      m.ikoni = "vihrea_bl";
    } else if (onRavintola(a, slot)) {
      m.ikoni = auki ? "ravauki" : "ravkiinni";
    }
  } else if (slot <= 2) {
    // Any status without the words tested above is shown as closed; tilaselite stays raw here and
    // is reworded in infoteksti when it says so.
    m.ikoni = "punainen";
    tekstuuri("Z1_pun");
  } else if (slot == 3) {
    m.ikoni = "punainen_bl";
  } else if (mittari) {
    m.ikoni = "saapallot_mitt/" + m.saakoodi;
  } else if (onRavintola(a, slot)) {
    m.ikoni = "ravsuljettu";
  }
}

void asetaSaa(MerkkiTietue& m, std::string_view f1, int& tuulimittarimaara) {
  if (!f1.empty() && isCompass(f1.back())) {
    m.tuuliK = ++tuulimittarimaara;
    std::string_view rest = f1;
    // Two separators are passed to reach the speed: "-3 °C / x / 5 / NNE" gives "5 m/s", and its
    // last letters give the direction 202.5.
    for (int i = 0; i < 2; ++i) {
      size_t at = rest.find(" / ");
      rest = at == npos ? std::string_view() : rest.substr(at + 3);
    }
    m.tuuliteksti = std::string(rest.substr(0, rest.find(" / "))) + " m/s";
    m.tuulilukema = tuulensuunta(f1);
  }
  size_t c = f1.find('C');
  // Drops the one character before the first C, so "-3 °C" leaves "-3 ". edellinenMerkki needs a
  // position above 0, hence the case for a C at the start.
  if (c != npos) m.lampotila = std::string(f1.substr(0, c == 0 ? 0 : edellinenMerkki(f1, c)));
}

std::string infoteksti(MerkkiTietue& m, const std::string& p, const std::string& d, const std::string& x,
                       int slot, int kieli) {
  // Cameras show just the name. Open and temporarily closed places get the long form with hours; a
  // plainly closed one gets no hours, and its tilaselite is rewritten in the chosen language.
  std::string s;
  const std::string& l = m.tilaselite;
  if (slot == 6) {
    s = m.geonimi;
  } else if ((!contains(l, "Suljettu") && !contains(l, "Closed")) || contains(l, "Suljettu tila") ||
             contains(l, "temporarily")) {
    s = m.geonimi + p + "\n" + d + "\n" + m.aukeaa + "-" + m.sulkeutuu + "\n" + l + x;
  } else {
    m.tilaselite = kiintea("Suljettu", "Closed", kieli);
    s = m.geonimi + p + "\n" + d + "\n" + m.tilaselite + x;
  }
  poistaEnsimmainenTuplarivi(s);
  return s;
}

// The member pointer names the list a category's rows go to, which lets two words share one list,
// as Luonto and Geologia do.
struct Kategoria {
  const char* sana;
  std::string KategoriaListat::*lista;
  const char* sprite;
  const char* resurssi;
};
constexpr Kategoria kKategoriat[] = {
    {"Luonto", &KategoriaListat::luonto, "vihbl", "vihrea_bl"},
    {"Geologia", &KategoriaListat::luonto, "vihbl", "vihrea_bl"},
    {"Kulttuuri", &KategoriaListat::kulttuuri, "orabl", "oranssi_bl"},
    {"Palvelut", &KategoriaListat::palvelut, "kelbl", "keltainen_bl"},
    {"Infopisteet", &KategoriaListat::info, "sinbl", "sininen_bl"},
};

// Ohitettu marks a record with too short a name or no ":" in its opening time; it is passed over
// without a warning and does not mark the slot as kesken.
enum class Luku { Ok, Ohitettu, Lukukelvoton, Rikki };

// One record from just after its key. Lukukelvoton: a time or number could not be read
// (named in syy); the next record is looked for. Rikki: a separator was missing; the slot ends.
Luku lueTietue(Lukija& r, MerkkiTietue& m, const LukuAsetukset& a, int slot, Kasittelytulos& out,
               std::string& syy) {
  const Painos p = a.painos;
  const bool geopark = p == Painos::Geopark;
  const bool mittari = p == Painos::Selko && slot == 4;
  auto f1 = r.kentta();
  if (!f1) return Luku::Rikki;
  // Kept because f1 may be cut to one language below; the length test and the weather reading need
  // the name as it stood in the text.
  const std::string nimiLuettu = *f1;
  if (mittari) m.saakoodi = saakoodi(*f1);
  if (p == Painos::Selko && (slot == 1 || slot == 3)) {
    m.lista = slot == 1 ? &KategoriaListat::luonto : &KategoriaListat::kulttuuri;
    m.listarivi = std::to_string(m.n) + "#" + *f1 + "\n";
  }
  if (geopark || (p == Painos::Selko && slot == 6)) *f1 = kieliosa(*f1, a.kieli);
  m.geonimi = *f1;

  auto f2 = r.kentta();
  if (!f2) return Luku::Rikki;
  std::string pSelite = *f2;
  if (geopark) {
    if (contains(pSelite, " / ")) pSelite = "\n" + kieliosa(pSelite, a.kieli);
    m.hotspotselite = pSelite;
  } else {
    if (p != Painos::Selko && contains(pSelite, " / ")) pSelite = kieliosa(pSelite, a.kieli);
    if (!pSelite.empty()) pSelite = " (" + pSelite + ")";
  }
  auto f3 = r.kentta();
  if (!f3) return Luku::Rikki;
  std::string d = kieliosa(*f3, a.kieli);
  // A description of one character or none counts as empty and adds no line.
  d = merkkeja(d) > 1 ? "\n" + d : "";

  auto f4 = r.kentta();
  if (!f4) return Luku::Rikki;
  if (merkkeja(nimiLuettu) <= 2 || !contains(*f4, ":")) {
    m.ohitettu = true;
    return Luku::Ohitettu;
  }
  const std::string f4Luettu = *f4;
  // Pads "9:30" to "09:30", because kellonaika reads the digits at fixed positions.
  if (f4->size() <= 4) *f4 = "0" + *f4;
  m.aukeaa = *f4;
  m.onkoRinne = slot == 3;
  m.onkoMittari = mittari;
  m.onkoRavintola = onRavintola(a, slot);
  m.onkoKamera = slot == 6;
  auto auki = kellonaika(*f4);
  if (!auki) {
    syy = "unreadable opening time '" + f4Luettu + "'";
    return Luku::Lukukelvoton;
  }
  m.hpkaynnistetaannum = *auki;
  const bool pian = avautuuPian(a.rinneaikanum, *auki);

  auto f5 = r.kentta();
  if (!f5) return Luku::Rikki;
  m.sulkeutuu = *f5;
  // An empty closing time is accepted and leaves hppysaytetaannum untouched; asetaKuvake then
  // stops early for an open place.
  if (!f5->empty()) {
    auto kiinni = kellonaika(*f5);
    if (!kiinni) {
      syy = "unreadable closing time '" + *f5 + "'";
      return Luku::Lukukelvoton;
    }
    m.hppysaytetaannum = *kiinni;
  }
  auto f6 = r.kentta();
  if (!f6) return Luku::Rikki;
  m.haluttuGPS = *f6;

  std::string x;
  if (p == Painos::Vaaro || mittari) {
    m.tilateksti = r.tahteen();
  } else {
    auto f7 = r.kentta();
    if (!f7) return Luku::Rikki;
    m.tilateksti = *f7;
    const bool hissi = slot <= 2 && (p == Painos::Kupura || p == Painos::Selko);
    if (hissi) {
      auto alku = r.kentta();
      if (!alku) return Luku::Rikki;
      m.hissialkuGPS = *alku;
      // The upper end has no separator search of its own: it must be as long in bytes as the lower
      // end. With "61.50,25.10" the next 11 bytes are taken and one more is skipped.
      size_t n = alku->size();
      if (r.pos + n + 1 > r.t.size()) return Luku::Rikki;
      m.hissiloppuGPS = std::string(r.t.substr(r.pos, n));
      r.pos += n + 1;
    }
    if (p == Painos::Kupura && slot <= 3) {
      std::string rest = r.tahteen();
      // Removes the last character before the "*" as a whole, even when it takes several bytes.
      if (!rest.empty()) rest.erase(edellinenMerkki(rest, rest.size()));
      x = "\n£$£" + lisateksti(rest, a.kielivalinta);
    } else if (geopark || slot == 6) {
      if (!r.ohita(3)) return Luku::Rikki;
      auto fa = r.kentta(), fb = r.kentta(), fc = r.kentta(), fd = r.kentta();
      if (!fa || !fb || !fc || !fd) return Luku::Rikki;
      if (geopark) {
        size_t star = r.t.find('*', r.pos);
        size_t bar = r.t.find('|', r.pos);
        // npos is the largest size_t, so min picks whichever mark exists, and with neither the
        // number runs to the end of the text.
        std::string_view e = r.t.substr(r.pos, std::min(star, bar) - r.pos);
        // The value is thrown away; parsing it only proves that the record is complete, which
        // luetaanHotspottiedostona relies on to turn down a file cut off here.
        try {
          (void)muunnaDesimaaliksi(e);
        } catch (const NumberFormatError&) {
          syy = "unreadable number '" + std::string(e) + "'";
          return Luku::Lukukelvoton;
        }
        m.kategoria = *fb;
        m.wwwdomain = *fc;
        m.kuvatiedostonimi = *fd;
        for (const auto& k : kKategoriat) {
          if (*fb != k.sana) continue;
          m.lista = k.lista;
          m.listarivi = std::to_string(m.n) + "#" + m.geonimi + "\n";
          // A list-only run collects the row but chooses no icon.
          if (!a.vainKategoriaListat) {
            m.ikoni = k.resurssi;
            if (!a.iosLaite) m.ohjaimenSprite = k.sprite;
          }
        }
        // The next key search starts just before the next record's "*".
        r.pos = star == npos ? r.t.size() : std::max(r.pos, star == 0 ? 0 : star - 1);
      } else {
        m.kamerapienoiskuva = *fc;
        m.kameraosoite = *fd;
        r.tahteen();
      }
    } else {
      r.tahteen();
    }
  }
  // Starts as the raw status. asetaKuvake may translate it, so it has to run before infoteksti,
  // which chooses its layout by this text.
  m.tilaselite = m.tilateksti;

  if (!geopark) {
    m.naytetaan = !m.geonimi.empty() && a.hotspotitviivatNakyvissa;
    if (!a.vainKategoriaListat) {
      asetaKuvake(m, a, slot, mittari);
      const std::string& s = m.tilateksti;
      if (contains(s, "Avoinna")) m.vilkutetaan = pian;
      // A gauge's readings are taken from its name, and only when the status carries none of the
      // three state words.
      if (mittari && !contains(s, "Avoinna") && !contains(s, "Seis") && !contains(s, "Avataan")) {
        asetaSaa(m, nimiLuettu, out.tuulimittarimaara);
      }
    }
    m.hotspotinfoteksti = infoteksti(m, pSelite, d, x, slot, a.kieli);
  } else {
    m.hotspotinfoteksti = m.geonimi;
    poistaEnsimmainenTuplarivi(m.hotspotinfoteksti);
  }
  return Luku::Ok;
}

bool suljettuKamera(const MerkkiTietue& m) {
  // Searches the status within the joined words, so "Closed" and "suljettu" match, and so does an
  // empty status.
  return m.slot == 6 && std::string_view("ClosedclosedSuljettusuljettu").find(m.tilaselite) != npos;
}

}  // namespace

Painos painosAvaimesta(std::string_view asiakas) {
  if (asiakas == "Vaaro") return Painos::Vaaro;
  if (asiakas == "Kupura") return Painos::Kupura;
  if (asiakas == "Selko") return Painos::Selko;
  if (asiakas == "Geopark") return Painos::Geopark;
  return Painos::Muu;
}

// The trailing blank is part of the key being searched for, and it also separates the key from the
// next word in the warnings.
const char* avaimenJalkiliite(Painos p, int slot) {
  switch (slot) {
    case 1: case 2: return "_hissi ";
    case 3: return "_rinne ";
    case 4: return p == Painos::Selko ? "_mittari " : "_rav ";
    case 5: return "_rav ";
    default: return "_cam ";
  }
}

std::string kieliosa(std::string_view teksti, int kieli) {
  size_t at = teksti.find(" / ");
  // Text without the separator serves every language. "Laavu / Shelter" gives "Laavu" for 1 and
  // "Shelter" for any other value.
  if (at == npos) return std::string(teksti);
  return std::string(kieli == 1 ? teksti.substr(0, at) : teksti.substr(at + 3));
}

bool avautuuPian(int nyt, int aukeaa) {
  // True in the last 30 minutes before opening. At 2340 an opening at 0010 becomes 2410; minus 30
  // is 2380, which is no clock time, so 40 more come off and 2340 is reached.
  if (nyt > 2329 && aukeaa < 2330) aukeaa += 2400;
  if (aukeaa <= nyt) return false;
  int t = aukeaa - 30;
  if (t % 100 > 60) t -= 40;
  return t <= nyt;
}

bool aukiNyt(int nyt, int aukeaa, int sulkeutuu) {
  // Hours past midnight are moved onto one scale: for 1800 to 0200 at 0100, the time becomes 2500
  // and the closing 2600, so the place is open.
  if (sulkeutuu < aukeaa) {
    if (sulkeutuu > nyt) nyt += 2400;
    sulkeutuu += 2400;
  }
  return aukeaa <= nyt && nyt <= sulkeutuu;
}

std::optional<float> tuulensuunta(std::string_view nimi) {
  static constexpr const char* kSuunnat[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                             "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
  // Takes the last three characters and sheds leading ones that are no compass letter: " NW"
  // becomes "NW" and "/ E" becomes "E".
  std::string_view s = nimi.size() >= 3 ? nimi.substr(nimi.size() - 3) : nimi;
  if (s.size() == 3 && !isCompass(s[0])) s = isCompass(s[1]) ? s.substr(1) : s.substr(2);
  for (int i = 0; i < 16; ++i) {
    // The angle is not wrapped at 360: N gives 180, SW 405 and NNW 517.5. Letters outside the
    // table give no value.
    if (s == kSuunnat[i]) return 180.0f + 22.5f * static_cast<float>(i);
  }
  return std::nullopt;
}

Kasittelytulos kasitteleTekstit(const std::array<std::string, 6>& tekstit,
                                const std::array<SlotinAvaimet, 6>& avaimet, const LukuAsetukset& a,
                                const Sijoitin& sijoita) {
  Kasittelytulos out;
  int n = 1;
  for (int slot = 1; slot <= 6; ++slot) {
    const auto& k = avaimet[slot - 1];
    Lukija r{tekstit[slot - 1]};
    int numero = 1;
    size_t at = k.ensimmainen.empty() ? npos : r.t.find(k.ensimmainen);
    std::string avain = k.ensimmainen;
    while (at != npos && r.t.find(':', r.pos) != npos) {
      r.pos = at + avain.size();
      MerkkiTietue m;
      m.n = n;
      m.slot = slot;
      std::string syy;
      Luku luku = lueTietue(r, m, a, slot, out, syy);
      // Overwritten by each record, so an unreadable record followed by a good one does not leave
      // the slot marked.
      out.kesken[slot - 1] = luku == Luku::Rikki || luku == Luku::Lukukelvoton;
      if (luku == Luku::Rikki) {
        out.varoitukset.push_back("status: record " + avain + "in slot " + std::to_string(slot) +
                                  " lacks a separator; the rest of the slot is ignored");
        break;
      }
      if (luku == Luku::Lukukelvoton) {
        out.varoitukset.push_back("status: record " + avain + "in slot " + std::to_string(slot) + " skipped: " + syy);
        m.ohitettu = true;
      }
      if (luku == Luku::Ok) {
        // Without a callback the record counts as placed. A record that is not kept leaves n
        // alone, so the next one gets the same number.
        bool loytyi = !sijoita || sijoita(m);
        m.pidetty = loytyi && !suljettuKamera(m);
        if (m.pidetty) {
          ++n;
          if (m.lista) out.listat.*m.lista += m.listarivi;
        }
      }
      out.tietueet.push_back(std::move(m));
      at = npos;
      // Looks only forward from pos, so a record standing earlier in the text than a
      // lower-numbered one is not found.
      while (at == npos && numero < kViimeinenAvain) {
        ++numero;
        avain = k.etuliite + std::to_string(numero) + k.jalkiliite;
        at = r.t.find(avain, r.pos);
      }
    }
    // A key whose record has no time left after it is a record cut off.
    if (at != npos) out.kesken[slot - 1] = true;
  }
  // This is the next free number, not the count: two kept records give 3, and none gives 0.
  out.hotspotmaara = n > 1 ? n : 0;
  return out;
}

bool luetaanHotspottiedostona(const std::string& teksti, const SlotinAvaimet& avaimet) {
  LukuAsetukset a;
  a.painos = Painos::Geopark;
  const std::array<SlotinAvaimet, 6> k{avaimet};
  // The other slots hold no ":" and so yield no records. No placing callback is passed, so the
  // check depends on the text alone.
  const Kasittelytulos r = kasitteleTekstit({teksti, "*", "*", "*", "*", "*"}, k, a);
  return r.hotspotmaara > 0 && !r.kesken[0];
}

// Tests only whether a key is present, trying the first key and then numbers 2 to 300, without
// reading the record behind it.
bool sisaltaaTietueen(std::string_view teksti, const SlotinAvaimet& k) {
  if (!k.ensimmainen.empty() && teksti.find(k.ensimmainen) != npos) return true;
  for (int numero = 2; numero <= kViimeinenAvain; ++numero) {
    if (teksti.find(k.etuliite + std::to_string(numero) + k.jalkiliite) != npos) return true;
  }
  return false;
}
