/*
 * Starts the maasto program as a child process, waits for it with a time limit and returns its
 * exit status and output. Standard output and error go to two temporary files instead of pipes, so
 * a child that prints a lot cannot block on a full pipe while the parent only polls. The files are
 * read once the child is gone and then deleted.
 */
#include "tests/desktop/run_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace desktoptest {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::vector<std::string> ProgramRun::errLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  // A newline at the end of the text does not add an empty last line, so one printed line counts
  // as one.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

ProgramRun runMaasto(const std::vector<std::string>& args, double limitSeconds) {
  static int serial = 0;
  // The process id keeps test programs running in parallel apart, and the serial number keeps
  // calls within one process apart.
  const std::string base = testing::TempDir() + "maasto_run_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
  const std::string outPath = base + ".out", errPath = base + ".err";
  std::vector<std::string> argv{MAASTO_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers lead into the strings of argv, so argv must not change from here until the
  // spawn. The list has to end with a null pointer.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 && v.rfind("LSAN_OPTIONS=", 0) != 0)
      env.push_back(v);
  }
  // In a sanitizer build, Mesa's GL driver keeps a few allocations past exit that
  // LeakSanitizer reports with no usable stack (as in the render tests); anything else a
  // sanitizer says still reaches stderr and fails the one-line checks.
  env.push_back("LSAN_OPTIONS=detect_leaks=0");
  std::vector<char*> cenv;
  for (auto& v : env) cenv.push_back(v.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ProgramRun r;
  const int rc = posix_spawn(&pid, MAASTO_PROGRAM, &fa, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&fa);
  // The program did not start, so the status stays at -1 and the output empty.
  if (rc != 0) return r;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // A child ended by a signal has no exit status and keeps the -1.
      if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child so that it does not stay behind as a zombie, and makes sure it
      // writes no more before the files are read.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  r.out = slurp(outPath);
  r.err = slurp(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return r;
}

}  // namespace desktoptest
