/*
 * Spreads plain work over the processors this process may use, through one pool kept for the whole
 * process. The calling thread publishes a task and its count under the mutex, then takes indices
 * from a shared atomic counter alongside the workers. The pool holds one loop at a time, so calls
 * must neither overlap nor nest.
 */
#include "bench/support/all_cores.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/support/bench_main.h"

namespace bench_floor {

namespace {

// Workers wait for a loop, take its indices one by one and report when none is left. They
// live as long as the process.
class Pool {
 public:
  explicit Pool(int threads) : threads_(threads) {
    for (int i = 0; i < threads; ++i) std::thread([this] { Work(); }).detach();
  }

  void Run(int64_t count, const std::function<void(int64_t)>& task) {
    std::unique_lock lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    // Every worker must report, even one that finds no index left, so none still reads the task or
    // counter when the next loop resets them.
    busy_ = threads_;
    ++loop_;
    start_.notify_all();
    lock.unlock();
    Drain();
    lock.lock();
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  void Work() {
    uint64_t seen = 0;
    for (;;) {
      std::unique_lock lock(mutex_);
      // Comparing loop numbers keeps a worker from running again on a spurious wakeup or on the
      // loop it just finished.
      start_.wait(lock, [&] { return loop_ != seen; });
      seen = loop_;
      lock.unlock();
      Drain();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }
  void Drain() {
    for (int64_t i = next_++; i < count_; i = next_++) (*task_)(i);
  }

  const int threads_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int64_t)>* task_ = nullptr;
  int64_t count_ = 0;
  std::atomic<int64_t> next_{0};
  int busy_ = 0;
  uint64_t loop_ = 0;
};

Pool& ThePool() {
  // The caller is the remaining thread; with one processor there are no workers and Run does
  // everything itself.
  static Pool* pool = new Pool(Cores() - 1);  // never destroyed, as its workers
  return *pool;
}

}  // namespace

int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return int(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(1, CPU_COUNT(&set));
}

void OnAllCores(int64_t count, const std::function<void(int64_t index)>& task) {
  ThePool().Run(count, task);
}

void MemcpyOnAllCores(void* to, const void* from, size_t bytes) {
  const int64_t slices = Cores();
  // Rounded up so that no byte is left over: 10 bytes on 4 processors give slices of 3, 3, 3 and
  // 1.
  const size_t slice = (bytes + size_t(slices) - 1) / size_t(slices);
  OnAllCores(slices, [&](int64_t i) {
    const size_t begin = std::min(bytes, size_t(i) * slice);
    const size_t end = std::min(bytes, begin + slice);
    std::memcpy(static_cast<uint8_t*>(to) + begin, static_cast<const uint8_t*>(from) + begin, end - begin);
  });
}

void RegisterAllCoresMemcpyFloor(const std::string& name, size_t bytes) {
  benchmark::RegisterBenchmark((name + "/floor-all-cores").c_str(), [bytes](benchmark::State& state) {
    // Filled before the timed loop, so first touches are not measured.
    std::vector<uint8_t> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
      MemcpyOnAllCores(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace bench_floor
