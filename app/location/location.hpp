// location/location: the own location as steps of the main controller.
//
// While location mode is on, the frame step starts a fix every eight seconds (the tasks
// haeGPS and apuhaeGPS of Testi, in fix.cpp); an accepted fix lands in halkepsikoord, and the
// placement step of the same frame turns it into a point on the terrain and moves the
// marker there. The pure pieces (texts of a reading, the pair reader) are free functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Testi;

namespace engine {
struct LocationReading;
}

namespace location {

inline constexpr const char* kPaikannusEpaonnistui = "Paikannus epäonnistui.";
inline constexpr const char* kEiLaitesijaintia = "Ei saatu laitesijaintia.";

// Numbers in position texts: "." as the separator, up to 7 significant digits for floats and
// 15 for doubles, never an exponent (the readers split on "," and read plain decimals).
std::string lukuTeksti(float v);
std::string lukuTeksti(double v);

// The outcome text of a reading: "lat, lon (alt: A, hor.tarkk: H, time T)".
std::string pitkaMuoto(const engine::LocationReading& r);
// "lat,lon" with no blank.
std::string kaksiParametria(const engine::LocationReading& r);

// The two number texts of a position pair, split at the first comma; a geographic pair also
// drops a trailing "A" of the second. None without a comma.
struct Pari {
  std::string eka, toka;
  size_t pilkku = 0;  // characters before the comma
};
std::optional<Pari> jaaPari(std::string_view teksti, bool pudotaA);

// Frame step: starts a fix when one is due (location mode on).
void sijaintikysely(Testi& t);
// Frame step: converts a changed position and puts the own marker on the terrain below it.
void omaMerkkiPaikalleen(Testi& t);

}  // namespace location
