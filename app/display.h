// SPDX-License-Identifier: MIT
#pragma once
// Whether the window can be shown. Where no display answers (a DISPLAY with
// no X server behind it, a Wayland socket nobody listens on, a platform Qt
// has no plugin for) Qt aborts with a screenful of messages; the program
// asks first and says why in one line. scripts/run asks the same question
// through quorvale-display-check.

#include "base/result.h"

namespace quorvale {

// Succeeds when Qt can open the platform it will choose, else says why not.
Result<void> checkDisplay();

} // namespace quorvale
