// SPDX-License-Identifier: MIT
#pragma once
// How the program's heap is kept. One file per system behind this header.

namespace quorvale {

// Threads that read files allocate at once: each keeps a heap of its own
// (glibc's arenas), for with one heap they queue on its lock for a quarter
// of a scan's time; other threads beside them share a few more. A heap keeps no reserve above its
// top, so that eight heaps hold no more than one would, but keeps what a file's reading freed at
// its top for the next file, up to a bound. Call before any thread starts.
void keepOneHeapPerThread();

// Gives back to the system what the heaps hold free: once the reading
// threads have ended, what their heaps kept for a next file would otherwise
// stay beside the report while it is made.
void returnFreeMemory();

} // namespace quorvale
