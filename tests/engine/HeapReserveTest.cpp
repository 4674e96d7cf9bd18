#include "engine/HeapReserve.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under a sanitizer the allocator is the sanitizer's own: glibc's figures say nothing about it.
#if defined(__SANITIZE_ADDRESS__)
#define RELVANO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define RELVANO_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(RELVANO_OWN_ALLOCATOR)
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
