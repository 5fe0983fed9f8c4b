/*
 * Fills the class-level record with the values of one edition. start passes the map root's tag to
 * selectEdition, which sets asiakas; fillEditionBlock then runs the block of that name and raises
 * muuttujat_start. The blocks write constants, derive some scales through edition_derived.hpp and
 * fetch their texts with setTexts, while geoRecord packs the coordinate fields for geoToModel. A
 * block sets only some of the fields and clears none of the others, so changing edition needs
 * reset first; otherwise the geopark's projektiopoikkeus of 1 would linger.
 */
#include "app/config/muuttujat.hpp"

#include "app/config/edition_derived.hpp"
#include "app/config/edition_texts.hpp"
#include "engine/scene/object.hpp"

namespace {

// Server-time endpoint, shared by every edition.
const char* const kAikaPolku = "/webcams/vaaro/Mobi_aika.php";

// Copies the optionals as they are, so a text the edition lacks overwrites the field with nullopt:
// Vaaro ends with both privacy fields unset even if they held text before.
void setTexts(const std::string& key) {
  EditionTexts t = editionTexts(key);
  Muuttujat::kielivalinta1 = t.kielivalinta1;
  Muuttujat::kielivalinta2 = t.kielivalinta2;
  Muuttujat::yksityisyys1 = t.yksityisyys1;
  Muuttujat::yksityisyys2 = t.yksityisyys2;
  Muuttujat::logoURL = t.logoURL;
}

// "-0,0" is a readable pair: readGeoPosition splits it at the comma and gets zero twice. The
// edition's default must be written with decimal points, because a decimal comma would be taken
// for the separator.
void setPositions(const char* defaultPosition) {
  Muuttujat::wantedkoord = "-0,0";
  Muuttujat::viimwantedkoord = "-0,0";
  Muuttujat::halkepsikoord = defaultPosition;
  Muuttujat::viimkepsikoord = defaultPosition;
}

using M = Muuttujat;

void geoparkBlock(float yRoot, float yCam) {
  M::center_N = 64.60014f;
  M::center_E = 26.5f;
  M::center_n = 4;
  M::center_e = -3;
  // ero_N and ero_E are in degrees, ero_n and ero_e in model units. Callers divide one by the
  // other for their scale: 2102 / 0.376956 is about 5576 units per degree of latitude.
  M::ero_N = 0.376956f;
  M::ero_E = 1.002656f;
  M::ero_n = 2102;
  M::ero_e = 2399;
  // ero_n must be assigned before this line: 82000 / (2 * 2102) gives about 19.5 metres per unit.
  // mapDistanceMetres applies this scale to z and metriUkoordIL to x.
  M::metriUkoordPE = metriaPerMalliyksikko(82000.0f, M::ero_n);
  M::metriUkoordIL = metriaPerMalliyksikko(95000.0f, M::ero_e);
  M::metriUkoordPysty = 3.0666666f;
  // Works out as 180 - yRoot + yCam with no wrap into 0 to 360: angles 0 and 200 give 380.
  M::rinteenkompassilukema = geoparkKompassilukema(yRoot, yCam);
  M::rinteenkallistuslukema = 40;
  M::lisakoko = 1;
  M::keskipistekerroin = 0.006f;

  M::NE_avainluku = 60;
  M::N_muutosapuluku1 = 0.0034042f;
  M::E_muutosapuluku1 = 0.00242397f;
  M::N_muutosapuluku2 = 0.75f;
  M::E_muutosapuluku2 = 0.1f;
  // Selects the branch of geoToModel that uses the third coefficients. It divides by E_poikkeama,
  // which must therefore not be 0 while this is 1.
  M::projektiopoikkeus = 1;
  M::E_raja = 27;
  M::E_poikkeama = 1.50276f;
  M::N_muutosapuluku3 = 4.5f;
  M::E_muutosapuluku3 = -3.9f;

  setPositions("64.600193,26.49878");

  M::urlaika = kAikaPolku;
  M::url = "/ruvaska_geopark_18/huolto/geopark_hotspots.txt";
  M::url1 = M::url2 = M::url3 = M::url4 = M::url5 = kAikaPolku;

  M::hissietsi1 = "*geopark_1_hissi ";
  M::hissietsi2 = "*va_1_hissi ";
  M::hissietsi3 = "*ko_1_rinne ";
  M::hissietsi4 = "*ov_1_rav ";
  M::hissietsi5 = "*va_1_rav ";
  M::hissietsi6 = "*va_1_rav ";
  M::etsihissitunniste1 = "*geopark_";
  M::etsihissitunniste2 = "*va_";
  M::etsihissitunniste3 = "*ko_";
  M::etsihissitunniste4 = "*ov_";
  M::etsihissitunniste5 = "*va_";
  M::etsihissitunniste6 = "*va_";
  setTexts("Geopark");
}

void vaaroBlock() {
  M::center_N = 67.5673f;
  M::center_E = 24.2275f;
  M::center_n = 3;
  M::center_e = 15;
  M::ero_N = 0.0339f;
  M::ero_E = 0.0759f;
  M::ero_n = 970;
  M::ero_e = 820;
  M::metriUkoordPE = metriaPerMalliyksikko(7560.0f, M::ero_n);
  M::metriUkoordIL = metriaPerMalliyksikko(6470.0f, M::ero_e);
  M::metriUkoordPysty = 1.9358491f;
  M::rinteenkompassilukema = -143.56f;
  M::rinteenkallistuslukema = 45;
  M::zoomraja = 800;
  M::lisakoko = 1;
  // The published figure for this fell is 0.26, which puts the pivot's screen point 1.3
  // screen heights below the centre, off the screen, so the pivot could never re-centre; its
  // neighbours' figures show the intended 0.026.
  M::keskipistekerroin = 0.026f;

  // Latitudes here lie near 67.6 and longitudes near 24.2, so 60 separates them: "24.2276,67.5673"
  // is exchanged, the opposite order is left alone.
  M::NE_avainluku = 60;
  M::N_muutosapuluku1 = -0.0004f;
  M::E_muutosapuluku1 = 0.00125f;
  M::N_muutosapuluku2 = 0.65f;
  M::E_muutosapuluku2 = 0.65f;

  setPositions("67.5673,24.2276");

  M::urlaika = kAikaPolku;
  M::url = "/vaaro/huolto/OV_Mobi_scripti.txt";
  M::url1 = "/vaaro/huolto/VA_Mobi_scripti.txt";
  M::url2 = kAikaPolku;
  M::url3 = "/vaaro/huolto/OV_Mobi_rav_scripti.txt";
  M::url4 = "/vaaro/huolto/VA_Mobi_rav_scripti.txt";

  M::hissietsi1 = "*ov_1_hissi ";
  M::hissietsi2 = "*va_1_hissi ";
  M::hissietsi3 = "*ko_1_rinne ";
  M::hissietsi4 = "*ov_1_rav ";
  M::hissietsi5 = "*va_1_rav ";
  M::hissietsi6 = "123456abcdef";
  M::etsihissitunniste1 = "*ov_";
  M::etsihissitunniste2 = "*va_";
  M::etsihissitunniste3 = "*ko_";
  M::etsihissitunniste4 = "*ov_";
  M::etsihissitunniste5 = "*va_";
  M::etsihissitunniste6 = "123456abcdef";
  setTexts("Vaaro");
}

void kupuraBlock() {
  M::center_N = 63.2788f;
  M::center_E = 28.0574f;
  M::center_n = -3;
  M::center_e = 0;
  M::ero_N = 0.0477f;
  M::ero_E = 0.1007f;
  M::ero_n = 1875;
  M::ero_e = 1797;
  M::metriUkoordPE = metriaPerMalliyksikko(10600.0f, M::ero_n);
  M::metriUkoordIL = metriaPerMalliyksikko(10100.0f, M::ero_e);
  M::metriUkoordPysty = 1.5031315f;
  M::rinteenkompassilukema = -117;
  M::rinteenkallistuslukema = 45;
  M::zoomraja = 500;
  M::lisakoko = 0.9f;
  M::keskipistekerroin = 0.026f;

  // NE_avainluku stays 0: Kupura's pairs are never swapped.
  M::N_muutosapuluku1 = -0.001423f;
  M::E_muutosapuluku1 = 0.00295f;
  M::N_muutosapuluku2 = 0.25f;
  M::E_muutosapuluku2 = 0.25f;

  setPositions("63.28663,28.019322");

  M::urlaika = kAikaPolku;
  M::url = "/kupura/huolto/ko_Mobi_scripti.txt";
  M::url1 = kAikaPolku;
  M::url2 = "/kupura/huolto/ko_Mobi_scripti_r.txt";

  M::hissietsi1 = "*ko_1_hissi ";
  M::hissietsi2 = "*kob_1_hissi ";
  M::hissietsi3 = "*ko_1_rinne ";
  M::hissietsi4 = M::hissietsi5 = M::hissietsi6 = "###korvaajostarve###";
  M::etsihissitunniste1 = "*ko_";
  M::etsihissitunniste2 = "*kob_";
  M::etsihissitunniste3 = "*ko_";
  M::etsihissitunniste4 = M::etsihissitunniste5 = M::etsihissitunniste6 = "###korvaajostarve###";
  setTexts("Kupura");
}

void selkoBlock() {
  M::vasala_N = 67.76257f;
  M::vasala_E = 24.723627f;
  M::vasyla_N = 67.826546f;
  M::oikala_E = 24.95122f;
  M::kesala_N = 67.76261f;
  M::kesvas_E = 24.723623f;
  M::huipun_korkeus = 530.7f;
  M::alin_korkeus = 180.93f;
  // The corners and heights must be set first, since everything in g comes from them. center_N
  // becomes 67.76261 + 0.063976 / 2, about 67.7946, close to the default position below.
  SelkoGeometry g = selkoGeometry(M::vasala_N, M::vasala_E, M::vasyla_N, M::oikala_E, M::kesala_N,
                                  M::kesvas_E, M::huipun_korkeus, M::alin_korkeus);
  M::center_N = g.center_N;
  M::center_E = g.center_E;
  M::center_n = 0;
  M::center_e = -2;
  M::ero_N = g.ero_N;
  M::ero_E = g.ero_E;
  M::ero_n = 3559.5f;
  M::ero_e = 4805.5f;
  // One model unit is one metre horizontally, but height has its own scale: (530.7 - 180.93) /
  // 753.921 is about 0.464 metres per unit.
  M::metriUkoordPE = 1;
  M::metriUkoordIL = 1;
  M::metriUkoordPysty = g.metriUkoordPysty;
  M::rinteenkompassilukema = 134;
  M::rinteenkallistuslukema = 45;
  M::zoomraja = 800;
  M::lisakoko = 1.2f;
  M::keskipistekerroin = 0.023f;

  // With 0, a pair of positive numbers is never exchanged. The skew coefficients are not set in
  // this block; at their initial 0 the skew terms vanish and geoToModel only scales and shifts.
  M::NE_avainluku = 0;

  setPositions("67.794621,24.837265");

  M::urlaika = kAikaPolku;
  M::url = "/selko/huolto/ko_Mobi_scripti.txt";
  M::url1 = kAikaPolku;
  M::url2 = "/selko/huolto/ko_Mobi_scripti_r.txt";
  M::url3 = "/selko/huolto/ko_Mobi_scripti_temp.txt";
  M::url4 = kAikaPolku;
  M::url5 = "/selko/huolto/ko_Mobi_scripti_cam.txt";

  M::hissietsi1 = "*ko_1_hissi ";
  M::hissietsi2 = "*kob_1_hissi ";
  M::hissietsi3 = "*ko_1_rinne ";
  M::hissietsi4 = "*se_1_mittari ";
  M::hissietsi5 = "###korvaajostarve###";
  M::hissietsi6 = "*selko_1_cam ";
  M::etsihissitunniste1 = "*ko_";
  M::etsihissitunniste2 = "*kob_";
  M::etsihissitunniste3 = "*ko_";
  M::etsihissitunniste4 = "*se_";
  M::etsihissitunniste5 = "###korvaa###";
  M::etsihissitunniste6 = "*selko_";
  setTexts("Selko");
}

}  // namespace

void Muuttujat::reset() {
  asiakas.reset();
  NytMalli.reset();
  muuttujat_start = false;
  rinnoramuuttuja = nullptr;
  center_N = center_E = center_n = center_e = 0;
  ero_N = ero_E = ero_n = ero_e = 0;
  metriUkoordPE = metriUkoordIL = metriUkoordPysty = 0;
  vasala_N = vasala_E = vasyla_N = oikala_E = kesala_N = kesvas_E = 0;
  huipun_korkeus = alin_korkeus = 0;
  NE_avainluku = 0;
  N_muutosapuluku1 = E_muutosapuluku1 = N_muutosapuluku2 = E_muutosapuluku2 = 0;
  N_muutosapuluku3 = E_muutosapuluku3 = 0;
  projektiopoikkeus = E_raja = E_poikkeama = 0;
  rinteenkompassilukema = rinteenkallistuslukema = 0;
  zoomraja = lisakoko = keskipistekerroin = 0;
  // The list is kept by hand: a text field added to the class but not here would keep the previous
  // edition's value.
  for (Teksti* t : {&wantedkoord, &viimwantedkoord, &halkepsikoord, &viimkepsikoord, &kielivalinta1,
                    &kielivalinta2, &yksityisyys1, &yksityisyys2, &logoURL, &urlaika, &url, &url1, &url2,
                    &url3, &url4, &url5, &hissietsi1, &hissietsi2, &hissietsi3, &hissietsi4, &hissietsi5,
                    &hissietsi6, &etsihissitunniste1, &etsihissitunniste2, &etsihissitunniste3,
                    &etsihissitunniste4, &etsihissitunniste5, &etsihissitunniste6})
    t->reset();
  palvelinmuuttujatlukuaika = 0;
  geoparkhotspotaika = 0;
}

// The tests are exact, so at most one holds. A tag that matches none leaves asiakas and NytMalli
// as they were, and start stops there if asiakas is still unset.
void Muuttujat::selectEdition(const std::string& tag) {
  // Every comparison is made, whatever the earlier ones found.
  if (tag == "Geopark") {
    asiakas = "Geopark";
    NytMalli = "Orvanto";
  }
  if (tag == "Kupura") {
    asiakas = "Kupura";
    NytMalli = "Kupuramalli";
  }
  if (tag == "Selko") {
    asiakas = "Selko";
    NytMalli = "Vaarorinne";
  }
  if (tag == "Vaaro") {
    asiakas = "Vaaro";
    NytMalli = "Vaarorinne";
  }
  palvelinmuuttujatlukuaika = 10;
  geoparkhotspotaika = 30;
}

// An empty optional never equals a name, so an unset asiakas also ends in false, with
// rinnoramuuttuja and muuttujat_start unchanged.
bool Muuttujat::fillEditionBlock(engine::Object* root, float yRoot, float yCam) {
  if (asiakas == "Geopark")
    geoparkBlock(yRoot, yCam);
  else if (asiakas == "Vaaro")
    vaaroBlock();
  else if (asiakas == "Kupura")
    kupuraBlock();
  else if (asiakas == "Selko")
    selkoBlock();
  else
    return false;
  rinnoramuuttuja = root;
  // Set last, so whoever sees it true finds the block's values and rinnoramuuttuja in place.
  muuttujat_start = true;
  return true;
}

// Returns a copy, so later changes to the fields do not reach it. Before a block has run, ero_n
// and ero_e are 0 and geoToModel would compute 0 / 0; check muuttujat_start first.
GeoRecord Muuttujat::geoRecord() {
  GeoRecord r;
  r.center_N = center_N;
  r.center_E = center_E;
  r.center_n = center_n;
  r.center_e = center_e;
  r.ero_n = ero_n;
  r.ero_e = ero_e;
  r.NE_avainluku = NE_avainluku;
  r.N_muutosapuluku1 = N_muutosapuluku1;
  r.E_muutosapuluku1 = E_muutosapuluku1;
  r.N_muutosapuluku2 = N_muutosapuluku2;
  r.E_muutosapuluku2 = E_muutosapuluku2;
  r.N_muutosapuluku3 = N_muutosapuluku3;
  r.E_muutosapuluku3 = E_muutosapuluku3;
  r.projektiopoikkeus = projektiopoikkeus;
  r.E_raja = E_raja;
  r.E_poikkeama = E_poikkeama;
  return r;
}
