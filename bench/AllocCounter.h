// Counts heap allocations made by the process, by replacing the global allocation functions
// (bench/AllocCounter.cpp is linked into every benchmark).
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();
// Those made by the calling thread only (the game's thread, without a saving worker's).
std::uint64_t threadAllocationCount();

} // namespace bench
