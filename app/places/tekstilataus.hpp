// places/tekstilataus: the staged loader of the geopark's place and road tables.
//
// Sits on "Tekstinesittely"; the status manager starts it once per run. Each stage parses
// one table into the main controller on "Vaarorinne" and then waits for the next frame, so
// the loading screen keeps drawing; every stage after the first ends the task when the user
// has skipped. A missing resource, a value that cannot be read or a file longer than its
// column ends the task at that stage with one log line: the tables stay unready and the
// loading screen stays until the user skips it.
#pragma once

#include <string>

#include "engine/core/tasks.hpp"
#include "engine/scene/behaviour.hpp"

class Testi;

class tekstilataus : public engine::Behaviour {
 public:
  const char* typeName() const override { return "tekstilataus"; }

  // The loading task; a second start in the same run ends at once.
  engine::Task lataatekstit();

  // Resource names of the seventeen tables, as the scene assigns them.
  std::string m_paikatn = "PaikatN", m_paikate = "PaikatE", m_paikatnimi = "PaikatNimi",
              m_paikatmittakaava = "PaikatMittakaava", m_paikatkorkeus = "PaikatKorkeus",
              m_paikattyyppi = "PaikatTyyppi", m_koordruud50 = "Koordruud50",
              m_uloimmatkoordinaatit = "Uloimmatkoordinaatit";
  std::string m_tienimet = "tienimet", m_tiealku = "tiealku", m_tiekoordN = "tiekoordN",
              m_tiekoordE = "tiekoordE", m_tiekoordTieInd = "tiekoordTieInd",
              m_tiekoordTieSisJarj = "tiekoordTieSisJarj", m_tieKoordruud50 = "tiekoordruud50",
              m_tieUloimmatkoordinaatit = "tieuloimmatkoordinaatit", m_tieruudut = "tieruudut";

 private:
  // The whole text of a resource; a missing one throws, naming it.
  std::string lue(const std::string& nimi);
};
