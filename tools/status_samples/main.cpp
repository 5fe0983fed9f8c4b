// maasto-status-samples: writes the sample maker's server folder and the packaged hotspot copy.
//
//   maasto-status-samples SERVER_DIR RESOURCES_DIR CONTENT_DIR
//
// Every position is chosen as a point on the edition's terrain and written through the
// inverse of the edition's own conversion, so markers land on the model. A ski resort's lifts
// and slopes stand on the lifts and pistes of its plan (tools/terrain/resort, from the
// heightmaps in CONTENT_DIR/terrain), which the ground painter paints. The geopark's sites
// stand on the ground their kind belongs on and are named after the places of the packaged
// tables in RESOURCES_DIR (status_samples/geopark_sites). Opening hours are
// staggered over the day so that icons change with the server's clock. Deterministic.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "tools/status_samples/geo_inverse.hpp"
#include "tools/status_samples/geopark_sites.hpp"
#include "tools/terrain/areas.hpp"
#include "tools/terrain/geopark.hpp"
#include "tools/terrain/resort.hpp"

namespace fs = std::filesystem;

namespace {

struct Edition {
  GeoRecord r;
  float kn = 0, ke = 0;
  float ero_n = 0, ero_e = 0;
  std::mt19937 rng;
  float worst = 0;  // largest miss of a written position, model units

  terrain::Resort resort;  // ski editions only

  explicit Edition(const char* key) : rng(std::hash<std::string>{}(key) & 0xffff) {
    Muuttujat::reset();
    Muuttujat::selectEdition(key);
    Muuttujat::fillEditionBlock(nullptr, 0, 0);
    r = Muuttujat::geoRecord();
    kn = Muuttujat::ero_n / Muuttujat::ero_N;
    ke = Muuttujat::ero_e / Muuttujat::ero_E;
    ero_n = Muuttujat::ero_n;
    ero_e = Muuttujat::ero_e;
  }
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  std::string at(float x, float z) {
    LatLon g = modelToGeo(r, kn, ke, x, z);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f,%.6f", g.N, g.E);
    GeoPosition back = readGeoPosition(buf, r.NE_avainluku);
    GeoModelPoint p = geoToModel(r, back.N, back.E, kn, ke);
    worst = std::max(worst, std::max(std::fabs(p.x - x), std::fabs(p.z - z)));
    return buf;
  }
  std::string at(terrain::P2 p) { return at(static_cast<float>(p.x), static_cast<float>(p.z)); }
  // A point well inside the terrain, in map-root local coordinates.
  std::pair<float, float> point(float margin = 0.7f) {
    return {r.center_e + uniform(-margin, margin) * ero_e, r.center_n + uniform(-margin, margin) * ero_n};
  }
};

std::string hhmm(int minutes) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d:%02d", (minutes / 60) % 24, minutes % 60);
  return buf;
}
std::string hhmm2(int minutes) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
  return buf;
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Mostly open, one stopped and one closed per script: opening hours move through the day.
std::string liftStatus(int i) {
  if (i % 7 == 3) return "Seis (tuuli)";
  if (i % 7 == 5) return "Suljettu";
  if (i % 11 == 8) return "Avataan klo 12";
  return "Avoinna";
}

const char* kLiftNames[] = {"Huippuhissi", "Lastenhissi", "Rinnehissi", "Tuolihissi", "Kabiinihissi",
                            "Ankkurihissi", "Eteläinen", "Pohjoinen", "Länsihissi", "Itähissi"};

// Vaaro's lifts give one position, a third of the way up lift first + i - 1 of the plan; its
// restaurants stand by those lifts' top stations and at the village.
std::string vaaroScript(Edition& ed, const char* prefix, const char* kind, int first, int count, int start) {
  std::string s = "Päivitetty palvelimella\n";
  const auto& lifts = ed.resort.lifts;
  for (int i = 1; i <= count; ++i) {
    int open = 8 * 60 + 30 + ((i + start) % 6) * 30, close = open + 6 * 60 + (i % 3) * 60;
    bool rav = std::string(kind) == "rav";
    const terrain::Lift& lift = lifts[static_cast<size_t>(first + i - 1) % lifts.size()];
    terrain::P2 at = rav ? (i % 3 == 0 ? ed.resort.village : lift.top)
                         : terrain::alongPath({lift.bottom, lift.top}, 0.33);
    if (rav) at = terrain::alongPath({at, ed.resort.summit}, 0.15);  // beside the station, not on it
    std::string name = rav ? std::string("Ravintola ") + kLiftNames[(i + start) % 10] : kLiftNames[(i + start) % 10];
    s += std::string("*") + prefix + std::to_string(i) + "_" + kind + " " + name + " " + std::to_string(i) + "|" +
         (rav ? "Kahvila / Café" : "Hiihtohissi / Ski lift") + "|" + (i % 2 ? "Perhemäki / Family slope" : "") +
         "|" + hhmm(open) + "|" + hhmm2(close) + "|" + ed.at(at) + "|" + liftStatus(i + start);
  }
  return s;
}

// Kupura and Selko lifts carry their bottom and top stations; lifts [first, first + count) of
// the plan.
std::string liftScript(Edition& ed, const char* prefix, int first, int count, bool extra) {
  std::string s;
  for (int i = 1; i <= count; ++i) {
    const terrain::Lift& lift = ed.resort.lifts.at(static_cast<size_t>(first + i - 1));
    int open = 8 * 60 + 30 + (i % 6) * 30, close = open + 6 * 60 + (i % 3) * 60;
    s += std::string("*") + prefix + std::to_string(i) + "_hissi " + kLiftNames[i % 10] + " " + std::to_string(i) +
         "|Hiihtohissi / Ski lift||" + hhmm(open) + "|" + hhmm2(close) + "|" +
         ed.at(terrain::alongPath({lift.bottom, lift.top}, 0.33)) + "|" + liftStatus(i) + "|" + ed.at(lift.bottom) +
         "|" + ed.at(lift.top) + "|" + (extra ? "Lippu kassalta/Tickets at the desk/" : "x") + "\n";
  }
  return s;
}

// One slope on each piste of the plan, named for its difficulty.
std::string slopeScript(Edition& ed, bool extra) {
  std::string s;
  int i = 0;
  for (const terrain::Piste& p : ed.resort.pistes) {
    terrain::P2 at = terrain::slopeMarker(ed.resort, static_cast<size_t>(i++));
    s += "*ko_" + std::to_string(i) + "_rinne " + terrain::difficultyWord(p.difficulty) + " " + std::to_string(i) +
         "||" + (i % 2 ? "Valaistu / Lit" : "") + "|9:00|" + (i % 4 == 0 ? "19:00" : "16:00") + "|" + ed.at(at) +
         "|" + (i % 5 == 4 ? "Suljettu" : i % 5 == 2 ? "Avataan" : "Avoinna") + "|" +
         (extra ? "Ajettu aamulla/Groomed this morning/" : "") + "\n";
  }
  return s;
}

std::string meterScript(Edition& ed) {
  static const char* dirs[] = {"N", "NE", "ESE", "S", "SSW", "W", "NNW"};
  std::string s;
  for (int i = 1; i <= 7; ++i) {
    auto [x, z] = ed.point();
    std::string wind = i == 7 ? "- / -" : std::to_string(2 + i) + " / " + dirs[i - 1];
    s += "*se_" + std::to_string(i) + "_mittari " + std::to_string(-12 + i) + " C / t" + std::to_string(100 + i * 10) +
         " / " + wind + "|||0:00|23:59|" + ed.at(x, z) + "|Mittari " + std::to_string(i);
  }
  return s;
}

std::string cameraScript(Edition& ed) {
  std::string s;
  for (int i = 1; i <= 4; ++i) {
    auto [x, z] = ed.point();
    std::string n = std::to_string(i);
    s += "*selko_" + n + "_cam Kamera " + n + " / Webcam " + n + "|||0:00||" + ed.at(x, z) + "|" +
         (i == 4 ? "Suljettu" : "Avoinna") + "|---|-|/webcams/selko/kamera" + n + "_pieni.png|/webcams/selko/kamera" +
         n + ".html|" + n + "|\n";
  }
  return s;
}

const char* kCategories[] = {"Luonto", "Geologia", "Kulttuuri", "Palvelut", "Infopisteet"};
// Three thumbnails per category, "pienoiskuvat/<name>" in the resources (tools/gui_images).
const char* kPictures[] = {"luonto", "geologia", "kulttuuri", "palvelut", "infopiste"};

// Fifteen sites in each detailed sub-area, the rest over the whole park, each on the ground
// its kind belongs on (status_samples/geopark_sites).
std::string hotspotFile(Edition& ed, const fs::path& content, const fs::path& resources) {
  terrain::Ground g = terrain::readGeoparkGround(content);
  terrain::Place place = terrain::geoparkPlace(g);
  std::vector<terrain::TablePlace> places = terrain::readTablePlaces(resources);
  std::vector<std::vector<terrain::P2>> roads = terrain::readTableRoads(resources);
  std::vector<status_samples::SiteRegion> regions;
  for (auto [x, z, w, d] : {std::array<double, 4>{-1200, 800, 900, 700}, {700, -600, 800, 800}, {1500, 1250, 700, 600}})
    regions.push_back({x - 0.4 * w, z - 0.4 * d, x + 0.4 * w, z + 0.4 * d, 15});
  constexpr double kEdge = 40;  // model units kept from the model's edge
  regions.push_back({std::max(ed.r.center_e - 0.8 * ed.ero_e, g.x0 + kEdge), std::max(ed.r.center_n - 0.8 * ed.ero_n, g.z0 + kEdge),
                     std::min(ed.r.center_e + 0.8 * ed.ero_e, g.x1 - kEdge), std::min(ed.r.center_n + 0.8 * ed.ero_n, g.z1 - kEdge),
                     240 - 45});
  auto sites = status_samples::planGeoparkSites({g, place, places, roads}, regions, ed.rng);
  std::string s = "geopark hotspots\n";
  int pictures[5] = {};
  for (size_t k = 0; k < sites.size(); ++k) {
    const status_samples::GeoparkSite& site = sites[k];
    std::string n = std::to_string(k + 1);
    int c = static_cast<int>(std::find_if(std::begin(kCategories), std::end(kCategories),
                                          [&](const char* w) { return std::string(w) == site.category; }) -
                             std::begin(kCategories));
    s += "*geopark_" + n + "_hissi " + site.fi + " / " + site.en + "|" + site.aboutFi + " / " + site.aboutEn + "||" +
         "10:00||" + ed.at(static_cast<float>(site.at.x), static_cast<float>(site.at.z)) + "|ok|---|" + site.category +
         "|https://geopark.example/paikka?id=" + n + "|" + kPictures[c] + std::to_string(pictures[c]++ % 3 + 1) +
         ".jpg|" + n + "|\n";
  }
  return s;
}

std::string serverVariables(bool yeti) {
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "Geoparkin palvelinmuuttujat%s\n"
                "*center_n = %g;\n*center_e = %g;\n*ero_N = %.6f;\n*ero_E = %.6f;\n*ero_n = %g;\n*ero_e = %g;\n"
                "*N_muutosapuluku1 = %g;\n*E_muutosapuluku1 = %g;\n*N_muutosapuluku2 = %g;\n*E_muutosapuluku2 = %g;\n"
                "*palvelinmuuttujatlukuaika = 10;\n*geoparkhotspotaika = 30;\n"
                "*yetipyorityskerroin = %s;\n*pinchzoomausnopeus = %s;\n*yetisormietaisyys = %s;\n",
                yeti ? " (yeti)" : "", Muuttujat::center_n, Muuttujat::center_e, Muuttujat::ero_N, Muuttujat::ero_E,
                Muuttujat::ero_n, Muuttujat::ero_e, Muuttujat::N_muutosapuluku1, Muuttujat::E_muutosapuluku1,
                Muuttujat::N_muutosapuluku2, Muuttujat::E_muutosapuluku2, yeti ? "1,5" : "1", yeti ? "0,8" : "1",
                yeti ? "60" : "40");
  return buf;
}

// The pictures themselves are drawn by tools/gui_images with the rest of the images.
void webcamPages(const fs::path& dir) {
  for (int i = 1; i <= 4; ++i) {
    std::string n = std::to_string(i);
    write(dir / ("kamera" + n + ".html"),
          "<html><body><h1>Kamera " + n + "</h1><img src=\"kamera" + n + ".png\"></body></html>\n");
  }
}

void report(const char* key, const Edition& ed) {
  std::cout << key << ": positions within " << ed.worst << " model units of their terrain points\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: maasto-status-samples SERVER_DIR RESOURCES_DIR CONTENT_DIR\n";
    return 2;
  }
  fs::path out = argv[1], res = argv[2], content = argv[3];
  auto plan = [&](Edition& ed, const char* key) {
    const terrain::Area& a = *terrain::skiArea(key);
    ed.resort = terrain::planResort(terrain::readGround(content, a), terrain::towardViewer(a), a.lifts, a.pistes);
  };
  {
    Edition ed("Vaaro");
    plan(ed, "Vaaro");
    write(out / "vaaro/huolto/OV_Mobi_scripti.txt", vaaroScript(ed, "ov_", "hissi", 0, 8, 0));
    write(out / "vaaro/huolto/VA_Mobi_scripti.txt", vaaroScript(ed, "va_", "hissi", 8, 6, 3));
    write(out / "vaaro/huolto/OV_Mobi_rav_scripti.txt", vaaroScript(ed, "ov_", "rav", 0, 3, 1));
    write(out / "vaaro/huolto/VA_Mobi_rav_scripti.txt", vaaroScript(ed, "va_", "rav", 7, 3, 4));
    report("Vaaro", ed);
  }
  {
    Edition ed("Kupura");
    plan(ed, "Kupura");
    write(out / "kupura/huolto/ko_Mobi_scripti.txt",
          liftScript(ed, "ko_", 0, 6, true) + liftScript(ed, "kob_", 6, 3, true));
    write(out / "kupura/huolto/ko_Mobi_scripti_r.txt", slopeScript(ed, true));
    report("Kupura", ed);
  }
  {
    Edition ed("Selko");
    plan(ed, "Selko");
    write(out / "selko/huolto/ko_Mobi_scripti.txt", liftScript(ed, "ko_", 0, 7, false));
    write(out / "selko/huolto/ko_Mobi_scripti_r.txt", slopeScript(ed, false));
    write(out / "selko/huolto/ko_Mobi_scripti_temp.txt", meterScript(ed));
    write(out / "selko/huolto/ko_Mobi_scripti_cam.txt", cameraScript(ed));
    webcamPages(out / "webcams/selko");
    report("Selko", ed);
  }
  {
    Edition ed("Geopark");
    std::string hotspots = hotspotFile(ed, content, res);
    write(out / "ruvaska_geopark_18/huolto/geopark_hotspots.txt", hotspots);
    write(res / "geopark_hotspots.txt", hotspots);
    report("Geopark", ed);
    write(out / "ruvaska_geopark/huolto/orv_muuttujat.txt", serverVariables(false));
    write(out / "ruvaska_geopark/huolto/orv_muuttujatyeti.txt", serverVariables(true));
  }
  std::cout << "wrote " << out << " and " << res / "geopark_hotspots.txt" << "\n";
  return 0;
}
