// How the process's heap treats freed memory.
#pragma once

/// Keeps freed memory in the heap instead of handing it back to the kernel,
/// for a program that builds and drops buffers of megabytes over and over
/// (a result file per step, a page's stream): otherwise every buffer is
/// mapped or grown anew and the kernel zero-fills each of its pages again.
/// Changes nothing the program computes or writes.
void KeepFreedMemory();
