// places/table_text: the line format of the place and road tables.
//
// One value per line; a line ends in a line feed, optionally preceded by a carriage return;
// whatever follows the last line feed is ignored. Numbers are read exactly as
// muunnaDesimaaliksi reads them (a decimal point or comma, one trailing non-digit dropped),
// in one tight pass for the plain forms the tools write and through muunnaDesimaaliksi
// itself for anything else, so both give the same float bit for bit. Integer columns are
// those floats truncated toward zero. A value that cannot be read, or a file longer than
// its column, throws TaulukkoVirhe naming the table and the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TaulukkoVirhe : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace paikat {

// muunnaDesimaaliksi of one line (its line feed already cut off).
float lueLuku(std::string_view rivi);
// The same value truncated toward zero; a value outside int's range throws NumberFormatError.
int lueKokonaisluku(std::string_view rivi);

// Number of lines, i.e. of line feeds.
size_t riviMaara(std::string_view teksti);
// The lines, each without its line feed (a carriage return stays part of the line).
std::vector<std::string> tekstirivit(std::string_view teksti);

// Reads every line of `teksti` into kohde[0 ...] and returns the number of lines. `nimi`
// names the table in errors. Nothing past the lines read is touched.
size_t lueLuvut(std::string_view teksti, std::span<float> kohde, std::string_view nimi);
size_t lueLuvut(std::string_view teksti, std::span<int> kohde, std::string_view nimi);
// 16-bit cells keep the low 16 bits of the integer.
size_t lueLuvut(std::string_view teksti, std::span<int16_t> kohde, std::string_view nimi);

// Text columns: every line into kohde[0 ...]; the number of lines.
size_t lueTekstit(std::string_view teksti, std::span<std::string> kohde, std::string_view nimi);

}  // namespace paikat
