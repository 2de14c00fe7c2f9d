#pragma once
// Whether Qt has somewhere to show the window. Without a display Qt aborts
// with a long message about platform plugins; the program says so in one
// line instead.

namespace quorvale {

// True when QT_QPA_PLATFORM chooses a platform, or DISPLAY or
// WAYLAND_DISPLAY names a display.
bool displayAvailable();

} // namespace quorvale
