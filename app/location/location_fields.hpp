// location/location_fields: the main controller's fields for the own location.
//
// The fix: its schedule, its two tasks' shared counters, the last reading and the accepted
// fix handed to the marker. The marker placement: the pair being converted and what was
// last placed. Instance fields with their construction defaults.
#pragma once

#include <string>

struct TestiSijaintiKentat {
  // Location fix.
  float paikannusSeurAika = 0;  // real time after which the next fix may start, seconds
  bool GPShaussa = false;       // a fix is in progress
  bool gpshakualoitettu = false;
  int maxWait = 0;   // polls left while the service initialises
  int maxWait1 = 0;  // one-second polls left for a changed reading
  std::string apuzGPS;
  std::string GPSsijainti2parametria;  // "lat,lon" of the last reading
  float GPSaikaleima = 0;              // seconds since 1970 UTC
  float GPShortarkkuus = 0, GPSvertarkkuus = 0;  // metres
  float halkepsiaikaleima = 0, halkepsihortarkkuus = 0, halkepsivertarkkuus = 0;

  // Marker placement.
  std::string apueka, aputoka;
  int foundS1 = 0;
  float N = 0, E = 0;  // degrees
  float n = 0, e = 0;  // model plane
  std::string viimkepsiPohj, viimkepsiIta;
  float viimkepsiaikaleima = 0, viimkepsihortarkkuus = 0, viimkepsivertarkkuus = 0;
  bool raycastosuma = false;
};
