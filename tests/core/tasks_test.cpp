/*
 * Drives TaskRunner by hand: tasks are coroutines that record their steps, and resume(time, frame)
 * plays the part of the frame loop. start runs a task up to its first wait; each later resume
 * steps the tasks whose wait is over, in the order they began waiting. The tests read the order of
 * steps from a shared Trace and the lifetime of tasks from active and isRunning. Most pass made-up
 * times and frame numbers, and the clock tests attach a real Clock object.
 */
#include "engine/core/tasks.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// The name is taken by value, so the coroutine frame owns it across the wait. The trace is only
// referred to and must outlive the task.
Task sleeper(Trace& trace, std::string name, double seconds) {
  trace.push_back(name + " start");
  co_await waitSeconds(seconds);
  trace.push_back(name + " woke");
}

// Waits after its last step as well, so a framer of 3 steps needs three resumes on new frames to
// end.
Task framer(Trace& trace, int frames) {
  for (int i = 0; i < frames; ++i) {
    trace.push_back("frame step " + std::to_string(i));
    co_await nextFrame();
  }
}

TEST(Tasks, FirstStepRunsAtOnceAndTimeWaitsEndInTimeOrder) {
  Trace trace;
  TaskRunner runner;
  runner.start(sleeper(trace, "long", 1.0), "long");
  runner.start(sleeper(trace, "short", 0.5), "short");
  EXPECT_EQ(trace, (Trace{"long start", "short start"}));
  EXPECT_EQ(runner.active(), 2u);

  // The waits began at time 0, so the short one is due at 0.5 and not at 0.49. The wait is over
  // when the time equals its end.
  runner.resume(0.49, 1);
  EXPECT_EQ(trace.size(), 2u);
  runner.resume(0.5, 2);
  EXPECT_EQ(trace.back(), "short woke");
  EXPECT_TRUE(runner.isRunning("long"));
  EXPECT_FALSE(runner.isRunning("short"));
  runner.resume(1.0, 3);
  EXPECT_EQ(trace.back(), "long woke");
  EXPECT_EQ(runner.active(), 0u);
}

TEST(Tasks, DueTogetherResumeInTheOrderTheyBeganWaiting) {
  Trace trace;
  TaskRunner runner;
  runner.start(sleeper(trace, "a", 0.3), "a");
  runner.start(sleeper(trace, "b", 0.1), "b");
  runner.start(sleeper(trace, "c", 0.2), "c");
  // All three are overdue at time 5. The result follows the order of starting, not the due times,
  // which would give b, c, a.
  runner.resume(5, 1);
  EXPECT_EQ(trace, (Trace{"a start", "b start", "c start", "a woke", "b woke", "c woke"}));
}

TEST(Tasks, NextFrameResumesOncePerNewFrame) {
  Trace trace;
  TaskRunner runner;
  runner.start(framer(trace, 3), "frames");
  EXPECT_EQ(trace, Trace{"frame step 0"});
  runner.resume(0, 0);  // the frame the wait began in
  EXPECT_EQ(trace.size(), 1u);
  runner.resume(0, 1);
  runner.resume(0, 1);  // the same frame again: no second step
  EXPECT_EQ(trace, (Trace{"frame step 0", "frame step 1"}));
  runner.resume(0, 2);
  // Step 2 was the last one; this resume only lets the loop run out, so the trace stays at 3
  // entries.
  runner.resume(0, 3);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_EQ(runner.active(), 0u);
}

TEST(Tasks, AttachedClockStartsTimeWaitsAtTheCurrentFrame) {
  Clock clock;
  TaskRunner runner;
  runner.attachClock(&clock);
  Trace trace;
  // 30 frames at the default 1/60 s bring the clock to 0.5 without any resume. The wait of 0.5 s
  // must therefore end at 1.0; counted from 0 it would end in the first resume below.
  for (int i = 0; i < 30; ++i) clock.beginFrame();
  // Started from a frame's earlier steps: the wait counts from this frame's time, not from the
  // previous resume.
  runner.start(sleeper(trace, "t", 0.5), "t");
  for (int i = 0; i < 29; ++i) {
    clock.beginFrame();
    runner.resume(clock.time(), clock.frameCount());
  }
  EXPECT_EQ(trace.size(), 1u);
  clock.beginFrame();
  // 60 added steps of 1/60 may fall a hair short of 1.0, and the nanosecond covers that rounding.
  runner.resume(clock.time() + 1e-9, clock.frameCount());
  EXPECT_EQ(trace.back(), "t woke");
}

Task seconds(int& woke, int times) {
  for (int i = 0; i < times; ++i) {
    co_await waitSeconds(1);
    ++woke;
  }
}

TEST(Tasks, WholeSecondWaitsOnAFrameClockKeepTheirFrames) {
  // 1/60 s frames never add up to exactly one second: the waits must not slip a frame each.
  Clock clock;
  clock.useVirtual(60);
  TaskRunner runner;
  runner.attachClock(&clock);
  int woke = 0;
  runner.start(seconds(woke, 21), "seconds");
  // Wake number n belongs to frame 60n, for example the third to frame 180. A slip of one frame
  // per wait would already show at frame 60 or 120 and would add up to 21 frames by the end.
  for (int f = 1; f <= 21 * 60; ++f) {
    clock.beginFrame();
    runner.resume(clock.time(), clock.frameCount());
    if (f % 60 == 0) {
      EXPECT_EQ(woke, f / 60) << "frame " << f;
    }
  }
}

TEST(Tasks, ExceptionEndsOnlyThatTaskWithALogLine) {
  LogCapture capture(true);
  Trace trace;
  TaskRunner runner;
  // The trace comes in as a parameter because parameters are kept in the coroutine frame, while a
  // lambda's captures stay in the lambda object.
  auto failing = [](Trace& t, bool early) -> Task {
    if (early) throw std::runtime_error("before any wait");
    co_await nextFrame();
    t.push_back("failing step");
    throw std::out_of_range("number missing");
  };
  runner.start(failing(trace, true), "early");
  runner.start(failing(trace, false), "late");
  runner.start(framer(trace, 3), "survivor");
  runner.resume(0, 1);
  runner.resume(0, 2);
  EXPECT_TRUE(capture.contains("E task 'early' failed: before any wait"));
  EXPECT_TRUE(capture.contains("E task 'late' failed: number missing"));
  // "late" began waiting before "survivor", so its last step comes ahead of frame step 1. The
  // survivor has done its three steps but is still in the wait after them, hence running.
  EXPECT_EQ(trace, (Trace{"frame step 0", "failing step", "frame step 1", "frame step 2"}));
  EXPECT_FALSE(runner.isRunning("late"));
  EXPECT_TRUE(runner.isRunning("survivor"));
}

TEST(Tasks, TasksStartAndStopOthersFromInsideAStep) {
  Trace trace;
  TaskRunner runner;
  auto parent = [](TaskRunner& r, Trace& t) -> Task {
    co_await nextFrame();
    r.start(sleeper(t, "child", 0), "child");  // its first step runs here, its wake not yet
    t.push_back("parent after start");
    co_await nextFrame();
    r.stop("victim");
    r.clear();  // ends this task too; its frame is freed after the step
    t.push_back("parent after clear");
  };
  runner.start(parent(runner, trace), "parent");
  runner.start(framer(trace, 10), "victim");
  runner.resume(0, 1);
  // The child waits 0 seconds, yet a wait begun during a resume is not ended by that same resume,
  // so "child woke" is absent here.
  EXPECT_EQ(trace, (Trace{"frame step 0", "child start", "parent after start", "frame step 1"}));
  // The child began waiting before the parent did, so it wakes first and clear finds it finished.
  // The victim is stopped before its turn and adds no further step.
  runner.resume(0, 2);
  EXPECT_EQ(trace.back(), "parent after clear");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "child woke"), 1);
  EXPECT_EQ(runner.active(), 0u);
  runner.resume(0, 3);
  EXPECT_EQ(trace.back(), "parent after clear");
}

struct FakeTransfer {
  bool done = false;
};

TEST(Tasks, WaitForResumesAfterDoneEvenIfAlreadyDone) {
  Trace trace;
  TaskRunner runner;
  // The shared pointer is copied into the coroutine frame, so the transfer stays alive as long as
  // the task waits for it.
  auto fetch = [](Trace& t, std::shared_ptr<FakeTransfer> d) -> Task {
    co_await waitFor(d);
    t.push_back("got it");
  };
  auto pending = std::make_shared<FakeTransfer>();
  auto finished = std::make_shared<FakeTransfer>(FakeTransfer{true});
  runner.start(fetch(trace, pending), "pending");
  runner.start(fetch(trace, finished), "finished");
  // A null transfer counts as done and does not block the task for good.
  runner.start(fetch(trace, nullptr), "none");
  // Even a finished transfer makes the task wait for the next resume, so nothing runs on inside
  // start.
  EXPECT_TRUE(trace.empty());
  runner.resume(0, 1);
  EXPECT_EQ(trace.size(), 2u);
  runner.resume(0, 2);
  EXPECT_TRUE(runner.isRunning("pending"));
  pending->done = true;
  runner.resume(0, 3);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_EQ(runner.active(), 0u);
}

// Once the runner has held as many tasks, stepping the due ones allocates nothing: frame, time,
// condition and download waits, tasks ending on their own and tasks stopped among them.
TEST(Tasks, DueStepsAllocateNothingInSteadyState) {
  TaskRunner runner;
  long steps = 0;
  auto d = std::make_shared<FakeTransfer>(FakeTransfer{true});
  auto frames = [](long& n) -> Task {
    for (;;) {
      ++n;
      co_await nextFrame();
    }
  };
  auto timer = [](long& n) -> Task {
    for (;;) {
      ++n;
      co_await waitSeconds(0.05);
    }
  };
  auto until = [](long& n) -> Task {
    for (;;) {
      ++n;
      co_await waitUntil([&n] { return n % 2 == 0; });
    }
  };
  auto fetch = [](long& n, std::shared_ptr<FakeTransfer> t) -> Task {
    for (;;) {
      ++n;
      co_await waitFor(t);
    }
  };
  auto brief = [](int frames) -> Task {
    while (frames-- > 0) co_await nextFrame();
  };
  auto idle = []() -> Task { co_await waitSeconds(1e9); };
  runner.start(frames(steps), "frames");
  runner.start(timer(steps), "timer");
  runner.start(until(steps), "until");
  runner.start(fetch(steps, d), "fetch");
  // brief(n) ends at resume n. Those with 5 and 6 end during the warm-up, and those with 7 to 44
  // end while allocations are counted.
  for (int i = 0; i < 40; ++i) runner.start(brief(5 + i), "brief");
  for (int i = 0; i < 40; ++i) runner.start(idle(), "idle" + std::to_string(i));
  // Warm up: the runner's lists reach their sizes, one task of each ending kind goes.
  runner.resume(0, 1);
  runner.stop("idle0");
  for (uint64_t f = 2; f <= 6; ++f) runner.resume(0.1 * static_cast<double>(f), f);

  const long before = alloc_count::varauksia();
  const long stepsBefore = steps;
  size_t stopped = 1;
  for (uint64_t f = 7; f < 107; ++f) {
    // Time moves 0.1 s per resume, twice the timer's wait of 0.05 s, so the timer is due each
    // time.
    runner.resume(0.1 * static_cast<double>(f), f);
    if (f % 3 == 0) runner.stop("idle" + std::to_string(stopped++));  // short names: no heap
  }
  EXPECT_EQ(alloc_count::varauksia() - before, 0) << "allocations in 100 resumes with tasks due";
  // Frames, timer and fetch step once per resume, which makes 300 in 100 resumes. The until task
  // comes on top and is not counted on.
  EXPECT_GE(steps - stepsBefore, 300) << "the waiting tasks did step";
  EXPECT_FALSE(runner.isRunning("brief")) << "the brief tasks ended meanwhile";
  // idle0 went in the warm-up and 33 more at frames 9, 12 and so on up to 105, so stopped is 34.
  // The 4 endless tasks and 6 idle ones remain.
  EXPECT_EQ(runner.active(), 4u + 40u - stopped);
}

TEST(Tasks, ThrowingWaitConditionEndsTheTask) {
  LogCapture capture(true);
  TaskRunner runner;
  // The exception comes from the condition and not from the task's body, and the log line words
  // the two differently.
  auto t = []() -> Task { co_await waitUntil([]() -> bool { throw std::logic_error("boom"); }); };
  runner.start(t(), "cond");
  runner.resume(0, 1);
  EXPECT_TRUE(capture.contains("wait condition of task 'cond' failed: boom"));
  EXPECT_EQ(runner.active(), 0u);
}

TEST(Tasks, UnstartedOrClearedTasksFreeTheirFrames) {
  auto alive = std::make_shared<int>(0);
  auto holder = [](std::shared_ptr<int> p) -> Task {
    co_await nextFrame();
    ++*p;
  };
  { Task dropped = holder(alive); }
  // The task was never started, so the Task object itself has to free the frame and the pointer
  // copy in it.
  EXPECT_EQ(alive.use_count(), 1);
  TaskRunner runner;
  runner.start(holder(alive), "a");
  runner.start(holder(alive), "b");
  // One count is the test's own pointer and one is held by each waiting task.
  EXPECT_EQ(alive.use_count(), 3);
  runner.clear();
  EXPECT_EQ(alive.use_count(), 1);
  // Clearing destroys the tasks at their wait; the code after it does not run.
  EXPECT_EQ(*alive, 0);
}

}  // namespace
}  // namespace engine
