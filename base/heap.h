// SPDX-License-Identifier: MIT
#pragma once
// How the program's heap is kept. One file per system behind this header.

namespace quorvale {

// Threads that read files allocate at once: each keeps a heap of its own
// (glibc's arenas), for with one heap they queue on its lock for a quarter
// of a scan's time. What a heap frees at its top goes back to the system at
// once rather than being kept in reserve, so that eight heaps hold no more
// than one would. Call before any thread starts.
void keepOneHeapPerThread();

} // namespace quorvale
