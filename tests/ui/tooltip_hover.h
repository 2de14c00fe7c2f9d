// SPDX-License-Identifier: MIT
#pragma once
// Hovering in the GUI tests, as the pointer does: a tooltip event sent to a
// widget, and what the tooltip then shows.

#include "ui/Unit1.h"

#include <QString>
#include <string>

class QPlainTextEdit;

namespace quorvale::test {

// A tooltip's rich text as it reads: a line per paragraph.
std::string shownText(const QString& rich);

// The tooltip that `form`'s font list gives the entry named `name` (the
// test fails when not exactly one entry is), as Qt is handed it.
QString fontListToolTip(TForm1& form, const QString& name);

// Hovers over line `line` of a result list, or over the middle of `widget`:
// the tooltip shown, or nothing. Any tooltip shown before is hidden first.
QString resultListToolTip(QPlainTextEdit* memo, int line);
QString widgetToolTip(QWidget* widget);

} // namespace quorvale::test
