/*
 * Builds the running edition's six slots from its configuration: parallel pointer tables, which
 * must keep the same order, supply each address and two keys, and missing values become empty
 * strings.
 */
#include "app/status/edition_slots.hpp"

#include "app/config/muuttujat.hpp"

std::array<Slot, 6> editionSlots() {
  using M = Muuttujat;
  const Painos p = painosAvaimesta(M::asiakas.value_or(""));
  const Teksti* osoitteet[] = {&M::url, &M::url1, &M::url2, &M::url3, &M::url4, &M::url5};
  const Teksti* ensimmaiset[] = {&M::hissietsi1, &M::hissietsi2, &M::hissietsi3,
                                 &M::hissietsi4, &M::hissietsi5, &M::hissietsi6};
  const Teksti* etuliitteet[] = {&M::etsihissitunniste1, &M::etsihissitunniste2, &M::etsihissitunniste3,
                                 &M::etsihissitunniste4, &M::etsihissitunniste5, &M::etsihissitunniste6};
  std::array<Slot, 6> s;
  for (int i = 0; i < 6; ++i) {
    s[i].osoite = osoitteet[i]->value_or("");
    // avaimenJalkiliite counts slots from 1, so index 0 asks for slot 1.
    s[i].avaimet = {ensimmaiset[i]->value_or(""), etuliitteet[i]->value_or(""), avaimenJalkiliite(p, i + 1)};
  }
  return s;
}
