/*
 * Each replaced operator new goes through one of three allocate functions, which call count before
 * asking the C library for memory. count raises a process-wide and a per-thread total, then hands
 * the size to trace, which prints the stack only inside an armed scope with tracing switched on.
 * The totals only grow, since the delete operators just free, so a caller takes two readings and
 * subtracts. The depth of this call chain is fixed by kOwnFrames: a helper added or removed
 * between operator new and printCallStack shifts the first printed frame.
 */
#include "AllocCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef RELVANO_HAVE_LIBBACKTRACE
#include <backtrace.h>
#include <cxxabi.h>
#else
#include <execinfo.h>
#endif

namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<std::uint64_t> gAllocations{0};
// The calling thread's own: a frame's figure must not take in what a worker allocates meanwhile.
thread_local std::uint64_t tAllocations = 0;
// Open TraceAllocations scopes on this thread, and whether a call stack is being printed (what
// printing allocates is neither counted nor traced).
thread_local int tArmed = 0;
thread_local bool tTracing = false;

// Runs inside operator new, so the initialiser must not allocate with new: it would re-enter this
// static while it is being initialised. The environment is read once, and later changes to it have
// no effect.
bool traceWanted() {
    static const bool wanted = [] {
        const char* v = std::getenv("ALLOC_TRACE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return wanted;
}

int traceDepth() {
    static const int depth = [] {
        const char* v = std::getenv("ALLOC_TRACE_DEPTH");
        // atoi gives 0 for text that is not a number, so "abc", "0" and "-3" all fall back to 16.
        const int n = v ? std::atoi(v) : 0;
        return n > 0 ? n : 16;
    }();
    return depth;
}

#ifdef RELVANO_HAVE_LIBBACKTRACE
struct Walk {
    backtrace_state* state;
    int left;
};

// Only reports: the allocation being traced still goes ahead, without its stack.
void onError(void*, const char* message, int) {
    std::fprintf(stderr, "    (no call stack: %s)\n", message);
}

void printSymbol(void* data, std::uintptr_t pc, const char* symbol, std::uintptr_t, std::uintptr_t) {
    int status = 0;
    // Returns null for a name that is not mangled, such as main, and the raw name is printed then.
    // The buffer comes from malloc, hence free.
    char* readable = symbol ? abi::__cxa_demangle(symbol, nullptr, nullptr, &status) : nullptr;
    std::fprintf(stderr, "    %#zx %s\n", static_cast<std::size_t>(pc),
                 readable ? readable : (symbol ? symbol : "??"));
    std::free(readable);
    (void)data;
}

int printFrame(void* data, std::uintptr_t pc, const char* file, int line, const char* function) {
    auto* walk = static_cast<Walk*>(data);
    // A nonzero return ends the walk. With left at 16, sixteen calls print and the seventeenth
    // stops.
    if (pc == static_cast<std::uintptr_t>(-1) || walk->left-- <= 0) return 1;
    if (function) {
        int status = 0;
        char* readable = abi::__cxa_demangle(function, nullptr, nullptr, &status);
        std::fprintf(stderr, "    %#zx %s %s:%d\n", static_cast<std::size_t>(pc),
                     readable ? readable : function, file ? file : "??", line);
        std::free(readable);
    } else {
        // No debug information (a release build): the name from the symbol table.
        backtrace_syminfo(walk->state, pc, printSymbol, onError, nullptr);
    }
    return 0;
}

// The stack starts in printCallStack, trace, count and an allocate function (never inlined and,
// built with -fno-optimize-sibling-calls, never tail calls: always four frames); the first
// printed is the operator new the caller called.
constexpr int kOwnFrames = 4;

__attribute__((noinline)) void printCallStack(std::size_t size) {
    // Created at the first trace and kept for the whole process. The 1 asks for a state that
    // several threads may use.
    static backtrace_state* state = backtrace_create_state(nullptr, 1, onError, nullptr);
    std::fprintf(stderr, "allocation of %zu bytes:\n", size);
    Walk walk{state, traceDepth()};
    if (state) backtrace_full(state, kOwnFrames, printFrame, onError, &walk);
}
#else
constexpr int kOwnFrames = 4;

__attribute__((noinline)) void printCallStack(std::size_t size) {
    std::fprintf(stderr, "allocation of %zu bytes:\n", size);
    void* frames[64];
    // With the default depth this asks for 16 + 4 = 20 frames. A depth of 100 is cut to 64, of
    // which 60 print.
    const int depth = traceDepth() + kOwnFrames < 64 ? traceDepth() + kOwnFrames : 64;
    const int n = ::backtrace(frames, depth);
    if (n > kOwnFrames) ::backtrace_symbols_fd(frames + kOwnFrames, n - kOwnFrames, 2);
}
#endif

__attribute__((noinline)) void trace(std::size_t size) {
    // The thread-local test comes first, so outside a scope the environment setting is not even
    // looked at.
    if (tArmed == 0 || tTracing || !traceWanted()) return;
    // Printing may itself call operator new; with the flag up, count returns at once instead of
    // recursing into another trace.
    tTracing = true;
    printCallStack(size);
    tTracing = false;
}

__attribute__((noinline)) void count(std::size_t size) {
    if (tTracing) return;
    // Relaxed is enough: no other data is published through this total.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    trace(size);
}

__attribute__((noinline)) void* allocate(std::size_t size) {
    count(size);
    // malloc(0) may return null, which would look like a failure. The trace has already shown the
    // real size, 0.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void* allocateAligned(std::size_t size, std::align_val_t align) {
    count(size);
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    // Size 0 rounds to 0, so one whole alignment unit is requested instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void* allocateOrNull(std::size_t size) noexcept {
    count(size);
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace

namespace bench {
std::uint64_t allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
std::uint64_t threadAllocationCount() {
    return tAllocations;
}
TraceAllocations::TraceAllocations() {
    // A depth, not a flag, so the end of an inner scope leaves the outer one armed. It is
    // thread-local: a scope must end on the thread that opened it.
    ++tArmed;
}
TraceAllocations::~TraceAllocations() {
    --tArmed;
}
} // namespace bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with free as well, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
