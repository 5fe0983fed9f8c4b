#include "app/status/slot1_choice.hpp"

Slot1Valinta valitseSlot1Teksti(const Slot1Syote& s) {
  Slot1Valinta v;
  const bool geopark = s.painos == Painos::Geopark;
  if (!s.vainKategoriaListat && !geopark && !s.kelpaa) {
    // A failed download is no news: the lifts keep the script they showed.
    v.teksti = s.muistilista.empty() ? std::string("*") : s.muistilista;
    v.muistilista = v.teksti;
    v.online = Slot1Valinta::Online::Pois;
    v.loki = "status: lift script not downloaded; the last one stays";
  } else if (!s.vainKategoriaListat && (!geopark || (s.kelpaa && s.lataus.find("geopark") != std::string::npos))) {
    v.teksti = s.lataus + "*";
    v.muistilista = v.teksti;
    v.ladattu = true;
    // Only the geopark ever reads its copy back.
    v.tallenna = geopark && v.teksti != s.tallennettu;
    v.online = Slot1Valinta::Online::Paalle;
    v.loki = v.tallenna ? "hotspots: download processed and stored" : "hotspots: download processed";
  } else if (s.vainKategoriaListat && s.muistilista.find("geopark") != std::string::npos) {
    v.teksti = s.muistilista;
    v.muistilista = v.teksti;
    v.loki = "hotspots: lists rebuilt from the remembered file";
  } else if (geopark) {
    v.teksti = s.tallennettu.empty() ? (s.pakattu ? s.pakattu() : std::string()) + "*" : s.tallennettu;
    v.muistilista = v.teksti;
    if (!s.vainKategoriaListat) v.online = Slot1Valinta::Online::Pois;
    v.loki = s.tallennettu.empty() ? "hotspots: offline, packaged copy" : "hotspots: offline, stored copy";
  } else {
    // A ski edition's list-only run re-reads the lift script of the last full cycle.
    v.teksti = s.muistilista;
    v.muistilista = v.teksti;
    v.online = Slot1Valinta::Online::Pois;
    v.loki = "status: lists rebuilt from the last lift script";
  }
  return v;
}
