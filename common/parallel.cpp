#include "common/parallel.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

int ProcessorCount() {
  if (const char* text = std::getenv("PARALLOR_THREADS")) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && value >= 1) return int(std::min<long>(value, 1024));
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count >= 1) return count;
  }
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

// 0: no override in effect.
std::atomic<int> overrideThreads{0};

// The parts of one loop. Parts are handed out in increasing order from one counter.
struct Job {
  int64_t parts = 0;
  const std::function<void(int64_t)>* run = nullptr;
  std::atomic<int64_t> next{0};
  // The first failed part, and what it threw; parts after it are skipped.
  std::atomic<int64_t> failedAt{std::numeric_limits<int64_t>::max()};
  std::mutex errorMutex;
  std::exception_ptr error;

  void Work() {
    while (true) {
      const int64_t part = next.fetch_add(1, std::memory_order_relaxed);
      if (part >= parts) return;
      if (part > failedAt.load(std::memory_order_acquire)) continue;
      try {
        (*run)(part);
      } catch (...) {
        std::lock_guard lock(errorMutex);
        if (part < failedAt.load(std::memory_order_relaxed)) {
          failedAt.store(part, std::memory_order_release);
          error = std::current_exception();
        }
      }
    }
  }
};

thread_local bool insidePart = false;

// A child made by fork() has none of the pool's threads; its loops run on their own.
std::atomic<bool> forkedChild{false};

class Pool {
 public:
  explicit Pool(int threads) {
    workers_.reserve(size_t(std::max(threads - 1, 0)));
    for (int i = 0; i + 1 < threads; ++i) {
      try {
        workers_.emplace_back([this, i] { Serve(i); });
      } catch (const std::system_error&) {
        break;  // the system gives no more threads: the loops make do with those there are
      }
    }
  }
  int Workers() const { return int(workers_.size()); }

  // Runs the job with up to `helpers` workers beside the calling thread. False when the
  // pool is busy with another loop.
  bool TryRun(Job& job, int helpers) {
    std::unique_lock busy(busy_, std::try_to_lock);
    if (!busy.owns_lock()) return false;
    helpers = std::min(helpers, Workers());
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      helpers_ = helpers;
      joined_ = 0;
      left_ = 0;
      closed_ = false;
      ++generation_;
    }
    if (helpers > 0) wake_.notify_all();
    insidePart = true;
    job.Work();
    insidePart = false;
    std::unique_lock lock(mutex_);
    // Helpers that have not joined yet (on a busy machine they may not have run at all)
    // stay out; the ones inside may still be running their last part.
    closed_ = true;
    done_.wait(lock, [&] { return left_ == joined_; });
    job_ = nullptr;
    return true;
  }

 private:
  void Serve(int index) {
    insidePart = true;
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (index >= helpers_ || closed_) continue;
      Job* job = job_;
      ++joined_;
      lock.unlock();
      job->Work();
      lock.lock();
      if (++left_ == joined_ && closed_) done_.notify_one();
    }
  }

  std::vector<std::thread> workers_;
  std::mutex busy_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;
  Job* job_ = nullptr;
  int helpers_ = 0;
  int joined_ = 0;
  int left_ = 0;
  bool closed_ = false;
};

int ThreadsOfThePool() {
  ::pthread_atfork(nullptr, nullptr, [] { forkedChild.store(true); });
  return ProcessorCount();
}

// Made once and never taken down: its threads wait for work until the process ends, and a
// child made by fork() never touches it.
Pool& ThePool() {
  static Pool* pool = new Pool(ThreadsOfThePool());
  return *pool;
}

// Runs parts 0..parts - 1 with up to `threads` threads, carrying back the first failure.
void RunParts(int64_t parts, int threads, const std::function<void(int64_t)>& run) {
  if (parts <= 0) return;
  if (parts == 1 || threads <= 1 || insidePart || forkedChild.load(std::memory_order_relaxed)) {
    for (int64_t part = 0; part < parts; ++part) run(part);
    return;
  }
  Job job;
  job.parts = parts;
  job.run = &run;
  if (!ThePool().TryRun(job, int(std::min<int64_t>(threads - 1, parts - 1)))) {
    for (int64_t part = 0; part < parts; ++part) run(part);
    return;
  }
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace

int ParallelThreads() {
  const int forced = overrideThreads.load(std::memory_order_relaxed);
  if (forced >= 1) return forced;
  static const int processors = ProcessorCount();
  return processors;
}

ScopedParallelThreads::ScopedParallelThreads(int threads)
    : previous_(overrideThreads.exchange(std::max(threads, 1))) {}

ScopedParallelThreads::~ScopedParallelThreads() { overrideThreads.store(previous_); }

void ParallelFor(int64_t count, int64_t grain,
                 const std::function<void(int64_t begin, int64_t end)>& body) {
  if (count <= 0) return;
  grain = std::max<int64_t>(grain, 1);
  const int threads = ParallelThreads();
  // A few parts a thread even out parts that cost more than others (rows of a depth edge,
  // a core that is busy elsewhere); each part is whole grains.
  const int64_t grains = (count + grain - 1) / grain;
  const int64_t parts = threads <= 1 ? 1 : std::min<int64_t>(grains, int64_t(threads) * 4);
  const std::function<void(int64_t)> run = [&](int64_t part) {
    const int64_t begin = std::min(count, (grains * part / parts) * grain);
    const int64_t end = std::min(count, (grains * (part + 1) / parts) * grain);
    if (begin < end) body(begin, end);
  };
  RunParts(parts, threads, run);
}

void ParallelTasks(int64_t count, const std::function<void(int64_t index)>& task) {
  RunParts(count, ParallelThreads(), task);
}
