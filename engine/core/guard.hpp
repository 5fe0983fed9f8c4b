// core/guard: failure containment. A step of a behaviour, a task or a callback that throws must
// not take the program down: the failure is logged with what was running, and the caller goes
// on with its previous state.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {

// The message of the exception being handled ("unknown exception" for non-std types).
// Call only inside a catch block.
std::string currentExceptionMessage() noexcept;
// The message of a stored exception.
std::string exceptionMessage(const std::exception_ptr& e) noexcept;
// Logs "<what> failed: <message>" as an error; never throws.
void logFailure(std::string_view what, std::string_view message) noexcept;

// Runs f(); returns false (after logging) when it throws anything.
template <class F>
bool runGuarded(std::string_view what, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    logFailure(what, currentExceptionMessage());
    return false;
  }
}

}  // namespace engine
