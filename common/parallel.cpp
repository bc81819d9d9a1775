#include "common/parallel.h"

#include <limits.h>
#include <malloc.h>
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

// Counted once: the pool's size and the loops' default share it.
int Processors() {
  static const int processors = ProcessorCount();
  return processors;
}

// 0: no override in effect.
std::atomic<int> overrideThreads{0};

// The chunks of one loop. Chunks are handed out in increasing order from one counter.
struct Job {
  int64_t chunks = 0;
  const std::function<void(int64_t)>* run = nullptr;
  std::atomic<int64_t> next{0};
  // The first failed chunk, and what it threw; chunks after it are skipped.
  std::atomic<int64_t> failedAt{std::numeric_limits<int64_t>::max()};
  std::mutex errorMutex;
  std::exception_ptr error;

  void Work() {
    while (true) {
      const int64_t chunk = next.fetch_add(1, std::memory_order_relaxed);
      if (chunk >= chunks) return;
      if (chunk > failedAt.load(std::memory_order_acquire)) continue;
      try {
        (*run)(chunk);
      } catch (...) {
        std::lock_guard lock(errorMutex);
        if (chunk < failedAt.load(std::memory_order_relaxed)) {
          failedAt.store(chunk, std::memory_order_release);
          error = std::current_exception();
        }
      }
    }
  }
};

thread_local bool insideChunk = false;

// A child made by fork() has none of the pool's threads; its loops run on their own.
std::atomic<bool> forkedChild{false};

// A worker's stack. The chunks run pixel loops and file writes that keep their data on the
// heap, so a small stack serves them; the default (8 MB or more, the stack limit of the
// process) would reserve address space by the processor for nothing.
constexpr size_t kWorkerStack = size_t(2) << 20;

// Each thread that allocates while another holds the main arena gets an arena of its own,
// and glibc reserves 64 MB of address space for each, up to eight a processor: on 15
// processors near a gigabyte reserved for a few megabytes used, so that under an
// address-space limit (ulimit -v) a merge that would fit says "Out of memory". The pictures
// are mappings of their own; the few small allocations of the workers share these arenas.
constexpr int kMallocArenas = 4;

void BoundMallocArenas() {
  // The user's own setting wins.
  if (!std::getenv("MALLOC_ARENA_MAX")) ::mallopt(M_ARENA_MAX, kMallocArenas);
}

class Pool {
 public:
  explicit Pool(int threads) {
    BoundMallocArenas();
    pthread_attr_t attr;
    const bool sized = ::pthread_attr_init(&attr) == 0;
    if (sized) ::pthread_attr_setstacksize(&attr, std::max<size_t>(kWorkerStack, PTHREAD_STACK_MIN));
    starts_.reserve(size_t(std::max(threads - 1, 0)));
    for (int i = 0; i + 1 < threads; ++i) {
      starts_.push_back(Start{this, i});
      pthread_t thread;
      if (::pthread_create(&thread, sized ? &attr : nullptr, &Pool::Run, &starts_.back()) != 0) {
        starts_.pop_back();
        break;  // the system gives no more threads: the loops make do with those there are
      }
      ::pthread_detach(thread);
    }
    if (sized) ::pthread_attr_destroy(&attr);
  }
  int Workers() const { return int(starts_.size()); }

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
    insideChunk = true;
    job.Work();
    insideChunk = false;
    std::unique_lock lock(mutex_);
    // Helpers that have not joined yet (on a busy machine they may not have run at all)
    // stay out; the ones inside may still be running their last chunk.
    closed_ = true;
    done_.wait(lock, [&] { return left_ == joined_; });
    job_ = nullptr;
    return true;
  }

 private:
  void Serve(int index) {
    insideChunk = true;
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

  struct Start {
    Pool* pool;
    int index;
  };
  static void* Run(void* start) {
    const Start& s = *static_cast<Start*>(start);
    s.pool->Serve(s.index);
    return nullptr;
  }

  std::vector<Start> starts_;  // reserved up front: each worker keeps a pointer to its own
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
  return Processors();
}

// Made once and never taken down: its threads wait for work until the process ends, and a
// child made by fork() never touches it.
Pool& ThePool() {
  static Pool* pool = new Pool(ThreadsOfThePool());
  return *pool;
}

// Runs chunks 0..chunks - 1 with up to `threads` threads, carrying back the first failure.
void RunChunks(int64_t chunks, int threads, const std::function<void(int64_t)>& run) {
  if (chunks <= 0) return;
  if (chunks == 1 || threads <= 1 || insideChunk || forkedChild.load(std::memory_order_relaxed)) {
    for (int64_t chunk = 0; chunk < chunks; ++chunk) run(chunk);
    return;
  }
  Job job;
  job.chunks = chunks;
  job.run = &run;
  if (!ThePool().TryRun(job, int(std::min<int64_t>(threads - 1, chunks - 1)))) {
    for (int64_t chunk = 0; chunk < chunks; ++chunk) run(chunk);
    return;
  }
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace

int ParallelThreads() {
  const int forced = overrideThreads.load(std::memory_order_relaxed);
  if (forced >= 1) return forced;
  return Processors();
}

ScopedParallelThreads::ScopedParallelThreads(int threads)
    : previous_(overrideThreads.exchange(std::max(threads, 1))) {}

ScopedParallelThreads::~ScopedParallelThreads() { overrideThreads.store(previous_); }

void ParallelFor(int64_t count, int64_t grain,
                 const std::function<void(int64_t begin, int64_t end)>& body) {
  if (count <= 0) return;
  grain = std::max<int64_t>(grain, 1);
  const int threads = ParallelThreads();
  // A few chunks a thread even out chunks that cost more than others (rows of a depth edge,
  // a core that is busy elsewhere); each chunk is whole grains.
  const int64_t grains = (count + grain - 1) / grain;
  const int64_t chunks = threads <= 1 ? 1 : std::min<int64_t>(grains, int64_t(threads) * 4);
  const std::function<void(int64_t)> run = [&](int64_t chunk) {
    const int64_t begin = std::min(count, (grains * chunk / chunks) * grain);
    const int64_t end = std::min(count, (grains * (chunk + 1) / chunks) * grain);
    if (begin < end) body(begin, end);
  };
  RunChunks(chunks, threads, run);
}

void ParallelTasks(int64_t count, const std::function<void(int64_t index)>& task) {
  RunChunks(count, ParallelThreads(), task);
}
