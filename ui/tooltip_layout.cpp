// SPDX-License-Identifier: MIT
#include "ui/tooltip_layout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

namespace quorvale {
namespace {

QString paragraph(const QString& plain, const QString& style) {
    return QStringLiteral("<p style=\"") + style + QStringLiteral("\">") + plain.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// The width the text takes unwrapped: the widest paragraph, the answer in
// bold.
int naturalWidth(const ToolTipText& text, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    int widest = QFontMetrics(bold).horizontalAdvance(text.answer);
    const QFontMetrics metrics(font);
    for (const QStringList* part : {&text.why, &text.whatToDo}) {
        for (const QString& line : *part) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
    }
    return widest;
}

} // namespace

QString toolTipHtml(const ToolTipText& text, const ToolTipLayout& layout) {
    // A table of a fixed width is what Qt's rich text wraps to without
    // guessing: a tooltip label left to itself picks a width of its own,
    // up to 80 letters, wider than the window.
    const int width = std::min(naturalWidth(text, layout.font) + 2, layout.widestLine);
    const QFontInfo shown(layout.font);
    // Blanks kept as written, lines wrapped at the table's edge.
    const QString font = QStringLiteral("white-space:pre-wrap; font-family:'%1'; font-size:%2px;")
                             .arg(shown.family().remove(u'\'').toHtmlEscaped())
                             .arg(shown.pixelSize());
    QString html =
        QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>")
            .arg(width);
    html += paragraph(text.answer, font + QStringLiteral(" font-weight:bold; margin:0;"));
    for (const QString& line : text.why) {
        html += paragraph(line, font + QStringLiteral(" margin-top:3px; margin-bottom:0;"));
    }
    for (const QString& line : text.whatToDo) {
        html += paragraph(line, font + QStringLiteral(" margin-top:3px; margin-bottom:0;"));
    }
    return html + QStringLiteral("</td></tr></table>");
}

} // namespace quorvale
