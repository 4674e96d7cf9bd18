// Counts heap allocations made by the process, by replacing the global allocation functions
// (bench/AllocCounter.cpp is linked into every benchmark).
//
// Finding a stray allocation: run a benchmark with ALLOC_TRACE=1 and every allocation its thread
// makes inside a `bench::TraceAllocations` scope (the benchmarks open one around each frame of
// play) prints its call stack on stderr, function names resolved from the binary's symbols:
//   ALLOC_TRACE=1 build/release/bench_GameFrame --benchmark_filter=PeakFrame 2>&1 | less
// ALLOC_TRACE_DEPTH=N prints N callers (16 by default). Off (the default) a scope costs one
// thread-local flag and the allocation functions one test of it.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();
// Those made by the calling thread only (the game's thread, without a saving worker's).
std::uint64_t threadAllocationCount();

// While one is alive, the calling thread's allocations print their call stacks when ALLOC_TRACE
// is set (and not "0"). Scopes nest.
class TraceAllocations final {
public:
    TraceAllocations();
    ~TraceAllocations();
    TraceAllocations(const TraceAllocations&) = delete;
    TraceAllocations& operator=(const TraceAllocations&) = delete;
};

} // namespace bench
