// SPDX-License-Identifier: MIT
#pragma once
// How the window's tooltips are laid out: the answer first, in bold, then
// why, then what to do, as rich text wrapped to a width the window gives,
// in the window's font. Every text is escaped here, once: a font's own
// sentence shows as written and is never read as markup.

#include <QFont>
#include <QString>
#include <QStringList>

namespace quorvale {

// What a tooltip says, in the order a reader needs it; plain text.
struct ToolTipText {
    QString answer;       // one line: 可以商用, 商用前需购买授权...
    QStringList why;      // the sentences that decided, plain words first
    QStringList whatToDo; // what the user can do about it
};

// Where a tooltip is shown: its font, and the widest a line may be.
struct ToolTipLayout {
    QFont font;
    int widestLine = 450;
};

// Rich text no wider than the widest line of `layout` (narrower where the
// text is short), in `layout`'s font.
QString toolTipHtml(const ToolTipText& text, const ToolTipLayout& layout);

} // namespace quorvale
