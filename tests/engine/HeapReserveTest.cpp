#include "engine/HeapReserve.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// The reserve must stay with the process as free heap: memory handed back to the system would be
// mapped again, page by page, by the frame that builds the next scene.
TEST(HeapReserveTest, TheReservedMemoryStaysWithTheProcessAndIsMadeOnce) {
    constexpr std::size_t kBytes = 2u << 20;
    const std::size_t made = eng::reserveHeap(kBytes);
    constexpr std::size_t kSlack = 64 * 1024; // a block's worth of the allocator's own bookkeeping
    EXPECT_GE(made + kSlack, kBytes);
    // Free in the process's heap now: at least the reserve (part of it may have been free before).
    EXPECT_GE(mallinfo2().fordblks + kSlack, made);
    EXPECT_EQ(eng::reserveHeap(kBytes), 0u);
}
#endif

} // namespace
