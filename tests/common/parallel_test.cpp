#include "common/parallel.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Includes a single thread and far more threads than some of the cases have chunks.
const int kThreadCounts[] = {1, 2, 3, 7, 16, 64};

TEST(ParallelFor, CoversEveryIndexOnceInWholeGrains) {
  const struct {
    int64_t count, grain;
  } cases[] = {{1, 1}, {7, 1}, {100, 1}, {100, 7}, {1000, 64}, {5, 100}, {4097, 3}};
  for (int threads : kThreadCounts) {
    ScopedParallelThreads scope(threads);
    for (const auto& c : cases) {
      std::vector<std::atomic<int>> seen(size_t(c.count));
      std::atomic<int> shortRanges{0};
      ParallelFor(c.count, c.grain, [&](int64_t begin, int64_t end) {
        ASSERT_LT(begin, end);
        // A range may span several grains, but only the one that reaches count may be shorter than
        // a grain. With 100 and 7, fourteen grains end at 98 and the last holds 98 and 99.
        if (begin % c.grain != 0) ++shortRanges;
        if (end != c.count && (end - begin) < c.grain) ++shortRanges;
        for (int64_t i = begin; i < end; ++i) ++seen[size_t(i)];
      });
      for (int64_t i = 0; i < c.count; ++i)
        ASSERT_EQ(seen[size_t(i)].load(), 1) << threads << " threads, " << c.count << "/" << c.grain;
      EXPECT_EQ(shortRanges.load(), 0);
    }
  }
}

TEST(ParallelFor, NothingToDoRunsNothing) {
  // A plain bool will do, since the body must not be entered at all, not even with an empty range.
  bool ran = false;
  ParallelFor(0, 1, [&](int64_t, int64_t) { ran = true; });
  ParallelTasks(0, [&](int64_t) { ran = true; });
  EXPECT_FALSE(ran);
}

TEST(ParallelFor, UsesOtherThreadsWhenAsked) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor";
  ScopedParallelThreads scope(4);
  std::atomic<int> inside{0}, most{0};
  ParallelTasks(4, [&](int64_t) {
    const int now = ++inside;
    int seen = most.load();
    // Raises most to now without a lock. A failed exchange loads the current maximum into seen, so
    // the loop ends once this thread has stored its count or another has stored one at least as
    // high.
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    // Wait a little for the others, so that overlapping chunks can be seen.
    for (int spin = 0; spin < 2000 && most.load() < 2; ++spin) std::this_thread::yield();
    --inside;
  });
  EXPECT_GE(most.load(), 2);
}

TEST(ParallelFor, OneThreadIsOnePlainLoopOnTheCaller) {
  ScopedParallelThreads scope(1);
  const auto caller = std::this_thread::get_id();
  // Needs no atomic, because every call has to come on the calling thread. The grain of 1 must not
  // split the loop here.
  int calls = 0;
  ParallelFor(1000, 1, [&](int64_t begin, int64_t end) {
    ++calls;
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 1000);
  });
  EXPECT_EQ(calls, 1);
}

// The failure of the first failing chunk in order reaches the caller, whatever the thread
// count and whichever chunk fails first in time; the chunks before it have all run.
TEST(ParallelFor, TheFirstFailureInOrderIsThrownOnTheCaller) {
  for (int threads : kThreadCounts) {
    ScopedParallelThreads scope(threads);
    std::vector<std::atomic<int>> ran(40);
    try {
      ParallelTasks(40, [&](int64_t i) {
        // Later chunks fail sooner, so that a wrong pick would be seen.
        if (i == 31 || i == 12 || i == 25) {
          // Chunk 12 waits 28 microseconds, 25 waits 15 and 31 waits 9, so the failure that must
          // win tends to come last.
          std::this_thread::sleep_for(std::chrono::microseconds(40 - i));
          throw std::runtime_error("chunk " + std::to_string(i));
        }
        ++ran[size_t(i)];
      });
      FAIL() << "no exception with " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "chunk 12") << threads << " threads";
    }
    // Chunks after 12 are left unchecked, as they may or may not have run when the failure is
    // reported.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ran[size_t(i)].load(), 1) << i;
  }
}

TEST(ParallelFor, ALoopInsideALoopRunsOnItsThread) {
  ScopedParallelThreads scope(8);
  std::vector<std::atomic<int>> seen(64 * 64);
  ParallelFor(64, 1, [&](int64_t begin, int64_t end) {
    for (int64_t outer = begin; outer < end; ++outer) {
      const auto here = std::this_thread::get_id();
      ParallelFor(64, 1, [&](int64_t b, int64_t e) {
        // The inner loop must stay on the thread that runs the outer chunk. If it waited for pool
        // threads that were themselves waiting in inner loops, none could go on.
        EXPECT_EQ(std::this_thread::get_id(), here);
        for (int64_t inner = b; inner < e; ++inner) ++seen[size_t(outer * 64 + inner)];
      });
    }
  });
  for (auto& s : seen) ASSERT_EQ(s.load(), 1);
}

TEST(ParallelFor, LoopsFromTwoThreadsAtOnceBothComplete) {
  ScopedParallelThreads scope(8);
  std::atomic<int64_t> total{0};
  auto work = [&] {
    for (int round = 0; round < 50; ++round)
      ParallelFor(1000, 10, [&](int64_t begin, int64_t end) { total += end - begin; });
  };
  std::thread other(work);
  work();
  // Joined before total is read, so that both callers' 50 rounds of 1000 are in it.
  other.join();
  EXPECT_EQ(total.load(), 2 * 50 * 1000);
}

// A child process made after the pool has its threads has none of them; its loops still
// run to their end.
TEST(ParallelFor, AForkedChildRunsItsLoopsItself) {
  ScopedParallelThreads scope(8);
  ParallelFor(100, 1, [](int64_t, int64_t) {});  // the pool exists now
  EXPECT_EXIT(
      {
        std::atomic<int64_t> total{0};
        ParallelFor(1000, 1, [&](int64_t begin, int64_t end) { total += end - begin; });
        // _exit: the child runs no exit handlers, among them the leak checker's, whose
        // stopping of threads that the child does not have can hang under the sanitizers.
        ::_exit(total.load() == 1000 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}


// The sanitizers reserve terabytes of address space for themselves; the limit is the plain
// build's to meet.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// What the pool's threads reserve stays near what the pictures need: a modest merge (4 x 6
// inches, seven views) with many workers runs under a 2 GB address-space limit, as in a
// container or batch system that sets one (ulimit -v). It runs as a process of its own, so
// that its pool is made under the limit.
TEST(ParallelFor, AModestMergeWithManyWorkersFitsUnderATwoGigabyteAddressSpace) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
    ::setrlimit(RLIMIT_AS, &limit);
    ::setenv("PARALLOR_THREADS", "32", 1);
    ::unsetenv("MALLOC_ARENA_MAX");
    ::execl(PARALLOR_MERGE_PROBE, PARALLOR_MERGE_PROBE, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
}
#endif

}  // namespace
