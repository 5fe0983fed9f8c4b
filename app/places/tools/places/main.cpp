// maasto-places: prepares the geopark's packaged place tables from a place register already
// in model plane coordinates. One operation per run:
//
//   maasto-places Kuplalajittele --input DIR --output DIR   sort the six columns by grid cell
//   maasto-places Ruudukoi --input DIR --output DIR         grid and extents of sorted columns
//   maasto-places PoistaTuplatJaYksitt --input DIR --output DIR
//   maasto-places testi --input DIR --output DIR
//   maasto-places testi0 [--resources DIR]                  lines of the packaged PaikatNimi
//
// Inputs are read from the input folder and every result is written into the output folder
// under its fixed file name, nowhere else; a file is replaced only once it is whole.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/number_parser.hpp"
#include "app/places/tools/places/place_tool.hpp"
#include "engine/resources/resources.hpp"

namespace fs = std::filesystem;
namespace pt = paikkatyokalu;

namespace {

// Raised for file and size failures; main prints its text and exits with 1.
struct Virhe : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Binary mode keeps carriage returns and line feeds as they are on disk on every platform.
std::string lueTiedosto(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Virhe("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A column of the register; more lines than a column holds stops the operation.
std::vector<std::string> lueSarake(const fs::path& p) {
  std::vector<std::string> r = pt::rivit(lueTiedosto(p));
  // A column of exactly kTaulukkokoko rows still passes.
  if (r.size() > pt::kTaulukkokoko) throw Virhe(pt::kLiianPieni);
  return r;
}

// Writes the result to a temporary file beside the target and renames it at the end, so an earlier
// result stays in place until the new one is complete. Both lie in the same folder, which keeps
// the rename within one file system.
void kirjoita(const fs::path& kansio, const char* nimi, const std::string& sisalto) {
  // Missing parent folders are created too, and an existing folder is no error.
  fs::create_directories(kansio);
  const fs::path kohde = kansio / nimi;
  fs::path valiaikainen = kohde;
  // The suffix is appended to the whole name, so PaikatN.txt is written as PaikatN.txt.tmp.
  valiaikainen += ".tmp";
  {
    std::ofstream out(valiaikainen, std::ios::binary | std::ios::trunc);
    out << sisalto;
    // Closing before the check matters: buffered data may reach the disk only now, and a failed
    // flush shows in the stream state afterwards.
    out.close();
    if (!out) throw Virhe("cannot write " + valiaikainen.string());
  }
  // An existing target is replaced by the rename.
  fs::rename(valiaikainen, kohde);
}

// The last row gets its line feed as well, because the loader counts rows by line feeds. Rows "a"
// and "b" give "a\nb\n", and no rows give an empty text.
std::string sarakeTekstina(const std::vector<std::string>& rivit) {
  std::string s;
  for (const std::string& r : rivit) {
    s += r;
    s += '\n';
  }
  return s;
}

// All six columns are read before the sort and written after it, so an unreadable input stops the
// run before any file is replaced, and the input folder may also be the output folder. The columns
// go together because a row number means the same place in each of them.
void kuplalajittele(const fs::path& sisaan, const fs::path& ulos) {
  std::cout << "Muista filetest-scripti viimeisenä käynnistyväksi! (Jotta asiakas oikea)\n";
  pt::Paikkasarakkeet s;
  s.N = lueSarake(sisaan / "PaikatN.txt");
  s.E = lueSarake(sisaan / "PaikatE.txt");
  s.Mittakaava = lueSarake(sisaan / "PaikatMittakaava.txt");
  s.Nimi = lueSarake(sisaan / "PaikatNimi.txt");
  s.Korkeus = lueSarake(sisaan / "PaikatKorkeus.txt");
  s.Tyyppi = lueSarake(sisaan / "PaikatTyyppi.txt");
  const uint64_t vertailut = pt::kuplalajittele(s);
  kirjoita(ulos, "PaikatN.txt", sarakeTekstina(s.N));
  kirjoita(ulos, "PaikatE.txt", sarakeTekstina(s.E));
  kirjoita(ulos, "PaikatNimi.txt", sarakeTekstina(s.Nimi));
  kirjoita(ulos, "PaikatMittakaava.txt", sarakeTekstina(s.Mittakaava));
  kirjoita(ulos, "PaikatKorkeus.txt", sarakeTekstina(s.Korkeus));
  kirjoita(ulos, "PaikatTyyppi.txt", sarakeTekstina(s.Tyyppi));
  std::cout << "lajittelulaskuri : " << vertailut << "\n";
}

// Expects the north and east columns as Kuplalajittele has sorted them, so it is run after that
// operation with its output as input.
void ruudukoi(const fs::path& sisaan, const fs::path& ulos) {
  std::cout << "käyty.\n";
  const pt::Ruudukko r = pt::ruudukoi(lueSarake(sisaan / "PaikatN.txt"), lueSarake(sisaan / "PaikatE.txt"));
  std::string solut;
  // One cell per line is the form that the loader splits into Koordruud50.
  for (int v : r.solut) solut += std::to_string(v) + "\n";
  kirjoita(ulos, "Koordruud50.txt", solut);
  const std::string a = pt::yleinen(r.laajuus.pohjoisin), b = pt::yleinen(r.laajuus.itaisin),
                    c = pt::yleinen(r.laajuus.etelaisin), d = pt::yleinen(r.laajuus.lantisin);
  // The loader's lueLaajuus reads these by position: largest north, largest east, smallest north,
  // smallest east. The final line feed is needed too, since without it only three lines would be
  // counted and the table refused.
  kirjoita(ulos, "Uloimmatkoordinaatit.txt", a + "\n" + b + "\n" + c + "\n" + d + "\n");
  std::cout << a << ", " << b << ", " << c << ", " << d << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const auto alku = std::chrono::steady_clock::now();
  CLI::App app{"maasto-places: prepares the geopark's place tables"};
  // Exactly one operation is accepted, so just one of the parsed() branches below runs.
  app.require_subcommand(1);
  // With neither folder given, both are the current folder, and the sort then replaces its own
  // input files.
  std::string sisaan = ".", ulos = ".", resurssit = std::string(MAASTO_CONTENT_DIR) + "/resources";
  // The four file operations share these two variables by reference, and parsing fills them in.
  // The output folder has no existence check because kirjoita creates it.
  auto kansiot = [&](CLI::App* c) {
    c->add_option("--input", sisaan, "folder of the input files")->check(CLI::ExistingDirectory);
    c->add_option("--output", ulos, "folder the results are written into");
  };
  CLI::App* lajittele = app.add_subcommand("Kuplalajittele", "sort the six place files by grid cell");
  CLI::App* ruudut = app.add_subcommand("Ruudukoi", "grid and extents files from the sorted north and east files");
  CLI::App* tuplat = app.add_subcommand("PoistaTuplatJaYksitt", "keep the duplicated keys of paikkataulukkopuhd1.csv");
  CLI::App* testi = app.add_subcommand("testi", "the first 1000 lines of rajattu_25_100_500csv.txt");
  CLI::App* testi0 = app.add_subcommand("testi0", "count the lines of the packaged PaikatNimi");
  for (CLI::App* c : {lajittele, ruudut, tuplat, testi}) kansiot(c);
  testi0->add_option("--resources", resurssit, "folder of the packaged resources")->check(CLI::ExistingDirectory);
  // On a bad argument or a help request this macro returns from main with the parser's exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    if (lajittele->parsed()) kuplalajittele(sisaan, ulos);
    if (ruudut->parsed()) ruudukoi(sisaan, ulos);
    if (tuplat->parsed())
      kirjoita(ulos, "paikkataulukkopuhd2.csv",
               pt::poistaTuplatJaYksitt(pt::rivit(lueTiedosto(fs::path(sisaan) / "paikkataulukkopuhd1.csv"))));
    if (testi->parsed())
      kirjoita(ulos, "testi25100500", pt::testiKopio(pt::rivit(lueTiedosto(fs::path(sisaan) / "rajattu_25_100_500csv.txt"))));
    if (testi0->parsed()) {
      engine::Resources r;
      r.setRoot(resurssit);
      const std::optional<std::string> nimet = r.text("PaikatNimi");
      if (!nimet) throw Virhe("no packaged PaikatNimi under " + resurssit);
      // Counting starts at 1 for the piece after the last line feed, so "a\nb\n" gives 3, in the
      // same way as the loader's "Length" log line.
      size_t palat = 1;
      for (char ch : *nimet) palat += ch == '\n';
      std::cout << "Rivien määrä: " << palat << "\n";
    }
  } catch (const NumberFormatError& e) {
    std::cerr << "maasto-places: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "maasto-places: " << e.what() << "\n";
    return 1;
  }
  // Reached only on success; the time includes argument parsing, and a steady clock is not
  // disturbed by changes to the system time.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alku).count();
  std::cout << "valmis " << ms << " ms\n";
  return 0;
}
