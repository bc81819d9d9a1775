#pragma once
// Parallel loops over rows (or any independent items) on one pool of worker threads, made
// at the first use and sized to the processors this process may run on. The calling thread
// joins every loop and the call returns only when every chunk has run, so to the
// caller a loop is one ordinary, blocking step: no message is processed meanwhile and the
// results are the same as those of a plain loop for any number of threads, as long as the
// chunks write disjoint data.
//
// Failures: an exception thrown by a chunk is carried back to the calling thread and thrown
// there once every chunk still running has ended. When several chunks fail, the one that
// comes first in the loop's order is thrown, as a plain loop would have; chunks after a
// failed one that have not started yet are skipped, chunks before it all run.
//
// A loop started inside a chunk of another loop (or from a second thread while a loop runs)
// runs on the calling thread alone.
#include <cstdint>
#include <functional>

// body(begin, end) for consecutive ranges that cover [0, count) exactly once, each at least
// `grain` long except the last. The ranges depend only on count, grain and the thread count
// in effect, never on timing.
void ParallelFor(int64_t count, int64_t grain,
                 const std::function<void(int64_t begin, int64_t end)>& body);

// task(i) for every i in [0, count), each as its own chunk; suited to a few long tasks such
// as file writes. The lower indices are started first.
void ParallelTasks(int64_t count, const std::function<void(int64_t index)>& task);

// The number of threads a loop uses: the processors this process may use, or the value of
// the environment variable PARALLOR_THREADS (1 and more) when it is set, unless a
// ScopedParallelThreads is in effect.
int ParallelThreads();

// For tests and benchmarks: while it lives, loops split their work as for `threads`
// threads (1 runs every loop as one plain loop on the calling thread). More threads than
// the pool has are split as asked and run by the threads there are.
class ScopedParallelThreads {
 public:
  explicit ScopedParallelThreads(int threads);
  ~ScopedParallelThreads();
  ScopedParallelThreads(const ScopedParallelThreads&) = delete;
  ScopedParallelThreads& operator=(const ScopedParallelThreads&) = delete;

 private:
  int previous_;
};
