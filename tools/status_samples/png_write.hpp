// status_samples/png_write: a small RGB PNG for the sample webcam pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);
