#include "tools/terrain/resort.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace terrain {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kBlurCells = 6;          // grid cells of each box-blur pass (three passes)
constexpr double kFootShare = 0.2;     // the foot: this share of the way from the lowland to the top
constexpr double kMarginShare = 0.07;  // nothing of the resort closer to the map's edge, share of its span
constexpr double kLiftFanDeg = 50;     // lift bottoms within this angle either side of the viewer's side
constexpr double kReachShare = 0.23;   // lift bottoms at most this far from the top, share of the span,
                                       // so the start view shows the resort down to its village
constexpr double kTopFanDeg = 85;      // lift tops and piste starts spread this far round the top
constexpr double kPisteFanDeg = 95;

P2 add(P2 a, P2 d, double k) { return {a.x + d.x * k, a.z + d.z * k}; }
P2 turn(P2 d, double deg) {
  double r = deg * kPi / 180, c = std::cos(r), s = std::sin(r);
  return {d.x * c - d.z * s, d.x * s + d.z * c};
}
double len(P2 a, P2 b) { return std::hypot(b.x - a.x, b.z - a.z); }
P2 unit(P2 d) {
  double m = std::max(std::hypot(d.x, d.z), 1e-12);
  return {d.x / m, d.z / m};
}

// The same rectangle with the heights blurred, so paths follow the fell's shape and not every
// hollow of it.
Ground blurred(const Ground& g) {
  Ground s = g;
  std::vector<double> tmp(g.h.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int j = 0; j < g.rows; ++j)
      for (int i = 0; i < g.cols; ++i) {
        double sum = 0;
        int n = 0;
        for (int k = std::max(0, i - kBlurCells); k <= std::min(g.cols - 1, i + kBlurCells); ++k, ++n)
          sum += s.h[static_cast<size_t>(j) * g.cols + k];
        tmp[static_cast<size_t>(j) * g.cols + i] = sum / n;
      }
    for (int j = 0; j < g.rows; ++j)
      for (int i = 0; i < g.cols; ++i) {
        double sum = 0;
        int n = 0;
        for (int k = std::max(0, j - kBlurCells); k <= std::min(g.rows - 1, j + kBlurCells); ++k, ++n)
          sum += tmp[static_cast<size_t>(k) * g.cols + i];
        s.h[static_cast<size_t>(j) * g.cols + i] = sum / n;
      }
  }
  return s;
}

bool inside(const Ground& g, P2 p, double margin) {
  return p.x > g.x0 + margin && p.x < g.x1 - margin && p.z > g.z0 + margin && p.z < g.z1 - margin;
}

// From p along d until the ground falls below `height` or the margin is reached.
P2 walkDown(const Ground& s, P2 p, P2 d, double height, double step, double margin, double reach = 1e300) {
  P2 from = p;
  while (inside(s, add(p, d, step), margin) && s.at(p.x, p.z) > height && len(from, p) < reach) p = add(p, d, step);
  return p;
}

// Down the fall line of the blurred ground, drawn toward the end point so the run finishes at
// its lift; some inertia sweeps it round small bumps.
std::vector<P2> run(const Ground& s, P2 from, P2 to, double step, double margin) {
  std::vector<P2> path{from};
  P2 p = from, dir = unit({to.x - from.x, to.z - from.z});
  const double straight = len(from, to);
  for (int k = 0; k < straight / step * 2.5 && len(p, to) > step * 1.5; ++k) {
    P2 gr = s.gradient(p.x, p.z);
    P2 fall = unit({-gr.x, -gr.z}), aim = unit({to.x - p.x, to.z - p.z});
    // The fall line bends the run; the aim, stronger toward the end, brings it to its lift.
    double pull = 0.9 + 1.6 * std::clamp(1 - len(p, to) / straight, 0.0, 1.0);
    dir = unit({dir.x * 1.5 + fall.x * 0.8 + aim.x * pull, dir.z * 1.5 + fall.z * 0.8 + aim.z * pull});
    P2 q = add(p, dir, step);
    if (!inside(s, q, margin * 0.5)) break;
    path.push_back(q);
    p = q;
  }
  path.push_back(to);
  return path;
}

double steepness(const Ground& g, const std::vector<P2>& path) {
  // Mean of the steeper half of the run: a piste is as hard as its hard part.
  std::vector<double> gr;
  for (P2 p : path) {
    P2 d = g.gradient(p.x, p.z);
    gr.push_back(std::hypot(d.x, d.z));
  }
  std::sort(gr.begin(), gr.end());
  double sum = std::accumulate(gr.begin() + static_cast<long>(gr.size() / 2), gr.end(), 0.0);
  return sum / std::max<size_t>(1, gr.size() - gr.size() / 2);
}

}  // namespace

P2 alongPath(const std::vector<P2>& path, double t) {
  if (path.empty()) return {};
  double total = 0;
  for (size_t k = 1; k < path.size(); ++k) total += len(path[k - 1], path[k]);
  double want = std::clamp(t, 0.0, 1.0) * total;
  for (size_t k = 1; k < path.size(); ++k) {
    double l = len(path[k - 1], path[k]);
    if (want <= l && l > 0) {
      double f = want / l;
      return {path[k - 1].x + (path[k].x - path[k - 1].x) * f, path[k - 1].z + (path[k].z - path[k - 1].z) * f};
    }
    want -= l;
  }
  return path.back();
}

double distanceToPath(P2 p, const std::vector<P2>& path) {
  double best = path.empty() ? 1e300 : len(p, path[0]);
  for (size_t k = 1; k < path.size(); ++k) {
    P2 a = path[k - 1], b = path[k];
    double dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
    double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz));
  }
  return best;
}

const char* difficultyWord(Difficulty d) {
  switch (d) {
    case Difficulty::Green: return "Vihreä";
    case Difficulty::Blue: return "Sininen";
    case Difficulty::Red: return "Punainen";
    case Difficulty::Black: return "Musta";
  }
  return "Sininen";
}

Resort planResort(const Ground& g, P2 toward, int liftCount, int pisteCount) {
  Resort r;
  Ground s = blurred(g);
  double span = std::max(g.x1 - g.x0, g.z1 - g.z0), margin = span * kMarginShare, step = span / 500;
  // The top: the highest point of the blurred fell away from the edges.
  double best = -1e300;
  for (int j = 0; j < g.rows; j += 2)
    for (int i = 0; i < g.cols; i += 2) {
      P2 p{g.x0 + (g.x1 - g.x0) * i / (g.cols - 1), g.z0 + (g.z1 - g.z0) * j / (g.rows - 1)};
      if (!inside(g, p, span * 0.2)) continue;
      double h = s.at(p.x, p.z);
      if (h > best) best = h, r.summit = p;
    }
  double low = *std::min_element(s.h.begin(), s.h.end());
  double foot = low + (best - low) * kFootShare;
  toward = unit(toward);
  // The village a little beyond the foot on the viewer's side, its lifts fanning out from it.
  const double reach = span * kReachShare;
  P2 footPoint = walkDown(s, r.summit, toward, foot, step, margin, reach);
  r.village = walkDown(s, footPoint, toward, low - 1, step, span * 0.12, span * 0.035);
  for (int i = 0; i < liftCount; ++i) {
    double f = liftCount > 1 ? (i + 0.5) / liftCount * 2 - 1 : 0;
    P2 bottom = walkDown(s, r.summit, turn(toward, f * kLiftFanDeg), foot, step, margin, reach);
    // Every third lift is a short one, up to half way; the others end round the top.
    P2 topDir = turn(toward, f * kTopFanDeg);
    P2 top = add(r.summit, topDir, span * (0.03 + 0.02 * (i % 2)));
    if (i % 3 == 2) top = alongPath({bottom, top}, 0.65);
    r.lifts.push_back({bottom, top});
  }
  std::vector<double> steep;
  for (int k = 0; k < pisteCount; ++k) {
    double f = pisteCount > 1 ? (k + 0.5) / pisteCount * 2 - 1 : 0;
    P2 startDir = turn(toward, f * kPisteFanDeg);
    const Lift& home = r.lifts.empty() ? Lift{r.village, r.summit} : r.lifts[static_cast<size_t>(k) % r.lifts.size()];
    P2 start = add(r.summit, startDir, span * (0.035 + 0.01 * (k % 3)));
    if (!r.lifts.empty() && (k % r.lifts.size()) % 3 == 2) start = add(home.top, startDir, span * 0.02);
    // The run ends beside its lift's bottom station, off the lift line itself.
    P2 side = unit(turn({home.top.x - home.bottom.x, home.top.z - home.bottom.z}, 90));
    P2 end = add(home.bottom, side, span * 0.018 * (k % 2 ? 1 : -1));
    Piste p;
    p.path = run(s, start, end, step, margin);
    r.pistes.push_back(p);
    steep.push_back(steepness(g, p.path));
  }
  // Difficulty by rank of steepness, so every resort has pistes of each colour.
  std::vector<size_t> order(r.pistes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return steep[a] < steep[b]; });
  for (size_t rank = 0; rank < order.size(); ++rank) {
    Piste& p = r.pistes[order[rank]];
    p.difficulty = static_cast<Difficulty>(std::min<size_t>(3, rank * 4 / order.size()));
    // Easy runs are broad, steep ones narrow.
    p.width = span * (p.difficulty == Difficulty::Green ? 0.03 : p.difficulty == Difficulty::Black ? 0.021 : 0.025);
  }
  return r;
}

}  // namespace terrain
