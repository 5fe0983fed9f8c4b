// maasto-scenario FILE: runs a scenario script headless and prints one JSON line per dump.
// Exit status: 0 when every command ran, 2 on a script or run error (named on stderr).
#include <fstream>
#include <iostream>
#include <sstream>

#include "shell/render/screenshot.hpp"
#include "shell/scenario/editions.hpp"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: maasto-scenario FILE\n";
    return argc == 2 ? 0 : 2;
  }
  std::string file = argv[1];
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "maasto-scenario: cannot read " << file << "\n";
    return 2;
  }
  std::ostringstream ss;
  ss << in.rdbuf();

  scenario::ParseResult parsed = scenario::parseScript(ss.str());
  if (!parsed.ok()) {
    std::cerr << file << ": " << parsed.error << "\n";
    return 2;
  }

  scenario::RunOptions opts = scenario::editionRunOptions();
  opts.screenshot = [](engine::Engine& eng, const std::string& path, std::string* error) {
    return shell::render::renderScreenshot(eng, path, error);
  };
  size_t slash = file.find_last_of('/');
  opts.baseDir = slash == std::string::npos ? "." : file.substr(0, slash);

  scenario::Runner runner(opts, std::cout);
  if (!runner.run(parsed.commands)) {
    std::cerr << file << ": " << runner.error() << "\n";
    return 2;
  }
  return 0;
}
