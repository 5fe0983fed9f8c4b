#include "engine/core/tasks.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/core/guard.hpp"

namespace engine {

namespace {
void reportFailure(const std::string& name, const std::exception_ptr& error) {
  logFailure("task '" + name + "'", exceptionMessage(error));
}
}  // namespace

uint64_t nextWaitOrder() noexcept {
  thread_local uint64_t order = 0;
  return ++order;
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    Task old(std::move(*this));
    h_ = std::exchange(other.h_, {});
  }
  return *this;
}

Task::~Task() {
  if (!h_) return;
  if (h_.done() && h_.promise().error) reportFailure("(not started)", h_.promise().error);
  h_.destroy();
}

TaskRunner::~TaskRunner() {
  for (auto& e : entries_) e->handle.destroy();
}

void TaskRunner::start(Task t, std::string name) {
  Task::Handle h = t.release();
  if (!h) return;
  auto e = std::make_unique<Entry>();
  e->handle = h;
  e->name = std::move(name);
  if (!settle(*e)) {
    h.destroy();
    return;
  }
  entries_.push_back(std::move(e));
}

bool TaskRunner::settle(Entry& e) {
  if (e.handle.done()) {
    if (e.handle.promise().error) reportFailure(e.name, e.handle.promise().error);
    return false;
  }
  arm(e);
  return true;
}

void TaskRunner::arm(Entry& e) const {
  double now = now_;
  uint64_t frame = frame_;
  if (!resuming_ && clock_) {
    now = clock_->time();
    frame = clock_->frameCount();
  }
  const Task::Wait& w = e.handle.promise().wait;
  e.deadline = now + w.seconds;
  e.frame = frame;
}

bool TaskRunner::ready(Entry& e, double now, uint64_t frame) {
  Task::Wait& w = e.handle.promise().wait;
  switch (w.kind) {
    case Task::Wait::Kind::NextFrame: return frame > e.frame;
    // Frame times add up with rounding: a wait that ends within a microsecond of a frame
    // ends in that frame, not one frame late.
    case Task::Wait::Kind::Seconds: return now >= e.deadline - 1e-6;
    case Task::Wait::Kind::Until:
      // Asked every frame while the task waits: the failure's text is made only on failure.
      try {
        return !w.until || w.until();
      } catch (...) {
        logFailure("wait condition of task '" + e.name + "'", currentExceptionMessage());
        e.ended = true;
        return false;
      }
    case Task::Wait::Kind::Done: return !w.done || *w.done;
  }
  return false;
}

void TaskRunner::resume(double now, uint64_t frame) {
  if (resuming_) return;  // a task calling resume would step itself re-entrantly
  resuming_ = true;
  now_ = now;
  frame_ = frame;

  due_.clear();
  for (auto& e : entries_)
    if (!e->ended && ready(*e, now, frame)) due_.push_back(e.get());
  // Wait orders are unique, so a plain sort keeps the order and, unlike stable_sort, needs no
  // buffer from the heap.
  std::sort(due_.begin(), due_.end(), [](const Entry* a, const Entry* b) {
    return a->handle.promise().wait.order < b->handle.promise().wait.order;
  });
  // Entries are heap-held, so tasks started by a step do not move the ones still due.
  for (Entry* e : due_) {
    if (e->ended) continue;  // stopped by an earlier step of this call
    e->handle.resume();
    if (!settle(*e)) e->ended = true;
  }

  resuming_ = false;
  sweep();
}

size_t TaskRunner::active() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

bool TaskRunner::isRunning(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->ended && e->name == name; });
}

void TaskRunner::stop(const std::string& name) {
  for (auto& e : entries_)
    if (e->name == name) e->ended = true;
  if (!resuming_) sweep();
}

void TaskRunner::clear() {
  for (auto& e : entries_) e->ended = true;
  if (!resuming_) sweep();
}

void TaskRunner::sweep() {
  // Frames are freed only outside resume: the task that asked for the stop may still be running.
  auto kept = entries_.begin();
  for (auto& e : entries_) {
    if (e->ended) {
      dead_.push_back(std::move(e));
      continue;
    }
    if (&*kept != &e) *kept = std::move(e);
    ++kept;
  }
  entries_.erase(kept, entries_.end());
  // Destroying a frame runs its locals' destructors, which may start or stop tasks; a stop
  // then sweeps into dead_ and leaves the freeing to this loop.
  if (sweeping_) return;
  sweeping_ = true;
  for (size_t i = 0; i < dead_.size(); ++i) dead_[i]->handle.destroy();
  dead_.clear();
  sweeping_ = false;
}

}  // namespace engine
