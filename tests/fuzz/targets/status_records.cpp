// kasitteleTekstit on any six slot texts. The first byte picks the edition and the reader's
// settings, the rest is split at NUL bytes into the slots.
#include <array>
#include <string>

#include "app/status/status_records.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {
std::array<SlotinAvaimet, 6> keys(Painos p, std::array<const char*, 6> prefixes) {
  std::array<SlotinAvaimet, 6> a;
  for (int s = 1; s <= 6; ++s) {
    // A slot's key is prefix, "1" and suffix, so "*ov_" becomes "*ov_1" plus the suffix for that
    // edition and slot.
    std::string jl = avaimenJalkiliite(p, s);
    a[s - 1] = {prefixes[s - 1] + std::string("1") + jl, prefixes[s - 1], jl};
  }
  return a;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  if (size < 1) return 0;
  static const Painos painokset[] = {Painos::Vaaro, Painos::Kupura, Painos::Selko, Painos::Geopark};
  // Indexed by the same two bits as painokset, so both tables must keep the same order.
  static const std::array<SlotinAvaimet, 6> avaimet[] = {
      keys(Painos::Vaaro, {"*ov_", "*va_", "#", "*ov_", "*va_", "#"}),
      keys(Painos::Kupura, {"*ko_", "*kob_", "*ko_", "#", "#", "#"}),
      keys(Painos::Selko, {"*ko_", "*kob_", "*ko_", "*se_", "#", "*selko_"}),
      keys(Painos::Geopark, {"*geopark_", "#", "#", "#", "#", "#"}),
  };
  // Bits 0 and 1 pick the edition, bits 2 to 5 one setting each. For example 13 gives Kupura,
  // kieli 2 and 1100, with both flags off.
  uint8_t pick = data[0];
  LukuAsetukset a;
  a.painos = painokset[pick & 3];
  a.kieli = a.kielivalinta = 1 + ((pick >> 2) & 1);
  a.rinneaikanum = (pick & 8) ? 1100 : 2300;
  a.vainKategoriaListat = pick & 16;
  a.iosLaite = pick & 32;

  std::array<std::string, 6> tekstit;
  std::string_view rest = fuzz::text(data + 1, size - 1);
  for (auto& t : tekstit) {
    // Without a NUL the slot takes all that is left and later slots hold just "*". Bytes "a", NUL,
    // "b" give "a*", "b*" and four times "*"; text after a sixth NUL is dropped.
    size_t nul = rest.find('\0');
    t = std::string(rest.substr(0, nul)) + "*";
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  Kasittelytulos r = kasitteleTekstit(tekstit, avaimet[pick & 3], a);
  fuzz::check(r.hotspotmaara >= 0);
  return 0;
}
