// SPDX-License-Identifier: MIT
#pragma once
// The window's font and the sizes that follow from it. The window is drawn
// in 宋体 at 12 pixels. Where 宋体 is not installed the Song (Ming) faces that
// Linux distributions package stand in for it, and a CJK sans after them, so
// that Chinese text never falls to a face without Chinese glyphs. Controls
// keep their designed heights unless the font that was found needs more.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

namespace quorvale {

// 宋体 and the faces that stand in for it, best first.
QStringList windowFontFamilies();

// A style sheet giving every widget it applies to the window's families at
// `pixelSize`. A style sheet, not QWidget::setFont: under an application
// style sheet Qt stops passing a window's font down to the pages of a tab
// widget and into a status bar.
QString windowFontStyleSheet(int pixelSize);

// The height of a line of `font`, from the top of its tallest letters to the
// bottom of its tails.
int lineHeight(const QFont& font);

// `designedHeight`, or the height of a line of `font` where that is taller.
int heightFittingFont(int designedHeight, const QFont& font);

// `place` made `height` tall about the same centre line; never shorter.
QRect grownAboutCentre(QRect place, int height);
// `place` made `height` tall above the same bottom edge; never shorter.
QRect grownUpward(QRect place, int height);

} // namespace quorvale
