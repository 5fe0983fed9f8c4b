// maasto-roads: prepares the geopark's road tables from a road register export.
//
//   maasto-roads tiestotesti           --input DIR                 count the export's lines
//   maasto-roads tiestoparserointi     --input DIR --output DIR    export -> raw columns
//   maasto-roads Lajittelekoordinaatit --input DIR --output DIR    raw -> sorted, joined roads
//   maasto-roads Ruudukoi              --input DIR --output DIR    sorted points -> grid, extents
//   maasto-roads pienruudutus          --input DIR --output DIR    tables -> fine road grid
//   maasto-roads koordmuunnos N E                                  ETRS-TM35FIN -> lat, lon
//
// The export is DIR/tiet_work.txt; every other file keeps its table name. Files are written
// only into the output folder, under those fixed names. pienruudutus here runs the geometric
// search over all cells directly; `maasto --edition Geopark --road-grid DIR` computes the same
// file inside the program, one cell per frame on the real terrain.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "app/places/tools/roads/chains.hpp"
#include "app/places/tools/roads/fine_grid.hpp"
#include "app/places/tools/roads/road_export.hpp"
#include "app/places/tools/roads/road_grid.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;
using namespace tiet;

namespace {

const char* kRaaka[] = {"tienimet.txt", "tiekoordN.txt", "tiekoordE.txt", "tiekoordTieInd.txt",
                        "tiekoordTieSisJarj.txt", "tiekoordTieSisJarjTaakse.txt"};

void kirjoita(const fs::path& kansio, const char* nimi, const std::vector<std::string>& rivit) {
  kirjoitaRivit(tiedosto(kansio, nimi), rivit);
}

RaakaTiet lueRaaka(const fs::path& kansio) {
  RaakaTiet r;
  std::vector<std::string>* sarakkeet[] = {&r.nimet, &r.N, &r.E, &r.tieInd, &r.seuraava, &r.edellinen};
  for (size_t i = 0; i < std::size(kRaaka); ++i) *sarakkeet[i] = lueRivit(tiedosto(kansio, kRaaka[i]));
  return r;
}

void parserointi(const fs::path& sisaan, const fs::path& ulos) {
  RaakaTiet r = tiestoparserointi(lueTiedosto(tiedosto(sisaan, "tiet_work.txt")), geoparkinMuunnin());
  const std::vector<std::string>* sarakkeet[] = {&r.nimet, &r.N, &r.E, &r.tieInd, &r.seuraava, &r.edellinen};
  for (size_t i = 0; i < std::size(kRaaka); ++i) kirjoita(ulos, kRaaka[i], *sarakkeet[i]);
}

void lajittele(const fs::path& sisaan, const fs::path& ulos) {
  LajitellutTiet t = lajitteleKoordinaatit(lueRaaka(sisaan));
  kirjoita(ulos, "temptesti.txt", t.temptesti);
  kirjoita(ulos, "tienimet.txt", t.nimet);
  kirjoita(ulos, "ketju.txt", tekstiksi(t.ketju));
  kirjoita(ulos, "tiealku.txt", tekstiksi(t.alku));
  kirjoita(ulos, "tiekoordN.txt", t.N);
  kirjoita(ulos, "tiekoordE.txt", t.E);
  kirjoita(ulos, "tiekoordTieInd.txt", tekstiksi(t.tieInd));
  kirjoita(ulos, "tiekoordTieSisJarj.txt", tekstiksi(t.seuraava));
  kirjoita(ulos, "tiekoordTieSisJarjTaakse.txt", tekstiksi(t.edellinen));
}

void ruudukoiTiet(const fs::path& sisaan, const fs::path& ulos) {
  Tieruudukko g =
      ruudukoi(lueRivit(tiedosto(sisaan, "tiekoordN.txt")), lueRivit(tiedosto(sisaan, "tiekoordE.txt")));
  kirjoita(ulos, "tiekoordruud50.txt", tekstiksi(g.ruudut));
  kirjoita(ulos, "tieuloimmatkoordinaatit.txt", laajuusRivit(g.laajuus));
}

void pienruudutus(const fs::path& sisaan, const fs::path& ulos) {
  Tietaulut t = lueTietaulut(sisaan);
  std::string nimi;
  auto alku = std::chrono::steady_clock::now();
  auto ruudut = pienruudutusKaikki(t.verkko(), kHienoRivit, kHienoSarakkeet, geoparkinPudotus(), nimi);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - alku).count();
  tallennaTieruudut(ulos, ruudut);
  engine::logInfo("pienruudutus: " + std::to_string(ruudut.size()) + " cells in " + std::to_string(s) + " s");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"maasto-roads: the road network preparation tool"};
  app.require_subcommand(1);
  fs::path sisaan = ".", ulos;
  auto kansiot = [&](CLI::App* c, bool kirjoittaa) {
    c->add_option("--input", sisaan, "folder of the files read")->check(CLI::ExistingDirectory);
    if (kirjoittaa) c->add_option("--output", ulos, "folder the files are written to")->required()->check(CLI::ExistingDirectory);
  };
  auto* testi = app.add_subcommand("tiestotesti", "count the lines of the export");
  kansiot(testi, false);
  auto* pars = app.add_subcommand("tiestoparserointi", "read the export into the raw columns");
  kansiot(pars, true);
  auto* laj = app.add_subcommand("Lajittelekoordinaatit", "sort, join and renumber the roads");
  kansiot(laj, true);
  auto* ruud = app.add_subcommand("Ruudukoi", "the road-point grid and the extents");
  kansiot(ruud, true);
  auto* pien = app.add_subcommand("pienruudutus", "the fine road grid, all cells at once");
  kansiot(pien, true);
  auto* muunnos = app.add_subcommand("koordmuunnos", "ETRS-TM35FIN northing and easting to latitude and longitude");
  double muunnettavaN = 0, muunnettavaE = 0;
  muunnos->add_option("N", muunnettavaN)->required();
  muunnos->add_option("E", muunnettavaE)->required();
  CLI11_PARSE(app, argc, argv);

  engine::logInfo(
      "HUOM! Muista tehdä rutiini, joka tarkistaa, että kaikilla saman tien koordinaateilla vierekkäiset "
      "koordinaatit ovat samassa tai välittömästi ympäröivissä ruuduissa. Muussa tapauksessa kyseisten "
      "koordinaattien välistä ei tunnisteta tietä.");
  try {
    if (*testi) tiestotesti(lueTiedosto(tiedosto(sisaan, "tiet_work.txt")));
    if (*pars) parserointi(sisaan, ulos);
    if (*laj) lajittele(sisaan, ulos);
    if (*ruud) ruudukoiTiet(sisaan, ulos);
    if (*pien) pienruudutus(sisaan, ulos);
    if (*muunnos) {
      Maantieteellinen g = koordmuunnos(muunnettavaN, muunnettavaE);
      std::printf("%.9f,%.9f\n", g.N, g.E);
    }
  } catch (const std::exception& e) {
    engine::logError(std::string("maasto-roads: ") + e.what());
    return 1;
  }
  return 0;
}
