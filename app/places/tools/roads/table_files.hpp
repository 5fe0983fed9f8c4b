// places/tools/roads/table_files: the tool's text files, one value per line.
//
// Lines are read as the register's own tools read them (a carriage return before the line
// feed is dropped, a last line without a line feed still counts) and written with a line
// feed after each. Floats are written in the single-precision general format: up to 7
// significant digits, an exponent ("1E-05") for very small or large values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tiet {

std::string yleismuoto(float arvo);

std::vector<std::string> rivit(std::string_view teksti);
std::string lueTiedosto(const std::filesystem::path& polku);  // throws std::runtime_error
std::vector<std::string> lueRivit(const std::filesystem::path& polku);
void kirjoitaRivit(const std::filesystem::path& polku, const std::vector<std::string>& rivit);
template <class T>
std::vector<std::string> tekstiksi(const std::vector<T>& arvot) {
  std::vector<std::string> r;
  r.reserve(arvot.size());
  for (const T& a : arvot) r.push_back(std::to_string(a));
  return r;
}

// The tool's fixed file names, always inside the folder given (never a path from the data).
std::filesystem::path tiedosto(const std::filesystem::path& kansio, std::string_view nimi);

}  // namespace tiet
