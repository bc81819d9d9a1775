#pragma once
// The floor of steps that work in memory: one memcpy of the bytes the step must read and
// write, between buffers that are already in memory.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"

namespace bench_floor {

// Registers "<name>/floor": one memcpy of `bytes` an iteration.
inline void RegisterMemcpyFloor(const std::string& name, size_t bytes) {
  benchmark::RegisterBenchmark((name + "/floor").c_str(), [bytes](benchmark::State& state) {
    std::vector<uint8_t> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace bench_floor
