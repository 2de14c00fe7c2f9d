// SPDX-License-Identifier: MIT
#pragma once
// Applies a visual style embedded in the program to the whole application.
// Styles are Qt style sheets kept as resources under the type VCLSTYLE and
// the style's name in capitals (":/VCLSTYLE/LUNA" for "Luna"), so a style is
// added by embedding one more file; nothing is read from disk.

#include <QString>

namespace quorvale {

class TStyleManager {
public:
    // Applies the style called `name` (letter case does not matter) and
    // returns true. When no such style is embedded, or there is no
    // QApplication yet, the look stays as it is and the result is false;
    // with `showError` a message box "Style '<name>' not found" says so.
    static bool TrySetStyle(const QString& name, bool showError);

    static QString resourcePath(const QString& name);
};

} // namespace quorvale
