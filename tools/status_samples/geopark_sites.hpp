// status_samples/geopark_sites: the geopark's points of interest for its sample hotspot file.
//
// Each site is of a kind (a duckboard trail, a bird tower, a church, a car park, ...) that
// belongs on some ground: by a pond, on a bog, on a hilltop, on an esker's crest, on open
// rock, in a village, beside a road. It stands on land clear of painted water, by the
// painter's own rules, and takes its name and its one-sentence description from the kind and
// the nearby place of the packaged place tables, in Finnish and English.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tools/terrain/geopark_tables.hpp"
#include "tools/terrain/landcover.hpp"

namespace status_samples {

inline constexpr double kSiteShoreKeep = 15;  // model units of land at least between a site and a lake
inline constexpr double kSiteSpacing = 50;    // model units at least between two sites

struct GeoparkSite {
  std::string fi, en;            // "Kotkasuon pitkospuut", "Kotkasuo duckboard trail"
  std::string aboutFi, aboutEn;  // one sentence each
  const char* category = "";     // "Luonto", "Geologia", "Kulttuuri", "Palvelut" or "Infopisteet"
  terrain::P2 at;
};

// Where sites are wanted: a model rectangle and how many sites stand in it.
struct SiteRegion {
  double x0, z0, x1, z1;
  int count;
};

struct SiteGround {
  const terrain::Ground& g;
  const terrain::Place& place;
  const std::vector<terrain::TablePlace>& places;
  const std::vector<std::vector<terrain::P2>>& roads;
};

// Sites region by region, the n-th of all in category kCategories[n % 5] (n from 1) as far as
// its region has room for one; names unique. Throws std::runtime_error when a region has
// room for none.
std::vector<GeoparkSite> planGeoparkSites(const SiteGround& ground, const std::vector<SiteRegion>& regions,
                                          std::mt19937& rng);

// The genitive of a Finnish place name of the tables ("Mustalampi" -> "Mustalammen").
std::string genitive(const std::string& name);

}  // namespace status_samples
