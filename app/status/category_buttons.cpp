// The category list in the shared result panel: filling its buttons, and a click on one
// sending the camera to the place's marker.
#include <algorithm>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/status/category_lists.hpp"
#include "app/status/category_menu.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/components.hpp"

namespace kategoria {

namespace {

// Returns a pointer to the shared list, so the text is not copied; a category outside 1 to 4 gives
// null, which the caller must test.
const std::string* lista(int mille) {
  switch (mille) {
    case 1: return &Hotspotit::GeoparkLuontoLista;
    case 2: return &Hotspotit::GeoparkKulttuuriLista;
    case 3: return &Hotspotit::GeoparkPalvelutLista;
    case 4: return &Hotspotit::GeoparkInfoLista;
    default: return nullptr;
  }
}

// Activates the button first, so one hidden by an earlier, shorter list comes back. The text goes
// to the button's own label or, failing that, to the first direct child with a UiText; with
// neither, the button is shown with its text unchanged.
void tayta(engine::Object& painike, const std::string& teksti) {
  painike.setActive(true);
  auto* b = painike.get<engine::UiButton>();
  engine::UiText* label = b ? b->label() : nullptr;
  if (!label) {
    for (engine::Object* c : painike.children())
      if ((label = c->get<engine::UiText>())) break;
  }
  if (!label) return;
  label->text = teksti;
  label->color = {0, 0, 0, 1};
}

}  // namespace

// An unknown category returns before anything is changed, so heading, numbers and buttons still
// belong together.
void Asetakategorialistapainikkeet(Testi& t, int mille) {
  const std::string* l = lista(mille);
  if (!l) {
    engine::logWarning("category list " + std::to_string(mille) + " does not exist; the list buttons stay as they were");
    return;
  }
  Testi::kategoriailmoitus = otsikko(mille, Testi::kielivalinta) + (Hotspotit::sovellusOnline ? "" : " (offline)");

  const auto rivit = kategorialistanRivit(*l);
  const size_t painikkeita = t.buttonit.size();
  // Index i links buttonit[i] to the marker number in buttonit_hotspot[i], which napsautettuButton
  // reads on a click; both vectors must therefore have the same length.
  t.buttonit_hotspot.resize(painikkeita);
  // With 10 buttons, 12 places fill all ten and the last two places are left out; 4 places fill
  // buttons 0 to 3 and the loop at the end hides 4 to 9.
  const size_t n = std::min(rivit.size(), painikkeita);
  if (rivit.size() > painikkeita)
    engine::logDebug("category list " + std::to_string(mille) + ": " + std::to_string(rivit.size()) +
                     " places, the first " + std::to_string(painikkeita) + " are shown");
  for (size_t i = 0; i < n; ++i) {
    t.buttonit_hotspot[i] = rivit[i].first;
    if (t.buttonit[i]) tayta(*t.buttonit[i], rivit[i].second);
  }
  // Every button past the list goes, the last one included: it may still hold a search result.
  for (size_t i = n; i < painikkeita; ++i)
    if (t.buttonit[i]) t.buttonit[i]->setActive(false);
}

// True means the click was dealt with here, even when it only led to a warning; false leaves it to
// the caller.
bool napsautettuButton(Testi& t, const std::string& nimi) {
  if (nimi == "3DPanel" || nimi == "3DText") {
    Testi::scrollteksti = 0;
    return true;
  }
  // The panel is shared with the place search, so unless the category list is open the click is
  // not this function's. Selko is the exception: its clicks are handled here in either case.
  if (Testi::KategoriaVaiPaikkahaku != 1 && Muuttujat::asiakas != "Selko") return false;
  const int i = painikkeenNumero(nimi);
  if (i < 0 || static_cast<size_t>(i) >= t.buttonit_hotspot.size()) {
    engine::logWarning("category list: no place behind '" + nimi + "'");
    return true;
  }
  // A stored "7" leads to the object "spritekoe7". An empty number skips the search and ends in
  // the warning below.
  const std::string& numero = t.buttonit_hotspot[static_cast<size_t>(i)];
  engine::Object* merkki = numero.empty() ? nullptr : t.object().scene()->find("spritekoe" + numero);
  if (!merkki) {
    engine::logWarning("category list: marker 'spritekoe" + numero + "' of " + nimi + " does not exist");
    return true;
  }
  // The GUI pass turns this into the hotspot flight; the flight closes the panel.
  t.buttonajohotspot = merkki;
  t.buttonajo = -1;
  return true;
}

}  // namespace kategoria
