#include "engine/core/guard.hpp"

#include <cstdio>

namespace engine {

std::string currentExceptionMessage() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    try {
      return e.what();
    } catch (...) {
    }
  } catch (...) {
  }
  return "unknown exception";
}

std::string exceptionMessage(const std::exception_ptr& e) noexcept {
  if (!e) return "";
  try {
    std::rethrow_exception(e);
  } catch (...) {
    return currentExceptionMessage();
  }
}

void logFailure(std::string_view what, std::string_view message) noexcept {
  try {
    std::string line(what);
    line += " failed: ";
    line += message;
    logError(line);
  } catch (...) {
    // Out of memory while reporting: the line is lost, the program goes on.
    std::fputs("log failure lost\n", stderr);
  }
}

}  // namespace engine
