// tools/terrain/records: the lifts and slopes of a ski edition's status scripts, read back
// in model coordinates, and a check that they stand on the resort's plan.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/terrain/resort.hpp"

namespace terrain {

struct Record {
  std::string id, name;    // "ko_3_rinne", "Punainen 3"
  std::vector<P2> points;  // position, then the lift's ends where given
};

// Records of one script: "*id name|...|...|...|...|position|status|bottom|top|...", positions
// converted by the edition's own conversion. Records without a readable position are left out.
std::vector<Record> readRecords(const std::string& text, const char* editionKey);
std::vector<Record> readRecords(const std::filesystem::path& file, const char* editionKey);

// One line for every slope off its piste or named for another difficulty, and every lift off
// the plan's lifts; empty when the records and the plan agree.
std::vector<std::string> recordsOffPlan(const Resort& resort, const std::vector<Record>& records);

}  // namespace terrain
