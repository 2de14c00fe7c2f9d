// SPDX-License-Identifier: MIT
#include "app/display.h"

namespace quorvale {

// A Windows session always has its desktop to show windows on.
Result<void> checkDisplay() {
    return {};
}

} // namespace quorvale
