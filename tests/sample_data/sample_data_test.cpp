// The packaged geopark tables agree with the ground texture painted for them: a road of the
// tables runs on painted road and lies over a lake only for a bridge's length; a house or a
// village stands on land, a lake's name on its lake, a bog's on its bog and a river's on its
// river, all by the painter's own rules. The hotspots stand on land clear of its lakes and
// rivers, on the ground their kind names, under unique names without running numbers. The
// places' compound names are written as Finnish writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/places/table_text.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/resources/image.hpp"
#include "tools/terrain/geopark.hpp"
#include "tools/terrain/geopark_tables.hpp"
#include "tools/terrain/records.hpp"
#include "tools/terrain/water.hpp"

namespace {

const std::filesystem::path kResources = std::filesystem::path(MAASTO_CONTENT_DIR) / "resources";

// The rows are counted first because lueLuvut fills a span whose size is fixed beforehand. Row k
// here belongs to row k of the sibling tables, which is why the tests compare sizes before they
// index across tables.
std::vector<float> numbers(const char* name) {
  std::string text = tiet::lueTiedosto(kResources / name);
  std::vector<float> out(paikat::riviMaara(text));
  paikat::lueLuvut(text, std::span<float>(out), name);
  return out;
}
std::vector<std::string> texts(const char* name) { return paikat::tekstirivit(tiet::lueTiedosto(kResources / name)); }

// The order of the members matters: place is computed from g, and members are initialised in the
// order they are declared, so g must stay first.
struct Geopark {
  terrain::Ground g = terrain::readGeoparkGround(MAASTO_CONTENT_DIR);
  terrain::Place place = terrain::geoparkPlace(g);
};
// The ground is read on the first call and kept until the program ends, so the tests share one
// copy and may hold references into it.
const Geopark& geopark() {
  static const Geopark kGeopark;
  return kGeopark;
}

std::string at(float e, float n) { return "(" + std::to_string(e) + ", " + std::to_string(n) + ")"; }

// Each road point is mapped to a texel, and the square of texels round it is searched for the road
// colour. All misses are counted but only the first is described, which keeps the failure message
// short.
TEST(GeoparkSampleData, EveryTableRoadPointLiesOnPaintedRoad) {
  auto image = engine::decodeImage(tiet::lueTiedosto(std::filesystem::path(MAASTO_GENERATED_DIR) / "Geopark/maasto_pinta.png"));
  ASSERT_TRUE(image);
  const terrain::Ground& g = geopark().g;
  // Texels outside the image count as no road, so the search square may hang over the edge for a
  // point near the border. The index is widened to size_t before the multiplication, and each
  // texel takes four bytes, of which the fourth is not compared.
  auto isRoad = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= image->width || j >= image->height) return false;
    const uint8_t* px = &image->rgba[(static_cast<size_t>(j) * image->width + i) * 4];
    return px[0] == terrain::kSummerRoadRgb[0] && px[1] == terrain::kSummerRoadRgb[1] &&
           px[2] == terrain::kSummerRoadRgb[2];
  };
  constexpr int kReach = 2;  // texels: a point's own texel may be a shade off the line it centres
  auto e = numbers("tiekoordE.txt"), n = numbers("tiekoordN.txt");
  ASSERT_EQ(e.size(), n.size());
  ASSERT_FALSE(e.empty());
  size_t off = 0;
  std::string first;
  for (size_t k = 0; k < e.size(); ++k) {
    // The first and last texels sit exactly on the edges of the ground, hence width - 1: x0 gives
    // column 0 and x1 gives the last one. In an image 1001 texels wide, a point a quarter of the
    // way across lands on column 250.
    int ci = static_cast<int>(std::lround((e[k] - g.x0) / (g.x1 - g.x0) * (image->width - 1)));
    // Rows grow with n from z0, so the image is not flipped here.
    int cj = static_cast<int>(std::lround((n[k] - g.z0) / (g.z1 - g.z0) * (image->height - 1)));
    bool found = false;
    for (int dj = -kReach; dj <= kReach && !found; ++dj)
      for (int di = -kReach; di <= kReach && !found; ++di) found = isRoad(ci + di, cj + dj);
    // off++ runs only for a miss and yields the old count, so the text is built for the first miss
    // alone.
    if (!found && off++ == 0) first = "row " + std::to_string(k) + " at " + at(e[k], n[k]);
  }
  EXPECT_EQ(off, 0u) << "of " << e.size() << " road points, first " << first;
}

// The length over a lake is summed from row to row along one road. A step counts in full when its
// end point is on a lake, so rows 10 units apart that go land, lake, lake, lake sum to 10, 20 and
// 30, and the third passes the limit of 25.
TEST(GeoparkSampleData, TableRoadsCrossLakesOnlyOnShortBridges) {
  constexpr double kLongestBridge = 25;  // model units
  auto e = numbers("tiekoordE.txt"), n = numbers("tiekoordN.txt"), road = numbers("tiekoordTieInd.txt");
  ASSERT_EQ(road.size(), e.size());
  size_t long_ = 0;
  std::string first;
  double over = 0;  // model units of the current stretch over a lake
  // Set once the current stretch has been reported, so that a long crossing counts once and not
  // again at each further row.
  bool counted = false;
  for (size_t k = 0; k < e.size(); ++k) {
    bool lake = terrain::isLake(geopark().g, geopark().place, {e[k], n[k]});
    // A new road starts from zero even if its first row is on a lake, because the gap between two
    // roads is no crossing. A row on land ends the stretch in the same way.
    if (k > 0 && road[k] == road[k - 1] && lake) {
      over += std::hypot(e[k] - e[k - 1], n[k] - n[k - 1]);
    } else {
      over = 0;
      counted = false;
    }
    if (over > kLongestBridge && !counted) {
      counted = true;
      if (long_++ == 0) first = "row " + std::to_string(k) + " at " + at(e[k], n[k]);
    }
  }
  EXPECT_EQ(long_, 0u) << "crossings longer than a bridge, first " << first;
}

// Shortest distance from p to a line of segments. A path with fewer than two points has no segment
// and gives 1e30, which counts as far from everything.
double toPath(terrain::P2 p, const std::vector<terrain::P2>& path) {
  double best = 1e30;
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    terrain::P2 a = path[k], b = path[k + 1];
    double dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
    // t is where p falls along the segment, clamped to its ends. For a segment from (0, 0) to (10,
    // 0) and p at (13, 4), 1.3 becomes 1 and the distance is that to the end point, 5. Two equal
    // points would divide by zero, so t is then 0.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz));
  }
  return best;
}

TEST(GeoparkSampleData, PlacesStandOnTheGroundTheirKindNames) {
  auto e = numbers("PaikatE.txt"), n = numbers("PaikatN.txt");
  auto names = texts("PaikatNimi.txt"), kinds = texts("PaikatTyyppi.txt");
  ASSERT_EQ(kinds.size(), e.size());
  const auto& g = geopark().g;
  const auto& place = geopark().place;
  // A rule ties type codes to a condition on the ground. Places whose code is in no rule are not
  // checked.
  struct Rule {
    std::vector<std::string> kinds;
    const char* ground;
    std::function<bool(terrain::P2)> holds;
  };
  Rule rules[] = {
      {{"110", "200", "300", "310"}, "land", [&](terrain::P2 p) { return !terrain::isLake(g, place, p); }},
      {{"400", "410", "415"}, "lake", [&](terrain::P2 p) { return terrain::isLake(g, place, p); }},
      {{"500"}, "bog", [&](terrain::P2 p) { return terrain::isSummerBog(g, place, p); }},
      {{"420", "435"}, "river", [&](terrain::P2 p) {
         // The width is the full width, so half of it is the reach from the centre line: a river
         // 10 wide holds points less than 5 away.
         return std::any_of(place.rivers.begin(), place.rivers.end(),
                            [&](const terrain::Feature& r) { return toPath(p, r.path) < r.width * 0.5; });
       }},
  };
  for (const Rule& r : rules) {
    size_t checked = 0, wrong = 0;
    std::string first;
    for (size_t k = 0; k < e.size(); ++k) {
      if (std::find(r.kinds.begin(), r.kinds.end(), kinds[k]) == r.kinds.end()) continue;
      ++checked;
      if (!r.holds({e[k], n[k]}) && wrong++ == 0) first = names[k] + " (" + kinds[k] + ") at " + at(e[k], n[k]);
    }
    // Without this, a rule whose codes no longer occur in the table would pass without testing
    // anything.
    EXPECT_GT(checked, 0u) << r.ground;
    EXPECT_EQ(wrong, 0u) << "of " << checked << " places that belong on " << r.ground << ", first " << first;
  }
}

// The hand-checked word table the generator names places from (tools/place_samples/words.txt).
struct Word {
  // The house name is "-" for a word that has none.
  std::string word, genitive, house;
  std::set<std::string> nominative;  // second parts it keeps its nominative before; "all"
  // Picks the form a word takes before a given second part. Kumpu with the genitive Kummun gives
  // "Kummun" before "ranta", as in Kummunranta, unless "ranta" or "all" is in its nominative set.
  std::string before(const std::string& second) const {
    return nominative.count("all") || nominative.count(second) ? word : genitive;
  }
};
// Columns are split at white space: group, word, genitive, house name, then any number of second
// parts. A file that cannot be opened gives an empty map, which the caller's check of the group
// count catches.
std::map<std::string, std::vector<Word>> readWords() {
  std::ifstream in(MAASTO_PLACE_WORDS);
  std::map<std::string, std::vector<Word>> groups;
  for (std::string line; std::getline(in, line);) {
    std::istringstream cols(line);
    std::string group;
    Word w;
    if (!(cols >> group) || group.starts_with("#")) continue;
    cols >> w.word >> w.genitive >> w.house;
    for (std::string s; cols >> s;) w.nominative.insert(s);
    groups[group].push_back(w);
  }
  return groups;
}

// The name must be longer than the end, so a match always leaves a first part that is not empty.
bool endsWith(const std::string& s, const std::string& end) { return s.size() > end.size() && s.ends_with(end); }

// Every generated compound's first part is the form the word table gives its word before that
// second part: a stem missing its consonant gradation ("Kumpunranta"), a genitive where the
// nominative is usual ("Hietanranta") or the nominative of a person ("Erkkipelto") is none of
// them. A house in -la/-lä is one of the table's house names ("Kankaala", not "Kangasla"). A
// rapid is named after its river ("Lammasjoki" -> "Lammaskoski").
TEST(GeoparkSampleData, CompoundNamesTakeTheWordTablesFirstParts) {
  auto names = texts("PaikatNimi.txt"), kinds = texts("PaikatTyyppi.txt");
  ASSERT_EQ(names.size(), kinds.size());
  auto words = readWords();
  ASSERT_EQ(words.size(), 4u) << MAASTO_PLACE_WORDS;
  // The set depends on the second part, since one word may take its nominative before one and its
  // genitive before another.
  auto firstParts = [&](std::initializer_list<const char*> groups, const std::string& second) {
    std::set<std::string> out;
    for (const char* g : groups)
      for (const Word& w : words[g]) out.insert(w.before(second));
    return out;
  };
  std::set<std::string> houses;
  for (const char* g : {"people", "nature"})
    for (const Word& w : words[g])
      if (w.house != "-") houses.insert(w.house);
  const std::vector<std::string> kVillageEnds = {"kylä", "mäki", "ranta", "niemi"}, kHouseEnds = {"talo", "mäki", "niemi"};
  const std::vector<std::string> kEnds = {"järvi", "lampi", "lahti", "niemi", "joki", "koski", "harju", "kangas", "vaara",
                                          "mäki",  "suo",   "neva",  "räme",  "puro", "oja",   "pelto", "niitty", "kivi",
                                          "lehto", "korpi"};
  // Gathered in a pass of its own, because a rapid may come before its river in the table. The 4
  // cut off is the length of "joki".
  std::set<std::string> riverWords;
  for (size_t k = 0; k < names.size(); ++k)
    if (kinds[k] == "420" && endsWith(names[k], "joki")) riverWords.insert(names[k].substr(0, names[k].size() - 4));
  std::map<std::string, size_t> checked;
  std::vector<std::string> wrong;
  for (size_t k = 0; k < names.size(); ++k) {
    // A copy, since a house's prefix is cut from it below; the failure message still shows the
    // full name.
    std::string name = names[k];
    const std::string& kind = kinds[k];
    if (kind == "600") continue;  // the park's region names are texts of their own
    bool village = kind == "110", house = kind == "200";
    if (house)
      for (const char* prefix : {"Ala-", "Yli-", "Uusi-", "Vanha-"})
        if (name.starts_with(prefix)) name = name.substr(std::string(prefix).size());
    ++checked[kind];
    // A bare house name such as "Hakala" has no second part to split off. This comes after the
    // prefix is cut, so "Yli-Hakala" would pass as well.
    if (house && houses.count(name)) continue;
    const auto& ends = village ? kVillageEnds : house ? kHouseEnds : kEnds;
    // The longest matching end is taken. If none matches it stays empty, and the name is counted
    // as wrong.
    std::string second;
    for (const std::string& e : ends)
      if (endsWith(name, e) && e.size() > second.size()) second = e;
    std::string first = name.substr(0, name.size() - second.size());
    bool good = !second.empty() &&
                (village ? firstParts({"village"}, second) : house ? firstParts({"people", "nature"}, second)
                                                                   : firstParts({"nature", "quality", "people"}, second))
                    .count(first);
    // A rapid has to pass the word table and also share its first part with a river of type 420 in
    // the same table.
    if (kind == "435") good = good && second == "koski" && riverWords.count(first);
    if (!good) wrong.push_back(names[k] + " (" + kind + ")");
  }
  for (const char* kind : {"110", "200", "300", "415", "435", "520", "540", "570"}) EXPECT_GT(checked[kind], 0u) << kind;
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " malformed names, first " << (wrong.empty() ? "" : wrong[0]);
}

// Names the generator once made, each against the one the same draws make now.
TEST(GeoparkSampleData, OnceMalformedNamesAreWrittenAsFinnishWritesThem) {
  auto list = texts("PaikatNimi.txt");
  std::set<std::string> names(list.begin(), list.end());
  const std::pair<const char*, const char*> kRenamed[] = {
      {"Orvantonranta", "Orvannonranta"}, {"Suvantonniemi", "Suvannonniemi"}, {"Kumpunranta", "Kummunranta"},
      {"Hietanranta", "Hietaranta"},      {"Lohinmäki", "Lohenmäki"},         {"Louhinmäki", "Louhenmäki"},
      {"Sarvinniemi", "Sarvenniemi"},     {"Kangakylä", "Kangaskylä"},        {"Ylänranta", "Yläranta"},
      {"Hakalala", "Hakala"},             {"Leinonenla", "Leinola"},          {"Niemilä", "Niemelä"},
      {"Erkkipelto", "Erkinpelto"},       {"Heinokangas", "Heinonkangas"},
  };
  // Both sides are checked, so the table must really contain each corrected name; a table that
  // merely lost the old one fails.
  for (auto [old, now] : kRenamed) {
    EXPECT_FALSE(names.count(old)) << old;
    EXPECT_TRUE(names.count(now)) << now << " (was " << old << ")";
  }
}

const std::filesystem::path kHotspots =
    std::filesystem::path(MAASTO_CONTENT_DIR) / "server/ruvaska_geopark_18/huolto/geopark_hotspots.txt";

TEST(GeoparkSampleData, HotspotsStandOnTheGroundTheirKindNames) {
  auto sites = terrain::readRecords(kHotspots, "Geopark");
  // The exact count is part of the test: adding or removing a hotspot means changing it here too.
  ASSERT_EQ(sites.size(), 240u);
  const auto& g = geopark().g;
  const auto& place = geopark().place;
  constexpr double kShoreKeep = 12;  // model units of land round every hotspot
  // The margin of 3 goes beyond the bank: a river 10 wide keeps hotspots at least 8 from its
  // centre line.
  auto inRiver = [&](terrain::P2 p) {
    return std::any_of(place.rivers.begin(), place.rivers.end(),
                       [&](const terrain::Feature& r) { return toPath(p, r.path) < r.width * 0.5 + 3; });
  };
  auto nearCrest = [&](terrain::P2 p) {
    return std::any_of(place.eskers.begin(), place.eskers.end(),
                       [&](const terrain::Feature& e) { return toPath(p, e.path) < 12; });
  };
  struct Rule {
    std::vector<std::string> kinds;  // the English name's last words; "" ends every name
    const char* ground;
    std::function<bool(terrain::P2)> holds;
  };
  // A hotspot is tested by every rule its name matches, so a campsite must have no lake within 12
  // units but one within 65. High ground starts at 45 percent of the height range: with heights
  // from 100 to 300, above 190.
  Rule rules[] = {
      {{""}, "land clear of lakes and rivers",
       [&](terrain::P2 p) { return !terrain::lakeWithin(g, place, p, kShoreKeep) && !inRiver(p); }},
      {{"shore trail", "lean-to", "campsite"}, "a shore", [&](terrain::P2 p) { return terrain::lakeWithin(g, place, p, 65); }},
      {{"duckboard trail", "bird tower"}, "a bog",
       [&](terrain::P2 p) { return terrain::anyWithin(p, 12, [&](terrain::P2 q) { return terrain::isSummerBog(g, place, q); }); }},
      {{"summit trail", "viewpoint"}, "high ground",
       [&](terrain::P2 p) { return g.at(p.x, p.z) > g.low + (g.high - g.low) * 0.45; }},
      {{"esker trail", "kettle hole"}, "an esker", nearCrest},
      {{"polished rocks"}, "open rock", [&](terrain::P2 p) { return terrain::isSummerRock(g, place, p); }},
  };
  for (const Rule& r : rules) {
    size_t checked = 0, wrong = 0;
    std::string first;
    for (const auto& site : sites) {
      // Takes the English half, after the three characters of the separator. The test of unique
      // names below requires that separator in every name.
      std::string en = site.name.substr(site.name.find(" / ") + 3);
      // The length is compared first because the subtraction is unsigned and would wrap for a name
      // shorter than the ending. An empty ending compares no characters and so matches.
      if (std::none_of(r.kinds.begin(), r.kinds.end(), [&](const std::string& k) {
            return en.size() >= k.size() && en.compare(en.size() - k.size(), k.size(), k) == 0;
          }))
        continue;
      ++checked;
      // Only the first point is judged. at() throws for a site without points, which fails the
      // test instead of reading past the end.
      terrain::P2 p = site.points.at(0);
      if (!r.holds(p) && wrong++ == 0) first = site.id + " " + site.name + " at " + at(p.x, p.z);
    }
    EXPECT_GT(checked, 0u) << r.ground;
    EXPECT_EQ(wrong, 0u) << "of " << checked << " hotspots that belong on " << r.ground << ", first " << first;
  }
}

TEST(GeoparkSampleData, HotspotNamesAreUniqueWithoutNumbersAndThePackagedCopyMatches) {
  // Read in binary mode, so the two copies must agree byte for byte, line endings included.
  auto read = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  EXPECT_EQ(read(kHotspots), read(kResources / "geopark_hotspots.txt"));
  std::set<std::string> seen;
  size_t wrong = 0;
  std::string first;
  for (const auto& site : terrain::readRecords(kHotspots, "Geopark")) {
    // insert comes last and reports false for a name already seen, so of two equal names the
    // second one is counted as wrong.
    bool good = site.name.find(" / ") != std::string::npos && site.name.find_first_of("0123456789") == std::string::npos &&
                seen.insert(site.name).second;
    if (!good && wrong++ == 0) first = site.id + " " + site.name;
  }
  EXPECT_EQ(wrong, 0u) << "hotspots not named in both languages, numbered or named twice, first " << first;
}

}  // namespace
