// The packaged interface images: each one the on-screen interface asks for by name is there, and
// large enough that the densest phone screen (640 dpi) never has to magnify it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resources.hpp"

namespace {

// Sizes are written n/k on screen; k is 233/dpi, so at 640 dpi one unit covers 640/233 pixels.
constexpr float kDensest = 640.f / 233.f;

struct Needed {
  std::string name;
  float w, h;  // the largest box it is drawn into, in n/k units
};

std::vector<Needed> neededImages() {
  std::vector<Needed> out;
  for (const char* mode : {"koti", "kierto", "raahaus", "mittaus", "monimittaus", "paikannus", "paikkomp"}) {
    out.push_back({std::string("tekstuuri_") + mode, 90, 90});
    out.push_back({std::string("tekstuuri_") + mode + "_or", 90, 90});
    out.push_back({std::string("tekstuuri_") + mode + "_ke", 70, 70});
  }
  for (const char* c : {"tekstuuri_hiusristikko", "tekstuuri_hiusristikko_or", "tekstuuri_hiusristikkoTormays",
                        "tekstuuri_asetukset", "tekstuuri_asetuksetYlanuoli"})
    out.push_back({c, 60, 60});
  // The geopark's help and language buttons, 56 x 42, are the largest of the editions'.
  out.push_back({"tekstuuri_ohje", 42, 42});
  out.push_back({"tekstuuri_kielivalinta_fi", 56, 34});
  out.push_back({"tekstuuri_kielivalinta_en", 56, 34});
  out.push_back({"tekstuuri_symbgrafOn", 30, 30});
  out.push_back({"tekstuuri_symbgrafOff", 30, 30});
  // The ski logo is at most a fifth of a phone's width, 1440 px across: the lower bound 170/k.
  for (const char* e : {"Vaaro", "Kupura", "Selko"}) out.push_back({std::string(e) + "/tekstuuri_logo", 170, 131});
  out.push_back({"Geopark/tekstuuri_logo", 100, 167.5f});
  out.push_back({"tekstuuri_rinnora3D", 85, 22});
  // The category bar of the geopark: 0.586 x 1.173 of its logo's height.
  for (const char* c : {"", "_luonto", "_kulttuuri", "_palvelut", "_info", "_luonto_korostus",
                        "_kulttuuri_korostus", "_palvelut_korostus", "_info_korostus"})
    out.push_back({std::string("tekstuuri_kategoria") + c, 98, 196});
  for (const char* m : {"tekstuuri_mallivalikko", "tekstuuri_virvajokimallipainike", "tekstuuri_ruvaskamallipainike",
                        "tekstuuri_selussaarimallipainike"}) {
    out.push_back({m, 350, 60});
    out.push_back({std::string(m) + "_pysty", 140, 168});
  }
  for (const char* g : {"tekstuuri_geopark", "tekstuuri_virvaj_orv", "tekstuuri_ruvaska_orv", "tekstuuri_selus_orv"})
    out.push_back({g, 210, 116.5f});
  // Help pictures span the help frame, at most 700/k wide.
  out.push_back({"mt_rinnesymbolitausta", 700, 360.7f});
  out.push_back({"mt_rinnesymbolitaustaEn", 700, 360.7f});
  out.push_back({"mt_tekijatiedot", 700, 525});
  // Backgrounds are smooth fills that any size stretches.
  for (const char* b : {"mt_boxtausta", "mt_buttontausta", "mt_kielitausta", "mt_tausta", "mt_tyhja", "mt_blur",
                        "boxtausta", "tienimitausta"})
    out.push_back({b, 0, 0});
  // The markers' animation frames.
  for (const char* f : {"vihrea_pien", "vihrea_c", "ravauki", "ravauki1", "t0", "vihrea_bl", "vihrea_bl1",
                        "vihrea_viiva", "ravsuljettu"})
    out.push_back({f, 0, 0});
  return out;
}

TEST(GuiImages, EveryNamedImageIsPackagedAndSharpOnTheDensestScreen) {
  engine::Resources res;
  for (const Needed& n : neededImages()) {
    SCOPED_TRACE(n.name);
    auto img = res.sharedImage(n.name);
    ASSERT_NE(img, nullptr);
    // Both sides cover the box: some boxes stretch their picture rather than fit it.
    EXPECT_GE(img->width * 1.05f, n.w * kDensest);
    EXPECT_GE(img->height * 1.05f, n.h * kDensest);
  }
}

TEST(GuiImages, BlankBackgroundIsFullyTransparent) {
  engine::Resources res;
  auto img = res.sharedImage("mt_tyhja");
  ASSERT_NE(img, nullptr);
  for (size_t i = 3; i < img->rgba.size(); i += 4) EXPECT_EQ(img->rgba[i], 0);
}

}  // namespace
