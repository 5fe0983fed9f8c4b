// places/crosshair_names_fields: the controller's state of the place name under the crosshair.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.hpp"

struct TestiNimiKentat {
  std::string nimipaikkanimi, nimipaikkanimi_tod;  // the current nearest place; "" for none
  std::string nimipaikkatyyppi;
  int nimipaikka_mittakaava = 0;
  // The label slots as the GUI pass sees them, refreshed once per frame.
  std::vector<std::string> unaytNimet;
  std::vector<float> unaytNimetAika;
  std::vector<engine::Vec3> unaytNimetPaikka;
  std::vector<std::string> unaytNimetTyyppi;
  // The table row each slot holds (-1 empty): the slot's place, whose dropped point moves by
  // float noise while the model moves.
  std::vector<int> naytNimetRivi;
  std::string GUInimipaikkanimi;
  int nimetKopioituFramessa = -1;  // frame counter of the last copy
  // Measured label sizes per slot, kept while the slot's name stays (a still frame measures
  // nothing).
  std::vector<std::string> nimiKokoNimelle;
  std::vector<engine::Vec2> nimiKoko;
  std::vector<float> nimiAlfaPiirretty;  // opacity each slot was last drawn with
  static inline engine::Vec3 etsinimipaikkaapu;  // the crosshair point in model space

};
