// Heap memory made ready before it is needed. Building a scene allocates a few megabytes at once;
// fresh memory costs the kernel a page fault on its first touch (about two microseconds a page
// here), which was a third of the frame that built the game scene. reserveHeap touches the memory
// ahead (at launch) and gives it back to the allocator in one piece that stays with the process.
#pragma once

#include <cstddef>

namespace eng {

// Grows the heap by about bytes, touched page by page, and frees it again so that later
// allocations are carved from memory already in place. Once per process: later calls (a second
// runtime in the same process) do nothing. Returns the bytes made ready by this call.
std::size_t reserveHeap(std::size_t bytes);

} // namespace eng
