// SPDX-License-Identifier: MIT
// Not in base/ or platform/: the twin of display_posix.cpp, which asks Qt and so lives above ui/.
#include "app/display.h"

namespace quorvale {

// A Windows session always has its desktop to show windows on.
Result<void> checkDisplay() {
    return {};
}

} // namespace quorvale
