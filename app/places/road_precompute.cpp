#include "app/places/road_precompute.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/places/roads/fine_cells.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tasks.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace tiet {
namespace {

bool tallenna(const Testi& t, Pienruudutus& tila) {
  try {
    tallennaTieruudut(tila.kansio, std::span<const int16_t>(t.tieruudut.data(), static_cast<size_t>(tila.kaikki)));
  } catch (const std::runtime_error& e) {
    // The previous save stays; the cells are written again at the next save.
    engine::logError(std::string("pienruudutus: ") + e.what());
    return false;
  }
  tila.tallennettu = tila.laskettu;
  ++tila.tallennuksia;
  engine::logInfo("pienruudutus: " + std::to_string(tila.laskettu) + " / " + std::to_string(tila.kaikki) +
                  " cells saved to " + (tila.kansio / kTieruudutTiedosto).string());
  return true;
}

engine::Task pienruudutus(Testi& t, std::shared_ptr<Pienruudutus> tila, double tallennusvali) {
  // Only the geopark loads road tables; the loading screen ends when they are read or skipped.
  co_await engine::waitUntil([] {
    return Testi::kaytylatausrutiini == 1 || (Muuttujat::muuttujat_start && Muuttujat::asiakas != "Geopark");
  });
  const int rivit = Testi::tieruudutNmaara, sarakkeet = Testi::tieruudutEmaara;
  if (Testi::paikattietladattu != 1 || rivit <= 0 || sarakkeet <= 0) {
    engine::logWarning("pienruudutus: the road tables are not loaded; no fine grid is computed");
    tila->valmis = true;
    co_return;
  }
  engine::Engine& e = *t.engine();
  tila->kaikki = std::min(static_cast<long>(rivit) * sarakkeet, static_cast<long>(t.tieruudut.size()));
  std::fill(t.tieruudut.begin(), t.tieruudut.end(), int16_t{-1});
  // The shown name steers the search from cell to cell: start from none, whatever the
  // crosshair showed, so every run makes the same grid.
  Testi::naytaTienNimi.clear();
  t.tiehaku = {};
  const Tielaajuus l{Testi::tiepohjoisin, Testi::tieitaisin, Testi::tieetelaisin, Testi::tielantisin};
  const double alku = e.clock.time();
  double tallennettu = alku;
  for (int y = 0; y < rivit; ++y)
    for (int x = 0; x < sarakkeet; ++x) {
      const int solu = x + y * sarakkeet;
      if (solu >= tila->kaikki) break;
      const Keskipiste k = solunKeskipiste(l, x, y, rivit, sarakkeet);
      Testi::tieruutupiste = {k.e, k.n};
      Testi::tieruudutustila = solu;
      // The frame step searches the cell and marks it done.
      do co_await engine::nextFrame();
      while (Testi::tieruudutusvalmis != solu);
      tila->laskettu = solu + 1;
      if (e.clock.time() - tallennettu > tallennusvali) {
        tallennettu = e.clock.time();
        tallenna(t, *tila);
      }
    }
  // Without this save the cells of the last interval would be lost.
  tallenna(t, *tila);
  engine::logInfo("pienruudutus: " + std::to_string(tila->laskettu) + " cells in " +
                  std::to_string(e.clock.time() - alku) + " s");
  tila->valmis = true;
}

}  // namespace

std::shared_ptr<Pienruudutus> aloitaPienruudutus(engine::Engine& e, std::filesystem::path kansio,
                                                 double tallennusvali) {
  engine::Object* juuri = e.scene().find("Vaarorinne");
  Testi* t = juuri ? juuri->get<Testi>() : nullptr;
  if (!t) {
    engine::logError("pienruudutus: no controller on \"Vaarorinne\"; no fine grid is computed");
    return nullptr;
  }
  auto tila = std::make_shared<Pienruudutus>();
  tila->kansio = std::move(kansio);
  e.tasks.start(pienruudutus(*t, tila, tallennusvali), "pienruudutus");
  return tila;
}

}  // namespace tiet
