// status/category_lists: the geopark's place lists sorted by name.
//
// Lists are texts of "number#name\n" entries (the number is the marker's). Names sort by
// the device culture's collation on lower-cased names, so Finnish users find å, ä and ö
// after z; equal names keep their file order.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> kategorialistanRivit(std::string_view lista);  // (number, name)
std::string lajitteleKategorialista(std::string_view lista, const std::string& locale);
