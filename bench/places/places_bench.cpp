// The place tables: the loader's parse of the packaged place tables and of a fine road grid
// of 907 x 1086 lines, each against a plain std::from_chars scan of the same text (the
// counter "vs_from_chars" is the loader's throughput as a share of the scan's); and one
// search over the whole place table in the geopark scene, with its terrain drops, against the
// same search without the drops, and against the same search lower-casing every name first
// (what each keystroke cost before the lower-case names were kept with the table).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "app/places/search.hpp"
#include "app/places/search_step.hpp"
#include "app/places/table_text.hpp"
#include "engine/runtime/engine.hpp"

namespace {

// Reads the whole file in binary mode, so line endings arrive unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string lue(const std::string& nimi) {
  std::ifstream in(std::string(MAASTO_CONTENT_DIR) + "/resources/" + nimi + ".txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Paikkatekstit {
  std::string N = lue("PaikatN"), E = lue("PaikatE"), Nimi = lue("PaikatNimi"), Mittakaava = lue("PaikatMittakaava"),
              Korkeus = lue("PaikatKorkeus"), Tyyppi = lue("PaikatTyyppi"), Ruudut = lue("Koordruud50"),
              Laajuus = lue("Uloimmatkoordinaatit");
  // Bytes one iteration covers. Both place table benchmarks report their rate from this same sum,
  // which makes the rates comparable.
  size_t tavut() const {
    return N.size() + E.size() + Nimi.size() + Mittakaava.size() + Korkeus.size() + Tyyppi.size() + Ruudut.size() +
           Laajuus.size();
  }
};
const Paikkatekstit& paikat() {
  // Read on the first call and then kept. The benchmarks call this before their timed loops, so
  // disk reads stay out of the figures.
  static const Paikkatekstit p;
  return p;
}

// A fine road grid as the road tool writes it: mostly -1, road numbers in runs.
const std::string& hienoruudukko() {
  // Built once from a fixed seed, so both grid benchmarks parse the same text in every run.
  static const std::string t = [] {
    std::mt19937 rng(11);
    std::string s;
    int tie = -1;
    for (int i = 0; i < 907 * 1086; ++i) {
      // Each line has a 1 in 40 chance of a new draw, so a run averages about 40 lines. A draw
      // gives -1 one time in three, otherwise 0 to 2999, which fits the int16_t cells.
      if (rng() % 40 == 0) tie = rng() % 3 == 0 ? -1 : static_cast<int>(rng() % 3000);
      s += std::to_string(tie);
      s += '\n';
    }
    return s;
  }();
  return t;
}

// The plain scan: every line through std::from_chars into the same arrays; names copied.
template <class T>
size_t skannaa(std::string_view t, std::span<T> kohde) {
  // The count of stored lines, and the next free slot. The span must have a slot for each line
  // that ends in a newline, as the index is not checked here.
  size_t i = 0;
  const char* p = t.data();
  const char* end = p + t.size();
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    // Text after the last newline is not stored: "5\n-1\n7" stores 5 and -1 and returns 2.
    if (!lf) break;
    // An empty or unreadable line leaves v at zero and still takes its slot, so later rows keep
    // their index.
    T v{};
    std::from_chars(p, lf, v);
    kohde[i++] = v;
    p = lf + 1;
  }
  return i;
}

// Target columns with room for 22000 rows, allocated before the timed loop and reused by every
// iteration.
struct Sarakkeet {
  std::vector<float> N = std::vector<float>(22000), E = std::vector<float>(22000);
  std::vector<int> M = std::vector<int>(22000), K = std::vector<int>(22000);
  std::vector<std::string> Nimi = std::vector<std::string>(22000), Tyyppi = std::vector<std::string>(22000);
};

void BM_PaikkataulutLataaja(benchmark::State& st) {
  const Paikkatekstit& p = paikat();
  Sarakkeet s;
  for (auto _ : st) {
    paikat::lueLuvut(p.N, std::span<float>(s.N), "N");
    paikat::lueLuvut(p.E, std::span<float>(s.E), "E");
    paikat::lueTekstit(p.Nimi, std::span<std::string>(s.Nimi), "Nimi");
    paikat::lueLuvut(p.Mittakaava, std::span<int>(s.M), "M");
    paikat::lueLuvut(p.Korkeus, std::span<int>(s.K), "K");
    paikat::lueTekstit(p.Tyyppi, std::span<std::string>(s.Tyyppi), "T");
    // These two texts are only split into lines here; the plain scan below turns them into
    // numbers.
    auto r = paikat::tekstirivit(p.Ruudut);
    auto l = paikat::tekstirivit(p.Laajuus);
    benchmark::DoNotOptimize(r.data());
    benchmark::DoNotOptimize(l.data());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * p.tavut()));
}

void BM_PaikkataulutFromChars(benchmark::State& st) {
  const Paikkatekstit& p = paikat();
  Sarakkeet s;
  std::vector<int> ruudut(2500);
  std::vector<float> laajuus(4);
  for (auto _ : st) {
    skannaa(p.N, std::span<float>(s.N));
    skannaa(p.E, std::span<float>(s.E));
    // Names and types go through the loader's own text reader on this side too, so the two
    // benchmarks differ only in how they handle the other six texts.
    paikat::lueTekstit(p.Nimi, std::span<std::string>(s.Nimi), "Nimi");
    skannaa(p.Mittakaava, std::span<int>(s.M));
    skannaa(p.Korkeus, std::span<int>(s.K));
    paikat::lueTekstit(p.Tyyppi, std::span<std::string>(s.Tyyppi), "T");
    skannaa(p.Ruudut, std::span<int>(ruudut));
    skannaa(p.Laajuus, std::span<float>(laajuus));
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * p.tavut()));
}

void BM_HienoruudukkoLataaja(benchmark::State& st) {
  const std::string& t = hienoruudukko();
  // One cell for each line of the generated text, 985002 in all.
  std::vector<int16_t> ruudut(907 * 1086);
  for (auto _ : st) benchmark::DoNotOptimize(paikat::lueLuvut(t, std::span<int16_t>(ruudut), "tieruudut"));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * t.size()));
}

void BM_HienoruudukkoFromChars(benchmark::State& st) {
  const std::string& t = hienoruudukko();
  std::vector<int16_t> ruudut(907 * 1086);
  for (auto _ : st) benchmark::DoNotOptimize(skannaa(t, std::span<int16_t>(ruudut)));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * t.size()));
}

// The geopark scene with its place table loaded and the controller started.
struct Geopark {
  engine::Engine e;
  Testi* t = nullptr;
  Geopark() {
    registerAppComponents();
    e.settings.setInt("kieli", 1);
    std::string err;
    // Throwing here keeps a half-built scene from reaching the searches.
    if (!buildEditionScene(e.newScene(), "Geopark", &err)) throw std::runtime_error(err);
    for (int i = 0; i < 60; ++i) e.frame();
    t = e.scene().all<Testi>().front();
  }
};

void haku(benchmark::State& st, bool pudotukset, bool pienennetaan = false) {
  // The library may call a benchmark function several times while it settles the iteration count.
  // The static scene is built once, outside the timed loop, and shared by all the search variants.
  static Geopark g;
  Testi& t = *g.t;
  const std::string q = st.range(0) == 0 ? "lampi" : "mustalampi";
  paikat::Paikkataulu taulu{t.PaikatN, t.PaikatE, t.PaikatNimi, t.PaikatTyyppi,
                            t.paikatNimetPienina.hae(t.PaikatNimi, "fi_FI")};
  size_t osumat = 0;
  for (auto _ : st) {
    // A new object in each iteration holds no earlier result, so hae has to lower-case every name
    // again. It lives until the search below has finished.
    paikat::PienetNimet uudet;
    if (pienennetaan) taulu.NimiPienet = uudet.hae(t.PaikatNimi, "fi_FI");
    paikat::Hakutulos r = paikat::paikkahaku(
        taulu, q, 0,
        [&](float e, float n) -> std::optional<engine::Vec3> {
          // Without drops every candidate gets a point at height zero, so the search never loses
          // one to a missed drop.
          if (!pudotukset) return engine::Vec3{e, 0, n};
          // tieapu takes its input from these static fields and leaves its result in tiekoordAB,
          // so both must be set before the call.
          Testi::tiekoordx = e;
          Testi::tiekoordz = n;
          paikat::tieapu(t);
          // A zero vector counts as no hit, and the search is told so with an empty optional.
          if (Testi::tiekoordAB == engine::Vec3::zero()) return std::nullopt;
          return t.rinnoramuuttuja->inverseTransformPoint(Testi::tiekoordAB);
        });
    // The query and table stay the same, so the count from the last iteration can stand for the
    // run.
    osumat = r.valitut.size();
    benchmark::DoNotOptimize(r.loytomaara);
  }
  st.counters["rows"] = static_cast<double>(t.PaikatNimi.size());
  st.counters["chosen"] = static_cast<double>(osumat);
}
void BM_Paikkahaku(benchmark::State& st) { haku(st, true); }
void BM_PaikkahakuIlmanPudotuksia(benchmark::State& st) { haku(st, false); }
void BM_PaikkahakuNimetPienennetaan(benchmark::State& st) { haku(st, true, true); }

}  // namespace

BENCHMARK(BM_PaikkataulutLataaja)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaikkataulutFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HienoruudukkoLataaja)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HienoruudukkoFromChars)->Unit(benchmark::kMillisecond);
// Argument 0 searches for "lampi" and 1 for "mustalampi", so each variant prints two rows.
BENCHMARK(BM_Paikkahaku)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaikkahakuIlmanPudotuksia)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaikkahakuNimetPienennetaan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
