// tools/terrain/heightfield: deterministic height functions for the edition terrains.
//
// Heights are normalised to 0..1 and written as 16-bit samples; the scene file maps them
// to model units. Noise comes from an integer hash with a fixed seed, so every run on
// every machine writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace terrain {

// Normalised height at model-plane point (x, z) for the kind of place.
using HeightFn = double (*)(double x, double z);

double fellVaaro(double x, double z);
double fellKupura(double x, double z);
double fellSelko(double x, double z);
double geopark(double x, double z);

// Samples fn over [x0, x1] x [z0, z1]: columns along x, rows along z, row-major.
std::vector<double> sample(HeightFn fn, int cols, int rows, double x0, double x1, double z0, double z1);

// 16-bit samples of heights normalised by [lo, hi], shared by all files of one place so that
// a detailed sub-area lies exactly on the overview terrain.
std::vector<uint16_t> quantize(const std::vector<double>& heights, double lo, double hi);

bool writeR16(const std::string& path, const std::vector<uint16_t>& data);

}  // namespace terrain
