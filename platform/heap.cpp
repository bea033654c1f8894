#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>

void KeepFreedMemory()
{
    constexpr int kHeapNotMappedBelow = 64 << 20;       // bytes: smaller blocks come from the heap
    constexpr int kHeapKept = 2 * kHeapNotMappedBelow;  // free bytes at the heap's top kept
    mallopt(M_MMAP_THRESHOLD, kHeapNotMappedBelow);
    mallopt(M_TRIM_THRESHOLD, kHeapKept);
}

void* NewHugeBlock(std::size_t bytes)
{
    // Mapped with a huge page to spare, then cut to the first aligned start.
    const std::size_t span = bytes + kHugePageBytes;
    void* const mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (at + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
    if (start > at) munmap(mapped, start - at);
    const std::size_t tail = at + span - (start + bytes);
    if (tail > 0) munmap(reinterpret_cast<void*>(start + bytes), tail);
    madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);  // a hint; refused, ordinary pages serve
    return reinterpret_cast<void*>(start);
}

void FreeHugeBlock(void* block, std::size_t bytes)
{
    if (block != nullptr) munmap(block, bytes);
}
