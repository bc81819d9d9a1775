#pragma once
// The floors of steps that run on every processor: the same plain work (memcpy, files
// written and read) spread over one thread per processor this process may use, on a pool
// of its own, so that a parallel step is held against what all cores can do and not only
// against one thread.
#include <cstdint>
#include <functional>
#include <string>

namespace bench_floor {

// The processors this process may run on.
int Cores();

// task(i) for every i in [0, count), taken in turn by one thread per processor (the
// calling thread one of them); returns when all have run.
void OnAllCores(int64_t count, const std::function<void(int64_t index)>& task);

// One memcpy of `bytes` from `from` to `to`, in one slice per processor.
void MemcpyOnAllCores(void* to, const void* from, size_t bytes);

// Registers "<name>/floor-all-cores": one memcpy of `bytes` on all cores an iteration.
void RegisterAllCoresMemcpyFloor(const std::string& name, size_t bytes);

}  // namespace bench_floor
