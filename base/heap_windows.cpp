// SPDX-License-Identifier: MIT
#include "base/heap.h"

namespace quorvale {

// The Windows heap is one per process already.
void shareOneHeapAmongThreads() {}

} // namespace quorvale
