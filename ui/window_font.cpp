// SPDX-License-Identifier: MIT
#include "ui/window_font.h"

#include <QFontMetrics>
#include <algorithm>

namespace quorvale {

QStringList windowFontFamilies() {
    // fontconfig knows SimSun, not 宋体; AR PL UMing (fonts-arphic-uming) and
    // Noto Serif CJK (fonts-noto-cjk) are Song faces; the sans faces only keep
    // Chinese text legible.
    return {QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Noto Sans CJK SC")};
}

QString windowFontStyleSheet(int pixelSize) {
    QStringList quoted;
    for (const QString& family : windowFontFamilies()) {
        quoted.append(u'"' + family + u'"');
    }
    return QStringLiteral("* { font-family: %1; font-size: %2px; }")
        .arg(quoted.join(QStringLiteral(", ")))
        .arg(pixelSize);
}

int lineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int heightFittingFont(int designedHeight, const QFont& font) {
    return std::max(designedHeight, lineHeight(font));
}

QRect grownAboutCentre(QRect place, int height) {
    if (height <= place.height()) {
        return place;
    }
    const int growth = height - place.height();
    return place.adjusted(0, -growth / 2, 0, growth - growth / 2);
}

QRect grownUpward(QRect place, int height) {
    if (height <= place.height()) {
        return place;
    }
    return place.adjusted(0, place.height() - height, 0, 0);
}

} // namespace quorvale
