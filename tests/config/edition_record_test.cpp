// The edition record: what each tag selects and the values derived inside the blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/config/muuttujat.hpp"

namespace {

// The raw bit pattern, so that comparisons fail on a difference of a single rounding step and tell
// -0 from 0.
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Muuttujat is shared by the whole program, so reset comes first: without it, values of the
// edition run before would show through. The tag has to be selected before the block that depends
// on it is filled.
void runEdition(const std::string& tag, float yRoot = 0, float yCam = 0) {
  Muuttujat::reset();
  Muuttujat::selectEdition(tag);
  Muuttujat::fillEditionBlock(nullptr, yRoot, yCam);
}

// Expected values carry enough digits to name one float each. A change in the order of the float
// operations behind a scale can shift its last bit and fail here, even if the formula stays the
// same on paper.
TEST(EditionRecord, DerivedScalesAreBitExact) {
  struct Case {
    const char* tag;
    float pe, il, pysty;
  } cases[] = {
      {"Geopark", 19.505234f, 19.799917f, 3.0666666f},
      {"Vaaro", 3.8969073f, 3.945122f, 1.9358491f},
      {"Kupura", 2.8266666f, 2.8102393f, 1.5031315f},
      {"Selko", 1.0f, 1.0f, 0.46393457f},
  };
  for (const auto& c : cases) {
    runEdition(c.tag);
    EXPECT_EQ(bits(Muuttujat::metriUkoordPE), bits(c.pe)) << c.tag << " " << Muuttujat::metriUkoordPE;
    EXPECT_EQ(bits(Muuttujat::metriUkoordIL), bits(c.il)) << c.tag << " " << Muuttujat::metriUkoordIL;
    EXPECT_EQ(bits(Muuttujat::metriUkoordPysty), bits(c.pysty)) << c.tag;
  }
}

// The spans must match to the bit, while the centre is allowed the few rounding steps of
// EXPECT_FLOAT_EQ. The two position texts are a point of their own, not the centre: their
// longitude is 24.837265, the centre's 24.83742.
TEST(EditionRecord, SelkoGeometryComesFromItsCorners) {
  runEdition("Selko");
  EXPECT_EQ(bits(Muuttujat::ero_N), bits(0.031986237f));
  EXPECT_EQ(bits(Muuttujat::ero_E), bits(0.113796234f));
  EXPECT_FLOAT_EQ(Muuttujat::center_N, 67.7946f);
  EXPECT_FLOAT_EQ(Muuttujat::center_E, 24.83742f);
  EXPECT_EQ(Muuttujat::halkepsikoord, "67.794621,24.837265");
  EXPECT_EQ(Muuttujat::viimkepsikoord, "67.794621,24.837265");
}

// Vaaro and Selko share the model name and the zoom limit, so NE_avainluku (60 against 0) is what
// tells these two rows apart beyond the tag.
TEST(EditionRecord, EachTagSelectsItsEdition) {
  struct Case {
    const char* tag;
    const char* nytMalli;
    float neAvainluku, projektio, zoomraja;
  } cases[] = {
      {"Geopark", "Orvanto", 60, 1, 0},
      {"Vaaro", "Vaarorinne", 60, 0, 800},
      {"Kupura", "Kupuramalli", 0, 0, 500},
      {"Selko", "Vaarorinne", 0, 0, 800},
  };
  for (const auto& c : cases) {
    runEdition(c.tag);
    EXPECT_EQ(Muuttujat::asiakas, c.tag);
    EXPECT_EQ(Muuttujat::NytMalli, c.nytMalli) << c.tag;
    EXPECT_TRUE(Muuttujat::muuttujat_start) << c.tag;
    EXPECT_EQ(Muuttujat::NE_avainluku, c.neAvainluku) << c.tag;
    EXPECT_EQ(Muuttujat::projektiopoikkeus, c.projektio) << c.tag;
    EXPECT_EQ(Muuttujat::zoomraja, c.zoomraja) << c.tag;
    // From here on the values are the same for the four editions.
    EXPECT_EQ(Muuttujat::wantedkoord, "-0,0") << c.tag;
    EXPECT_EQ(Muuttujat::palvelinmuuttujatlukuaika, 10) << c.tag;
    EXPECT_EQ(Muuttujat::geoparkhotspotaika, 30) << c.tag;
    EXPECT_TRUE(Muuttujat::kielivalinta1 && Muuttujat::kielivalinta2) << c.tag;
  }
}

TEST(EditionRecord, GeoparkServerSlotsNameTheHotspotFileAndTheTimeEndpoint) {
  runEdition("Geopark");
  EXPECT_EQ(Muuttujat::url, "/ruvaska_geopark_18/huolto/geopark_hotspots.txt");
  for (const Teksti* slot : {&Muuttujat::urlaika, &Muuttujat::url1, &Muuttujat::url2, &Muuttujat::url3,
                             &Muuttujat::url4, &Muuttujat::url5})
    EXPECT_EQ(*slot, "/webcams/vaaro/Mobi_aika.php");
  EXPECT_EQ(Muuttujat::yksityisyys2, "Privacy");
}

// A slot an edition leaves out holds no value, which is not the same as an empty text. Running
// three editions in a row also shows that reset clears what the one before had set.
TEST(EditionRecord, UnsetSlotsStayWithoutText) {
  runEdition("Kupura");
  EXPECT_FALSE(Muuttujat::url3.has_value());
  EXPECT_FALSE(Muuttujat::url5.has_value());
  runEdition("Vaaro");
  EXPECT_FALSE(Muuttujat::url5.has_value());
  EXPECT_FALSE(Muuttujat::yksityisyys1.has_value());
  EXPECT_EQ(Muuttujat::hissietsi6, "123456abcdef");
  runEdition("Selko");
  EXPECT_EQ(Muuttujat::etsihissitunniste5, "###korvaa###");
  EXPECT_NE(Muuttujat::kielivalinta1->find("Kompassi: tarkastele rinnesuuntia laitteesi kompassin avulla."),
            std::string::npos);
  EXPECT_EQ(Muuttujat::kielivalinta1->front(), '\n');  // ski editions open with an empty line
}

// Tags match exactly: a lower-case initial or a trailing blank is enough to select nothing. The
// two periods are filled all the same, so they can't serve as a sign that an edition was chosen.
TEST(EditionRecord, UnknownTagSelectsNothingButSetsThePeriods) {
  for (const char* tag : {"geopark", "", "Vaaro ", "Muu"}) {
    runEdition(tag);
    EXPECT_FALSE(Muuttujat::asiakas.has_value()) << '"' << tag << '"';
    EXPECT_FALSE(Muuttujat::NytMalli.has_value());
    EXPECT_FALSE(Muuttujat::muuttujat_start);
    EXPECT_EQ(Muuttujat::palvelinmuuttujatlukuaika, 10);
    EXPECT_EQ(Muuttujat::geoparkhotspotaika, 30);
    EXPECT_EQ(Muuttujat::center_N, 0);
    EXPECT_FALSE(Muuttujat::url.has_value());
  }
}

// The expected 350 agrees with 180 + yCam - yRoot, here 180 + 200 - 30. Vaaro gets the same angles
// to show that they leave its heading alone.
TEST(EditionRecord, GeoparkHeadingFollowsTheScenePlacement) {
  runEdition("Geopark", 30, 200);
  EXPECT_EQ(Muuttujat::rinteenkompassilukema, 350);
  runEdition("Vaaro", 30, 200);  // ski editions keep their fixed heading
  EXPECT_EQ(Muuttujat::rinteenkompassilukema, -143.56f);
}

}  // namespace
