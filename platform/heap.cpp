#include "platform/heap.h"

#include <malloc.h>

void KeepFreedMemory()
{
    constexpr int kHeapNotMappedBelow = 64 << 20;       // bytes: smaller blocks come from the heap
    constexpr int kHeapKept = 2 * kHeapNotMappedBelow;  // free bytes at the heap's top kept
    mallopt(M_MMAP_THRESHOLD, kHeapNotMappedBelow);
    mallopt(M_TRIM_THRESHOLD, kHeapKept);
}
