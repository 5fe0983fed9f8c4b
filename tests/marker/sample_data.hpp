// The sample server's data as scenario lines: each edition's status texts and the server
// clock at a chosen time, served by the scenario's own loopback server.
#pragma once

#include <string>

namespace marker_test {

// With kamerakuvat, "Selko"'s webcams answer with their pictures (else 404).
inline std::string palvelin(const std::string& painos, const std::string& kello = "12:00", bool kamerakuvat = false) {
  const std::string juuri = MAASTO_CONTENT_DIR "/server";
  std::string s = "serve-text /webcams/vaaro/Mobi_aika.php aika=23.12.2026|" + kello + "\n";
  auto serve = [&](const std::string& polku) { s += "serve " + polku + " " + juuri + polku + "\n"; };
  if (painos == "Vaaro") {
    for (const char* p : {"/vaaro/huolto/OV_Mobi_scripti.txt", "/vaaro/huolto/VA_Mobi_scripti.txt",
                          "/vaaro/huolto/OV_Mobi_rav_scripti.txt", "/vaaro/huolto/VA_Mobi_rav_scripti.txt"})
      serve(p);
  } else if (painos == "Kupura") {
    for (const char* p : {"/kupura/huolto/ko_Mobi_scripti.txt", "/kupura/huolto/ko_Mobi_scripti_r.txt"}) serve(p);
  } else if (painos == "Selko") {
    for (const char* p : {"/selko/huolto/ko_Mobi_scripti.txt", "/selko/huolto/ko_Mobi_scripti_r.txt",
                          "/selko/huolto/ko_Mobi_scripti_temp.txt", "/selko/huolto/ko_Mobi_scripti_cam.txt"})
      serve(p);
    for (int i = 1; kamerakuvat && i <= 4; ++i) serve("/webcams/selko/kamera" + std::to_string(i) + "_pieni.png");
  } else if (painos == "Geopark") {
    for (const char* p : {"/ruvaska_geopark_18/huolto/geopark_hotspots.txt", "/ruvaska_geopark/huolto/orv_muuttujat.txt"})
      serve(p);
  }
  return "edition " + painos + "\n" + s;
}

}  // namespace marker_test
