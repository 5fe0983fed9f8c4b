// One processing of the status texts inside a running edition scene: six slots of 300
// records each with every marker placed by its terrain ray, Kupura's first processing with
// its lift lines draped (200 rays each), the geopark's 300 hotspots with the sub-area rays,
// and the reader alone. The frame budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/status/edition_slots.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

// Returns the whole file as raw bytes; polku must start with a slash, since it is appended
// directly to the server folder. A file that does not open gives an empty string, not an
// exception.
std::string lue(const std::string& polku) {
  std::ifstream in(std::string(MAASTO_CONTENT_DIR) + "/server" + polku, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Positions on the edition's terrain, taken from its sample scripts.
std::vector<std::string> paikat(const std::vector<std::string>& tiedostot) {
  std::vector<std::string> out;
  // Matches a field that is nothing but two decimals joined by a comma, between two bars:
  // "|67.5,24.2|" yields "67.5,24.2". Whole numbers or a space after the comma do not match.
  std::regex re(R"(\|([0-9]+\.[0-9]+,[0-9]+\.[0-9]+)\|)");
  for (const auto& f : tiedostot) {
    std::string t = lue(f);
    for (std::sregex_iterator it(t.begin(), t.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
  }
  return out;
}

// A live edition scene that the timed loops call into. h points to a component belonging to the
// scene in eng, so it is valid only as long as this struct lives and no new scene replaces that
// one.
struct Scene {
  engine::Engine eng;
  Hotspotit* h = nullptr;
  Scene(const char* painos, int markers) {
    std::string error;
    engine::Scene& s = eng.newScene();
    if (!buildEditionScene(s, painos, &error)) throw std::runtime_error(error);
    // Counting starts at 301, so markers = 300 adds nothing and 1800 adds 1500 objects,
    // spritekoe301 to spritekoe1800.
    for (int n = 301; n <= markers; ++n) s.create("spritekoe" + std::to_string(n)).add<engine::SpriteRenderer>();
    engine::Object* t = s.find("Tekstinesittely");
    // Takes the component the scene already has and adds one only when there is none, so the
    // object does not end up with two.
    h = t->get<Hotspotit>() ? t->get<Hotspotit>() : &t->add<Hotspotit>();
    for (int i = 0; i < 3; ++i) eng.frame();  // start-up and hStart
    h->rinneaikanum = 1200;
  }
};

void BM_SixSlotsOf300Placed(benchmark::State& state) {
  Scene sc("Vaaro", 1800);
  // Every slot carries real keys here, the sixth too.
  Muuttujat::hissietsi6 = "*va_1_cam ";
  Muuttujat::etsihissitunniste6 = "*va_";
  auto p = paikat({"/vaaro/huolto/OV_Mobi_scripti.txt", "/vaaro/huolto/VA_Mobi_scripti.txt"});
  std::array<std::string, 6> tekstit;
  auto slots = editionSlots();
  for (int s = 0; s < 6; ++s) {
    for (int k = 1; k <= 300; ++k) {
      // The first record has a key of its own; the others are built from prefix, number and
      // suffix.
      std::string key = k == 1 ? slots[s].avaimet.ensimmainen
                               : slots[s].avaimet.etuliite + std::to_string(k) + slots[s].avaimet.jalkiliite;
      // Seven fields split by bars, the sixth being the position. Positions repeat once k passes
      // the number found. Every third record is "Suljettu", so a slot holds 200 open and 100
      // closed ones.
      tekstit[s] += key + "Paikka " + std::to_string(k) + "|Tyyppi / Kind|Kuvaus / About|9:00|16:00|" +
                    p[static_cast<size_t>(k) % p.size()] + "|" + (k % 3 ? "Avoinna" : "Suljettu");
    }
  }
  for (auto _ : state) sc.h->kasitteleTekstit(tekstit);
  // Six slots of 300 make 1800 records; up to 100 may be dropped before the run counts as failed.
  // The check guards against timing a pass that rejected its input.
  if (Hotspotit::hotspotmaara < 1700) state.SkipWithError("records were not kept");
  state.counters["records"] = 1800;
}
BENCHMARK(BM_SixSlotsOf300Placed)->Unit(benchmark::kMillisecond);

void BM_KupuraFirstProcessingWithLiftLines(benchmark::State& state) {
  Scene sc("Kupura", 300);
  // Only the first and third slots carry text; the other four are empty.
  std::array<std::string, 6> tekstit{lue("/kupura/huolto/ko_Mobi_scripti.txt"), "",
                                     lue("/kupura/huolto/ko_Mobi_scripti_r.txt"), "", "", ""};
  for (auto _ : state) {
    // The flag is static and outlasts a pass, so it is cleared inside the loop to make each
    // iteration a first processing.
    Hotspotit::hissiviivatasetettu = false;
    sc.h->kasitteleTekstit(tekstit);
  }
  state.counters["lines"] = 6;
}
BENCHMARK(BM_KupuraFirstProcessingWithLiftLines)->Unit(benchmark::kMillisecond);

void BM_Geopark300Hotspots(benchmark::State& state) {
  Scene sc("Geopark", 300);
  std::string src = lue("/ruvaska_geopark_18/huolto/geopark_hotspots.txt");
  std::vector<std::string> recs;
  // Captures the rest of the line after the key, without the key itself, so that the records can
  // be numbered anew below.
  std::regex re(R"(\*geopark_[0-9]+_hissi ([^\n]*))");
  for (std::sregex_iterator it(src.begin(), src.end(), re), end; it != end; ++it) recs.push_back((*it)[1]);
  std::string file = "geopark\n";
  // Numbers run from 1 to 300 without gaps while the contents cycle: with 40 source records,
  // number 41 gets the first one again.
  for (int k = 1; k <= 300; ++k) file += "*geopark_" + std::to_string(k) + "_hissi " + recs[(k - 1) % recs.size()] + "\n";
  std::array<std::string, 6> tekstit{file, "", "", "", "", ""};
  for (auto _ : state) {
    // Static as well, so it is set before each pass rather than left at whatever an earlier pass
    // or benchmark stored.
    Hotspotit::vainKategoriaListat = false;
    sc.h->kasitteleTekstit(tekstit);
  }
  if (Hotspotit::hotspotmaara < 300) state.SkipWithError("hotspots were not kept");
  state.counters["hotspots"] = 300;
}
BENCHMARK(BM_Geopark300Hotspots)->Unit(benchmark::kMillisecond);

// Calls the free function kasitteleTekstit, not the Hotspotit member of the same name, so no
// engine or scene is created and no marker is placed.
void BM_ReaderAloneSixSlotsOf300(benchmark::State& state) {
  std::array<SlotinAvaimet, 6> k;
  std::array<std::string, 6> tekstit;
  for (int s = 0; s < 6; ++s) {
    std::string et = "*s" + std::to_string(s) + "_";
    // For slot 0 this gives the first key "*s0_1_hissi " and, for record 2, "*s0_" + "2" + "_hissi
    // ". The texts below must use the same spelling, trailing space included.
    k[s] = {et + "1_hissi ", et, "_hissi "};
    for (int n = 1; n <= 300; ++n)
      tekstit[s] += et + std::to_string(n) + "_hissi Paikka|Tyyppi / Kind||9:00|16:00|67.5,24.2|Avoinna";
    // Every record begins with a star, so this last one gives record 300 the same right-hand
    // neighbour as the others.
    tekstit[s] += "*";
  }
  LukuAsetukset a;
  for (auto _ : state) benchmark::DoNotOptimize(kasitteleTekstit(tekstit, k, a));
}
BENCHMARK(BM_ReaderAloneSixSlotsOf300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
