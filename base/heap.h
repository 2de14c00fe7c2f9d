// SPDX-License-Identifier: MIT
#pragma once
// How the program's heap is kept. One file per system behind this header.

namespace quorvale {

// Threads that only read files and hand back small results share one heap:
// glibc otherwise gives each its own arena, and a scan's peak memory grows
// by a quarter for no gain in speed. Call before any thread starts.
void shareOneHeapAmongThreads();

} // namespace quorvale
