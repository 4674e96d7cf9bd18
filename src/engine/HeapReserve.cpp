#include "engine/HeapReserve.h"

#include <cstdlib>
#include <vector>

namespace eng {
namespace {

// Blocks small enough to come from the heap proper (the allocator maps larger ones on their own
// and unmaps them when freed).
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kPage = 4096;

} // namespace

std::size_t reserveHeap(std::size_t bytes) {
    static bool reserved = false;
    if (reserved) return 0;
    reserved = true;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (std::size_t made = 0; made < bytes; made += kBlock) {
        auto* p = static_cast<volatile char*>(std::malloc(kBlock));
        if (!p) break;
        for (std::size_t at = 0; at < kBlock; at += kPage)
            p[at] = 0;
        blocks.push_back(const_cast<char*>(p));
    }
    if (blocks.empty()) return 0;
    // The last block, at the top of the heap, is kept for good: the others, freed, merge into one
    // free piece below it instead of into the top of the heap, which the allocator would hand
    // back to the system at once.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
        std::free(blocks[i]);
    return (blocks.size() - 1) * kBlock;
}

} // namespace eng
