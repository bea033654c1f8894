// How the process's heap treats freed memory.
#pragma once

#include <cstddef>

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;  // x86-64

/// Keeps freed memory in the heap instead of handing it back to the kernel,
/// for a program that builds and drops buffers of megabytes over and over
/// (a result file per step, a page's stream): otherwise every buffer is
/// mapped or grown anew and the kernel zero-fills each of its pages again.
/// Changes nothing the program computes or writes.
void KeepFreedMemory();

/// `bytes` of fresh zeroed memory (a multiple of kHugePageBytes) starting at a
/// multiple of kHugePageBytes, which the kernel is asked to back with huge
/// pages (a hint: where it cannot, the block has ordinary pages). Records
/// walked in order over hundreds of megabytes then take one entry of the
/// processor's address cache per 2 MB instead of one per 4 kB.
/// Throws std::bad_alloc when no memory is left. Free with FreeHugeBlock.
void* NewHugeBlock(std::size_t bytes);
void FreeHugeBlock(void* block, std::size_t bytes);
