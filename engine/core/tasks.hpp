// core/tasks: resumable tasks, C++20 coroutines stepped on the main thread. Long-running work
// (update cycles, timers, downloads) is written as straight-line code that waits; no threads,
// no locks. A task's first step runs at once when its coroutine is called; each later step
// runs inside TaskRunner::resume, once per call at most, when its wait is over:
//
//   Task blink(Sprite& s) { for (;;) { s.toggle(); co_await waitSeconds(0.5); } }
//   runner.start(blink(sprite), "blink");
//
// The awaitables record their wait in the task's own promise, so they need no runner: a task
// may wait before it is handed to start(). Time waits count from the moment they are handed to
// the runner: the now of the resume call in progress, else the attached clock, else the last
// resume's now. The engine attaches its clock so that waits begun in a frame's earlier steps
// count from that frame.
//
// An exception escaping a task's body ends that task with a log line naming it; the other
// tasks go on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/coroutine.hpp"

namespace engine {

class Clock;

class Task {
 public:
  struct Wait {
    enum class Kind { NextFrame, Seconds, Until, Done };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
    uint64_t order = 0;  // when the wait began, across all tasks of the thread
    // Kind::Done: the flag, sharing ownership of what holds it (null counts as done). A plain
    // pointer needs no heap as a std::function holding a shared_ptr would, on every wait.
    std::shared_ptr<const bool> done;
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr error;

    Task get_return_object() noexcept {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // Suspend at the end so the runner sees the outcome before it frees the frame.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  // A task never handed to a runner stops here (a failure of its first step is logged).
  ~Task();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Task(Handle h) : h_(h) {}
  Handle h_;
};

// Orders waits begun on this thread.
uint64_t nextWaitOrder() noexcept;

struct WaitAwaiter {
  Task::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept {
    wait.order = nextWaitOrder();
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};

// Resumes once the runner's now has reached the wait's start + s (s <= 0: the next resume).
inline WaitAwaiter waitSeconds(double s) {
  return {Task::Wait{Task::Wait::Kind::Seconds, s, {}, 0, {}}};
}
// Resumes in the first resume call of a later frame than the one the wait began in.
inline WaitAwaiter nextFrame() { return {Task::Wait{Task::Wait::Kind::NextFrame, 0, {}, 0, {}}}; }
// Resumes in the first resume call (after this one) in which ready() is true.
inline WaitAwaiter waitUntil(std::function<bool()> ready) {
  return {Task::Wait{Task::Wait::Kind::Until, 0, std::move(ready), 0, {}}};
}
// Resumes in the first resume call after the download (anything with a bool `done` flag) is
// done; a null download counts as done. Always suspends, even for a finished download.
template <class D>
WaitAwaiter waitFor(std::shared_ptr<D> d) {
  std::shared_ptr<const bool> flag;
  if (d) flag = std::shared_ptr<const bool>(d, &d->done);
  return {Task::Wait{Task::Wait::Kind::Done, 0, {}, 0, std::move(flag)}};
}

class TaskRunner {
 public:
  TaskRunner() = default;
  ~TaskRunner();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // Where waits begun outside resume() take their start time. May be null.
  void attachClock(const Clock* clock) { clock_ = clock; }

  // Takes over a task whose first step has already run; a finished one is dropped at once.
  void start(Task t, std::string name);
  // Steps, once each and in the order their waits began, the tasks whose waits are over.
  // Tasks that begin a wait during this call are not stepped again in it.
  void resume(double now, uint64_t frame);
  size_t active() const;
  bool isRunning(const std::string& name) const;
  // Ends every task of that name / every task (safe from inside a task).
  void stop(const std::string& name);
  void clear();

 private:
  struct Entry {
    Task::Handle handle;
    std::string name;
    double deadline = 0;
    uint64_t frame = 0;
    bool ended = false;
  };
  bool settle(Entry& e);  // after a step: false when the task has ended
  void arm(Entry& e) const;
  bool ready(Entry& e, double now, uint64_t frame);
  void sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  // Kept between calls, so that stepping due tasks and freeing ended ones allocate nothing
  // once they have grown to the number of tasks.
  std::vector<Entry*> due_;
  std::vector<std::unique_ptr<Entry>> dead_;
  const Clock* clock_ = nullptr;
  bool resuming_ = false;
  bool sweeping_ = false;
  double now_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine
