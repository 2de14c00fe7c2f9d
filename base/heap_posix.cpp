// SPDX-License-Identifier: MIT
#include "base/heap.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvale {

void keepOneHeapPerThread() {
#if defined(__GLIBC__)
    // Each thread gets an arena of its own by default; only the reserve
    // every arena keeps above its top (128 KiB) is dropped.
    mallopt(M_TOP_PAD, 0);
#endif
}

} // namespace quorvale
