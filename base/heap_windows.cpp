// SPDX-License-Identifier: MIT
#include "base/heap.h"

namespace quorvale {

// The Windows heap serves threads without one lock per allocation already.
void keepOneHeapPerThread() {}

// It gives back what it holds free on its own.
void returnFreeMemory() {}

} // namespace quorvale
