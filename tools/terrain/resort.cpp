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
constexpr double kReachShare = 0.23;   // bottom stations at most this far from the top, share of the span,
                                       // so the start view shows the resort down to its village
constexpr double kTopSpreadDeg = 44;   // between neighbouring top stations round the summit
constexpr double kBaseSpreadDeg = 16;  // between neighbouring bottom stations across the foot
constexpr double kFlankDeg = 64;       // the flank lifts' side valleys, either side of the viewer's side
constexpr double kStationShare = 0.007;  // lifts sharing a station stand this far apart, share of the span
constexpr double kRunOutShare = 0.014;   // a run ends this far past its bottom station, into the base
constexpr double kRunBesideShare = 0.02;  // runs keep this far beside the lift they follow, share of the span
constexpr double kLakeShare = 0.03;       // a frozen lake's radius, share of the span
constexpr double kLakeSlopeDeg = 8;       // lakes lie on ground flatter than this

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
// its lift: near the top the run follows the fall line, lower down it bends more and more to
// its end, and it never strays more than part of the fall line's way.
std::vector<P2> run(const Ground& s, P2 from, P2 to, double step, double margin) {
  const double straight = len(from, to);
  std::vector<P2> fall = fallLine(s, from, step, straight * 1.2);
  double fallLength = 0;
  for (size_t k = 1; k < fall.size(); ++k) fallLength += len(fall[k - 1], fall[k]);
  int n = std::max(8, static_cast<int>(straight / step));
  std::vector<P2> path;
  for (int k = 0; k <= n; ++k) {
    double u = static_cast<double>(k) / n;
    P2 f = fallLength > 0 ? alongPath(fall, std::min(1.0, u * straight / fallLength)) : from;
    P2 line{from.x + (to.x - from.x) * u, from.z + (to.z - from.z) * u};
    double w = 0.4 + 0.6 * u * u * (3 - 2 * u);
    P2 p{f.x + (line.x - f.x) * w, f.z + (line.z - f.z) * w};
    if (!inside(s, p, margin * 0.5)) p = line;
    path.push_back(p);
  }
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

namespace {

// Assigns difficulty by rank of steepness, so every resort has pistes of each colour, and
// widths: easy runs broad, steep ones narrow, all broader on the open fell.
void gradeAndWiden(const Ground& g, Resort& r, double span) {
  std::vector<double> steep;
  for (const Piste& p : r.pistes) steep.push_back(steepness(g, p.path));
  std::vector<size_t> order(r.pistes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return steep[a] < steep[b]; });
  for (size_t rank = 0; rank < order.size(); ++rank) {
    Piste& p = r.pistes[order[rank]];
    p.difficulty = static_cast<Difficulty>(std::min<size_t>(3, rank * 4 / order.size()));
    double w = span * (p.difficulty == Difficulty::Green ? 0.018 : p.difficulty == Difficulty::Black ? 0.012 : 0.015);
    w *= 0.85 + 0.3 * static_cast<double>((order[rank] * 7) % 5) / 4;  // no two runs alike
    p.width = w;
    p.widths.clear();
    for (size_t k = 0; k < p.path.size(); ++k) {
      P2 q = p.path[k];
      double share = (g.at(q.x, q.z) - g.low) / std::max(g.high - g.low, 1e-9);
      double open = std::clamp((share - kSkiTreeLine + 0.05) / 0.13, 0.0, 1.0);
      // A gentle swell and narrowing along the run, and the open fell's breadth.
      double swell = 0.5 + 0.5 * std::sin(static_cast<double>(k) * 0.23 + static_cast<double>(order[rank]) * 1.7);
      p.widths.push_back(w * (1 + 0.3 * swell) * (1 + 0.6 * open));
    }
  }
}

}  // namespace

namespace {

// Up to three frozen lakes on the flattest low ground, most on the viewer's side of the fell,
// well apart and clear of the runs, lifts and village.
void placeLakes(const Ground& s, Resort& r, P2 toward, double span, double margin) {
  struct Spot {
    double score;
    P2 at;
  };
  std::vector<Spot> spots;
  double cell = span / 64, radius = span * kLakeShare;
  for (double z = s.z0 + margin + radius; z < s.z1 - margin - radius; z += cell)
    for (double x = s.x0 + margin + radius; x < s.x1 - margin - radius; x += cell) {
      P2 p{x, z}, gr = s.gradient(x, z);
      double slope = std::atan(std::hypot(gr.x, gr.z)) * 57.29578;
      double share = (s.at(x, z) - s.low) / std::max(s.high - s.low, 1e-9);
      if (slope > kLakeSlopeDeg || share > 0.35 || len(p, r.village) < span * 0.12) continue;
      bool clear = true;
      for (const Piste& q : r.pistes) clear = clear && distanceToPath(p, q.path) > radius * 2;
      for (const Lift& l : r.lifts) clear = clear && distanceToPath(p, {l.bottom, l.top}) > radius * 2;
      if (!clear) continue;
      // The start view looks over the resort from its viewer's side: lakes beside the resort,
      // about as far from the summit as the village, stand in sight; nearer ones lie below the
      // screen, farther ones shrink to slivers at the model's back.
      double near = ((x - r.summit.x) * toward.x + (z - r.summit.z) * toward.z) / span;
      double off = len(p, r.summit) / span;
      spots.push_back({slope / kLakeSlopeDeg + share + 4 * std::fabs(near - 0.02) + 3 * std::fabs(off - 0.27), p});
    }
  std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.score < b.score; });
  for (const Spot& sp : spots) {
    if (r.lakes.size() >= 3) break;
    if (std::all_of(r.lakes.begin(), r.lakes.end(), [&](const Site& l) { return len(l.centre, sp.at) > span * 0.18; }))
      r.lakes.push_back({sp.at, radius * (0.8 + 0.25 * static_cast<double>(r.lakes.size() % 3))});
  }
}

}  // namespace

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
  double low = *std::min_element(s.h.begin(), s.h.end()), relief = best - low;
  double foot = low + relief * kFootShare;
  toward = unit(toward);
  const double reach = span * kReachShare;
  P2 footPoint = walkDown(s, r.summit, toward, foot, step, margin, reach);
  r.village = walkDown(s, footPoint, toward, low - 1, step, span * 0.12, span * 0.06);
  if (liftCount <= 0) return r;
  // Top stations on the ridge round the summit, one more bottom station across the foot.
  const int topCount = liftCount >= 12 ? 4 : 3, baseCount = topCount + 1;
  std::vector<P2> tops, bases;
  for (int k = 0; k < topCount; ++k)
    tops.push_back(walkDown(s, r.summit, turn(toward, (k - (topCount - 1) / 2.0) * kTopSpreadDeg),
                            best - relief * 0.3, step, margin, span * (0.045 + 0.02 * (k % 2))));
  for (int k = 0; k < baseCount; ++k)
    bases.push_back(walkDown(s, r.summit, turn(toward, (k - (baseCount - 1) / 2.0) * kBaseSpreadDeg), foot, step,
                             margin, reach));
  for (P2 b : bases) r.bases.push_back({b, span * 0.022});
  const int flankCount = std::min(2, liftCount / 4), shortCount = std::max(0, (liftCount - flankCount) / 5);
  const int mainCount = liftCount - flankCount - shortCount;
  // Lifts are laid out station to station first (stations by number: bottoms, then tops,
  // then the flanks' bottoms), then spread where they share one.
  std::vector<P2> stations = bases;
  stations.insert(stations.end(), tops.begin(), tops.end());
  auto topStation = [&](int t) { return static_cast<int>(bases.size()) + t; };
  std::vector<std::pair<int, int>> ends;  // bottom station, top station
  struct Run {
    P2 from, to;
  };
  std::vector<Run> runs;  // where pistes are wanted: from a lift's top to a bottom
  // The main lifts step across the fell base by base and top by top, so no two cross; a
  // resort with more of them than steps doubles the middle ones.
  const int steps = baseCount + topCount - 1;
  for (int m = 0; m < mainCount; ++m) {
    int k = m < steps ? m : (steps / 2 + (m - steps) * 2) % steps;
    if (mainCount < steps && m >= steps / 2) k = m + steps - mainCount;  // fewer: leave out the middle
    ends.push_back({(k + 1) / 2, topStation(k / 2)});
  }
  // Flank lifts climb from the foot of a side valley, where a side run ends, to an outer top.
  std::vector<P2> flanks;
  for (int f = 0; f < flankCount; ++f) {
    double side = f % 2 ? 1 : -1;
    flanks.push_back(walkDown(s, r.summit, turn(toward, side * kFlankDeg), best - relief * 0.6, step, margin, reach * 0.8));
    stations.push_back(flanks.back());
    ends.push_back({static_cast<int>(stations.size()) - 1, topStation(side > 0 ? topCount - 1 : 0)});
  }
  // Short beginner lifts from the outer bottom stations part way up.
  for (int k = 0; k < shortCount; ++k) {
    int b = k % 2 ? baseCount - 1 : 0, t = k % 2 ? topCount - 1 : 0;
    stations.push_back(alongPath({bases[static_cast<size_t>(b)], tops[static_cast<size_t>(t)]}, 0.45));
    ends.push_back({b, static_cast<int>(stations.size()) - 1});
  }
  // Lifts sharing a station stand side by side across the slope, in the order their other
  // ends lie, so they part without crossing.
  P2 across = turn(toward, 90);
  std::vector<P2> bottomAt(ends.size()), topAt(ends.size());
  for (size_t st = 0; st < stations.size(); ++st) {
    std::vector<std::pair<double, size_t>> users;  // where the other end lies across, which end
    for (size_t l = 0; l < ends.size(); ++l)
      for (int e = 0; e < 2; ++e)
        if ((e ? ends[l].second : ends[l].first) == static_cast<int>(st)) {
          P2 other = stations[static_cast<size_t>(e ? ends[l].first : ends[l].second)];
          users.push_back({(other.x - stations[st].x) * across.x + (other.z - stations[st].z) * across.z, l * 2 + e});
        }
    std::sort(users.begin(), users.end());
    for (size_t u = 0; u < users.size(); ++u) {
      P2 p = add(stations[st], across, (u - (users.size() - 1) / 2.0) * span * kStationShare);
      (users[u].second % 2 ? topAt : bottomAt)[users[u].second / 2] = p;
    }
  }
  for (size_t l = 0; l < ends.size(); ++l) r.lifts.push_back({bottomAt[l], topAt[l]});
  // Runs: the beginner lifts' own, one down each flank, then from every top to the bottom
  // below it and the next one: runs from one top split, runs to one bottom join.
  for (int k = 0; k < shortCount && static_cast<int>(runs.size()) < pisteCount; ++k) {
    const Lift& l = r.lifts[static_cast<size_t>(mainCount + flankCount + k)];
    runs.push_back({l.top, l.bottom});
  }
  for (int f = 0; f < flankCount && static_cast<int>(runs.size()) < pisteCount; ++f)
    runs.push_back({tops[f % 2 ? topCount - 1 : 0], flanks[static_cast<size_t>(f)]});
  // Then further: two bottoms on, one back, and so on; never the same top and bottom twice.
  for (int reachOut : {0, 1, 2, -1, 3, -2, 4, -3})
    for (int t = 0; t < topCount && static_cast<int>(runs.size()) < pisteCount; ++t)
      if (int b = t + reachOut; b >= 0 && b < baseCount)
        runs.push_back({tops[static_cast<size_t>(t)], bases[static_cast<size_t>(b)]});
  for (size_t k = 0; k < runs.size(); ++k) {
    Run w = runs[k];
    // From beside the top station down to the bottom and on into the base area, on the side
    // of the lift away from the neighbouring one, so the runs do not lie under the cables.
    P2 down = unit({w.to.x - w.from.x, w.to.z - w.from.z});
    double aside = ((w.to.x - w.from.x) * across.x + (w.to.z - w.from.z) * across.z) > 0 ? 1 : -1;
    if (k < static_cast<size_t>(shortCount)) aside = k % 2 ? 1 : -1;
    P2 start = add(add(w.from, down, span * 0.012), across, aside * span * kRunBesideShare * 0.6);
    P2 end = add(add(w.to, down, span * kRunOutShare), across, aside * span * kRunBesideShare * 0.7);
    Piste p;
    p.path = run(s, start, end, step, margin);
    r.pistes.push_back(p);
  }
  gradeAndWiden(g, r, span);
  placeLakes(s, r, toward, span, margin);
  return r;
}

P2 slopeMarker(const Resort& r, size_t k) {
  // The first of these shares of the way down where no other piste comes near, else the one
  // farthest from the others.
  const Piste& own = r.pistes.at(k);
  P2 best{};
  double clearest = -1e300;
  for (double t : {0.3 + 0.12 * static_cast<double>(k % 3), 0.35, 0.45, 0.55, 0.65, 0.25, 0.75, 0.2, 0.85}) {
    P2 p = alongPath(own.path, t);
    double gap = 1e300;
    for (size_t j = 0; j < r.pistes.size(); ++j)
      if (j != k) gap = std::min(gap, distanceToPath(p, r.pistes[j].path) - r.pistes[j].width * 0.6);
    if (gap > 0) return p;
    if (gap > clearest) clearest = gap, best = p;
  }
  return best;
}

}  // namespace terrain
