// Runs the maasto program as a user would and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace desktoptest {

struct ProgramRun {
  int status = -1;  // exit status; -1 when it did not end by itself within the limit
  std::string out, err;
  std::vector<std::string> errLines() const;
};

// maasto ARGS... with DISPLAY unset (headless); killed after limitSeconds, which only
// stands in for a hang.
ProgramRun runMaasto(const std::vector<std::string>& args, double limitSeconds = 120);

}  // namespace desktoptest
