// SPDX-License-Identifier: MIT
#include "base/heap.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvale {
namespace {

// What a heap frees at its top is given back once it exceeds this. glibc's
// 128 KiB gave back, and took again, the memory of about one file in four:
// 14,700 page faults in a scan of /usr/share/fonts (2,375 files), a third
// of them the same pages faulted in again. At 256 KiB, with the free memory
// given back when the reading ends, the scan faults 9,700 times and peaks
// no higher (29.6 MiB against 29.8 MiB); 512 KiB faults 8,100 times but
// peaks 0.5 MiB higher, and glibc's own reserve (M_TOP_PAD, 128 KiB above
// every heap's top) 5,800 times but 2 MiB higher.
constexpr int kMostFreeAtTop = 256 * 1024;
// Heaps enough for the reading threads (audit/font_file_pool.cpp: at most
// six, eight when this was measured), the calling thread and one more,
// which the package lookup's threads, running beside the reading, share. With a heap for every
// thread (glibc's default of eight a core) a first scan of /usr/share/fonts (2,223 files, 15 cores)
// peaked at 23.9 MiB, with ten at 22.6 MiB, for the same processor time; with six at 21.4 MiB, but
// for 10% more processor time, the readers waiting on each other's.
constexpr int kMostHeaps = 10;
// Blocks up to this size come from the heaps, above it straight from the
// system. Setting the two values above fixes glibc's own bound at 128 KiB,
// and a roll-up then had each report's fonts mapped and unmapped afresh:
// 1,000 reports of 2,000 fonts took 1.18 s of processor time, half of it
// the system's; with 1 MiB 0.78 s (and 100 MiB at its peak, against 87 MiB),
// the scan the same.
constexpr int kLargestFromHeap = 1024 * 1024;

} // namespace

void keepOneHeapPerThread() {
#if defined(__GLIBC__)
    // Each thread gets an arena of its own, up to kMostHeaps; its reserve is
    // dropped and what it keeps free bounded.
    mallopt(M_TOP_PAD, 0);
    mallopt(M_TRIM_THRESHOLD, kMostFreeAtTop);
    mallopt(M_ARENA_MAX, kMostHeaps);
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace quorvale
