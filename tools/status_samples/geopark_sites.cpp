/*
 * Picks named, described sites for a list of regions by drawing random points and rejecting those
 * that don't suit. planGeoparkSites ranks the kinds for each wanted site, Planner::tryKind draws
 * points round table places of a matching sort, and Planner::fits tests them against the ground,
 * water, roads and earlier sites. The growing output list feeds back into the spacing test, and
 * the planner's name and place counts last through the whole plan. One random generator drives
 * every draw, so changing the order of regions, kinds or tests changes the sites that follow.
 */
#include "tools/status_samples/geopark_sites.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/terrain/resort.hpp"
#include "tools/terrain/water.hpp"

namespace status_samples {

namespace {

using terrain::P2;

// What each value demands is decided in Planner::fits; Land adds nothing to the tests shared by
// all kinds.
enum class Ground { Land, Shore, Bog, High, Rock, Esker, River, Road };

// Feel of the placement, model units unless told.
constexpr double kShoreReach = 60;     // a shore site sees its lake within this
constexpr double kBogReach = 10;       // a bog site stands on bog or this close to it
constexpr double kHighShare = 0.45;    // high ground: share of the height range at least
constexpr double kHillDrop = 0.04;     // and at most this share below its hill's named top
constexpr double kCrestReach = 10;     // an esker site stands this close to the crest's line
constexpr double kRiverKeep = 6;       // land between a site and a river's painted edge
constexpr double kRiverReach = 40;     // a river site stands within this of the edge
constexpr double kRoadKeep = 5, kRoadReach = 20;  // a roadside site: off the road, beside it
constexpr int kTriesPerPlace = 40;
constexpr int kSitesPerPlace = 2;  // more round one village crowd its markers together

// "@" in a name or sentence stands for the place: its genitive in Finnish, its name in English.
struct Kind {
  // Must equal an entry of kCategoryOrder by text, or the planner never considers the kind.
  const char* category;
  const char *fi, *en, *aboutFi, *aboutEn;
  std::vector<const char*> places;  // PaikatTyyppi kinds the site is named after
  Ground ground;
  // Radius of the disc points are drawn from; it also decides how far outside a region a named
  // place may lie.
  double reach;  // from the named place
};

// The table is built once and stays put, so the planner can hold pointers into it. Within a
// category, the order here is the order in which its kinds take turns.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"Luonto", "@ rantapolku", "@ shore trail", "Polku kiertää @ rantoja metsän läpi.",
       "A path round the shores of @ through the forest.", {"400", "410"}, Ground::Shore, 250},
      {"Luonto", "@ pitkospuut", "@ duckboard trail", "Pitkospuut vievät @ poikki kuivin jaloin.",
       "Duckboards carry you dry-shod across the bog of @.", {"500"}, Ground::Bog, 60},
      {"Luonto", "@ lintutorni", "@ bird tower", "Tornista näkee @ kahlaajat ja kurjet.",
       "From the tower you watch the waders and cranes of @.", {"500"}, Ground::Bog, 60},
      {"Luonto", "@ huippupolku", "@ summit trail", "Polku nousee metsän läpi @ laelle.",
       "The path climbs through the forest to the top of @.", {"550", "520"}, Ground::High, 120},
      {"Luonto", "@ näköalapaikka", "@ viewpoint", "@ laelta näkyy yli metsien ja järvien.",
       "From the top of @ the view opens over forests and lakes.", {"550"}, Ground::High, 120},
      {"Luonto", "@ kalastuspaikka", "@ fishing spot", "Kalastuspaikka ja nuotiopaikka @ rannalla.",
       "A fishing spot with a campfire site on the bank of @.", {"420"}, Ground::River, 400},
      {"Geologia", "@ silokalliot", "@ polished rocks", "Mannerjäätikkö on hionut @ kalliot sileiksi ja uurteisiksi.",
       "The ice sheet ground the rocks of @ smooth and scored them with grooves.",
       {"550", "520", "570", "580"}, Ground::Rock, 250},
      {"Geologia", "@ siirtolohkare", "@ erratic boulder", "Mannerjäätikkö kuljetti @ lohkareen tänne kaukaa pohjoisesta.",
       "The ice sheet carried the boulder of @ here from far in the north.", {"570"}, Ground::Land, 25},
      {"Geologia", "@ harjupolku", "@ esker trail", "Polku kulkee @ selännettä, jonka jäätikön sulamisvedet kasasivat.",
       "The path follows the crest of @, a ridge laid down by the ice sheet's meltwater.", {"530"}, Ground::Esker,
       400},
      {"Geologia", "@ suppa", "@ kettle hole", "Suppakuoppa jäi @ hiekkaan, kun jäätikön jäälohkare suli.",
       "A hollow left in the sand of @ where a block of glacier ice melted.", {"530", "510"}, Ground::Esker, 400},
      {"Kulttuuri", "@ kotiseutumuseo", "@ local museum", "Vanhassa talonpoikaistalossa esitellään @ entistä elämää.",
       "An old farmhouse that shows how people lived in @ in the past.", {"110"}, Ground::Land, 120},
      {"Kulttuuri", "@ kirkko", "@ church", "Puukirkko @ keskellä, rakennettu 1800-luvulla.",
       "A wooden church in the middle of @, built in the 19th century.", {"110"}, Ground::Land, 80},
      {"Kulttuuri", "@ vanha koulu", "@ old school", "@ entinen kyläkoulu on nyt käsityöläisten näyttelytila.",
       "The old village school of @, now a craft exhibition.", {"110"}, Ground::Land, 120},
      {"Kulttuuri", "@ tervahauta", "@ tar pit", "Tervahauta ajalta, jolloin @ talot polttivat tervaa myyntiin.",
       "A tar pit from the days when the farms of @ burned tar for sale.", {"110"}, Ground::Land, 250},
      {"Kulttuuri", "@ kylätalo", "@ village hall", "@ kylätalolla pidetään tansseja ja kesätoreja.",
       "The village hall of @ holds dances and summer markets.", {"110"}, Ground::Land, 100},
      {"Palvelut", "@ kahvila", "@ café", "Kahvila @ raitin varrella, kesällä auki joka päivä.",
       "A café on the main street of @, open daily in summer.", {"110"}, Ground::Road, 150},
      {"Palvelut", "@ pysäköintialue", "@ car park", "Pysäköintialue, josta polut lähtevät @ maastoon.",
       "A car park at the start of the paths into the country of @.", {"550", "410", "500", "530"}, Ground::Road,
       300},
      {"Palvelut", "@ laavu", "@ lean-to", "Laavu ja tulipaikka @ rannalla.",
       "A lean-to shelter with a fireplace on the shore of @.", {"400", "410", "415", "540"}, Ground::Shore, 200},
      {"Palvelut", "@ leirintäalue", "@ campsite", "Leirintäalue telttapaikkoineen @ rannalla.",
       "A campsite with tent pitches on the shore of @.", {"410"}, Ground::Shore, 300},
      {"Palvelut", "@ kota", "@ hut", "Tulisijallinen kota, jossa retkeilijä voi levätä @ metsissä.",
       "A hut with a fireplace where hikers rest in the woods of @.", {"550", "580", "520"}, Ground::Land, 80},
      {"Infopisteet", "@ opastaulu", "@ information board", "Opastaulu kertoo @ luonnosta ja reiteistä.",
       "A board telling of the nature and trails of @.", {"110", "410", "550", "530"}, Ground::Road, 300},
      {"Infopisteet", "@ infopiste", "@ information point", "Infopisteestä saa karttoja ja reittineuvoja @ alueelle.",
       "Maps and trail advice for the country round @.", {"110"}, Ground::Road, 150},
      {"Infopisteet", "@ reittien lähtöpiste", "@ trailhead", "Täältä lähtevät merkityt reitit @ ympäristöön.",
       "Marked trails set off from here into the country round @.", {"550", "500", "410", "530"}, Ground::Road,
       300},
  };
  return k;
}

// The index is the category's number in planGeoparkSites, whose turn array and loops have the size
// 5 written out; a new category means changing those too.
const char* kCategoryOrder[] = {"Luonto", "Geologia", "Kulttuuri", "Palvelut", "Infopisteet"};

// Replaces only the first "@", so a pattern can name its place once; one without "@" comes back
// unchanged.
std::string fill(const char* pattern, const std::string& place) {
  std::string s = pattern;
  size_t at = s.find('@');
  if (at != std::string::npos) s.replace(at, 1, place);
  return s;
}

// The least distance from p to a river's painted edge (negative inside it).
double toRiverEdge(const terrain::Place& place, P2 p) {
  // With no rivers the result stays huge, which passes the keep-away test and fails the river-site
  // one. A point 9 from the path of a river 8 wide gets 9 - 4 = 5, too close for kRiverKeep.
  double best = 1e30;
  for (const terrain::Feature& r : place.rivers) best = std::min(best, terrain::distanceToPath(p, r.path) - r.width * 0.5);
  return best;
}

// Keeps references to the ground and generator, so both must outlive it. One planner must serve
// all the regions, or the limits on names and places would start afresh.
class Planner {
 public:
  Planner(const SiteGround& ground, std::mt19937& rng) : gr_(ground), rng_(rng) {}

  // Adds one site to out and returns true, or returns false with out unchanged when no place and
  // point suit.
  bool tryKind(const Kind& kind, const SiteRegion& region, std::vector<GeoparkSite>& out) {
    std::vector<const terrain::TablePlace*> named;
    // The region is widened by the kind's reach, since a place just outside can still have points
    // inside. With x0 = 0 and reach 60, a place at x = -50 stays in and one at -60 is dropped.
    for (const terrain::TablePlace& p : gr_.places)
      if (std::find_if(kind.places.begin(), kind.places.end(), [&](const char* k) { return p.kind == k; }) !=
              kind.places.end() &&
          p.at.x > region.x0 - kind.reach && p.at.x < region.x1 + kind.reach && p.at.z > region.z0 - kind.reach &&
          p.at.z < region.z1 + kind.reach)
        named.push_back(&p);
    // Without the shuffle, places early in the table would be tried first each time.
    std::shuffle(named.begin(), named.end(), rng_);
    for (const terrain::TablePlace* p : named) {
      // The Finnish texts take the genitive, the English ones the plain name; the position is
      // filled in once a point fits.
      GeoparkSite site{fill(kind.fi, genitive(p->name)), fill(kind.en, p->name), fill(kind.aboutFi, genitive(p->name)),
                       fill(kind.aboutEn, p->name), kind.category, {}};
      // Two table places may share a name, so the finished Finnish title is checked as well as the
      // count for this place. Looking up hosted_ creates a zero count for a new place.
      if (used_.count(site.fi) || hosted_[p] >= kSitesPerPlace) continue;
      for (int t = 0; t < kTriesPerPlace; ++t) {
        double a = std::uniform_real_distribution<double>(0, 6.2832)(rng_);
        // The square root spreads points evenly over the disc instead of crowding them at the
        // centre: with reach 120, a draw of 0.25 gives r = 60, the circle that holds a quarter of
        // the area.
        double r = kind.reach * std::sqrt(std::uniform_real_distribution<double>(0, 1)(rng_));
        P2 q{p->at.x + r * std::cos(a), p->at.z + r * std::sin(a)};
        if (!fits(kind, *p, region, q, out)) continue;
        site.at = q;
        // The title must be recorded before the site is moved into out, which may leave its
        // strings empty.
        used_.insert(site.fi);
        ++hosted_[p];
        out.push_back(std::move(site));
        return true;
      }
    }
    return false;
  }

 private:
  // A point must pass the shared tests on region, spacing, rivers and lakes as well as its kind's
  // own ground test. placed holds the sites of earlier regions too, so spacing also holds across
  // region borders.
  bool fits(const Kind& kind, const terrain::TablePlace& named, const SiteRegion& region, P2 q,
            const std::vector<GeoparkSite>& placed) const {
    if (q.x < region.x0 || q.x > region.x1 || q.z < region.z0 || q.z > region.z1) return false;
    for (const GeoparkSite& s : placed)
      if (std::hypot(s.at.x - q.x, s.at.z - q.z) < kSiteSpacing) return false;
    const terrain::Ground& g = gr_.g;
    const terrain::Place& place = gr_.place;
    double river = toRiverEdge(place, q);
    if (river < kRiverKeep) return false;
    switch (kind.ground) {
      case Ground::Land:
        break;
      case Ground::Shore:
        // Together with the closing lake test this leaves a band: near enough to see the lake, but
        // farther off than kSiteShoreKeep.
        if (!terrain::lakeWithin(g, place, q, kShoreReach)) return false;
        break;
      case Ground::Bog:
        if (!terrain::anyWithin(q, kBogReach, [&](P2 b) { return terrain::isSummerBog(g, place, b); })) return false;
        break;
      case Ground::High: {
        double range = g.high - g.low, h = g.at(q.x, q.z);
        // Both limits apply. On ground from 0 to 100, a hill of 80 at its named point needs at
        // least 76, while a place at 40 leaves the 45 of kHighShare to decide.
        if (h < g.low + range * kHighShare || h < g.at(named.at.x, named.at.z) - range * kHillDrop) return false;
        break;
      }
      case Ground::Rock:
        if (!terrain::isSummerRock(g, place, q)) return false;
        break;
      case Ground::Esker:
        if (std::none_of(place.eskers.begin(), place.eskers.end(),
                         [&](const terrain::Feature& e) { return terrain::distanceToPath(q, e.path) < kCrestReach; }))
          return false;
        break;
      case Ground::River:
        // The shared test has already refused points under kRiverKeep, so river sites end up 6 to
        // 40 from the painted edge.
        if (river > kRiverReach) return false;
        break;
      case Ground::Road: {
        // The nearest road decides, so a point beside one road but on another is refused. With no
        // roads d stays huge and no roadside kind can be placed.
        double d = 1e30;
        for (const auto& line : gr_.roads) d = std::min(d, terrain::distanceToPath(q, line));
        if (d < kRoadKeep || d > kRoadReach) return false;
        break;
      }
    }
    return !terrain::lakeWithin(g, place, q, kSiteShoreKeep);
  }

  const SiteGround& gr_;
  std::mt19937& rng_;
  std::set<std::string> used_;
  // Keyed by the address of the table entry, so the places list must not be changed while the
  // planner is in use.
  std::map<const terrain::TablePlace*, int> hosted_;
};

}  // namespace

// Swaps a known ending for its inflected form, as in "Mustalampi" to "Mustalammen". No listed
// ending is the tail of another, so their order doesn't matter. The comparison is by bytes, case
// included, and the name must be longer than the ending.
std::string genitive(const std::string& name) {
  static const std::pair<const char*, const char*> kEndings[] = {
      {"järvi", "järven"}, {"lampi", "lammen"}, {"lahti", "lahden"}, {"niemi", "niemen"}, {"joki", "joen"},
      {"koski", "kosken"}, {"suo", "suon"},     {"räme", "rämeen"},  {"vaara", "vaaran"}, {"mäki", "mäen"},
      {"kangas", "kankaan"}, {"kivi", "kiven"}, {"lehto", "lehdon"}, {"korpi", "korven"}, {"kylä", "kylän"},
      {"ranta", "rannan"}, {"pelto", "pellon"}, {"niitty", "niityn"}};
  for (auto [end, gen] : kEndings) {
    std::string e = end;
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
      return name.substr(0, name.size() - e.size()) + gen;
  }
  return name + "n";  // -neva, -harju, -oja, -puro and the like
}

// Sites come out in region order. The plan is all or nothing: a single site that can't be placed
// throws, and those already found are lost.
std::vector<GeoparkSite> planGeoparkSites(const SiteGround& ground, const std::vector<SiteRegion>& regions,
                                          std::mt19937& rng) {
  Planner planner(ground, rng);
  std::vector<GeoparkSite> out;
  int turn[5] = {};  // each category goes through its kinds in turn
  for (const SiteRegion& region : regions)
    for (int k = 0; k < region.count; ++k) {
      // Counts from 1 across all regions; it picks the wanted category below and names the site in
      // the error.
      int n = static_cast<int>(out.size()) + 1;
      // The wanted category first, then the others, should the region lack its ground.
      std::vector<const Kind*> order;
      for (int c = 0; c < 5; ++c) {
        // The first site has n = 1 and so wants Geologia; the fifth wraps round to Luonto.
        int cat = (n + c) % 5;
        std::vector<const Kind*> of;
        for (const Kind& kind : kinds())
          if (std::string(kind.category) == kCategoryOrder[cat]) of.push_back(&kind);
        // Rotates the category's kinds so that the next in turn leads and the rest follow as
        // fallbacks. Luonto has six kinds, so a turn of 7 starts at index 1, the duckboards.
        for (size_t j = 0; j < of.size(); ++j) order.push_back(of[(turn[cat] + j) % of.size()]);
      }
      bool placed = false;
      for (const Kind* kind : order)
        if (planner.tryKind(*kind, region, out)) {
          placed = true;
          // The turn moves on for the category that was placed, which may not be the wanted one; a
          // category that failed keeps its turn.
          for (int c = 0; c < 5; ++c)
            if (std::string(kind->category) == kCategoryOrder[c]) ++turn[c];
          break;
        }
      if (!placed) throw std::runtime_error("no room for site " + std::to_string(n) + " in its region");
    }
  return out;
}

}  // namespace status_samples
