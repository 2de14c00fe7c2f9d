// SPDX-License-Identifier: MIT
#include "ui/alternatives_tooltip.h"

#include "platform/free_font_source.h"

#include <QStringList>
#include <algorithm>

namespace quorvale {
namespace {

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Where this system's user gets a font that is not installed; empty where
// a page would be said and none is known.
QString whereToGetText(const FreeFontSource& source) {
    const QString where = QString::fromStdString(source.where);
    switch (source.kind) {
    case FreeFontSource::Kind::DebianPackage:
        return where.isEmpty() ? QStringLiteral("无 Debian 软件包")
                               : QStringLiteral("Debian 软件包 ") + where;
    case FreeFontSource::Kind::MakersPage:
        return where.isEmpty() ? QString() : QStringLiteral("下载页 ") + where;
    }
    return {};
}

// A Chinese reader knows 思源宋体 better than Noto Serif CJK SC: the font's
// first name outside ASCII leads where it has one, its family name follows.
QString alternativeText(const OfferedAlternative& alternative) {
    const FreeFont& font = alternative.font;
    const auto local = std::find_if(font.otherNames.begin(), font.otherNames.end(),
                                    [](const std::string& name) { return !isAscii(name); });
    QStringList notes;
    if (local != font.otherNames.end()) {
        notes << QString::fromStdString(font.name);
    }
    if (alternative.metricCompatible) {
        notes << QStringLiteral("度量兼容");
    }
    if (alternative.installed.value_or(false)) {
        notes << QStringLiteral("已安装");
    } else if (const QString where = whereToGetText(freeFontSource(font)); !where.isEmpty()) {
        notes << where;
    }
    const QString name =
        QString::fromStdString(local != font.otherNames.end() ? *local : font.name);
    if (notes.isEmpty()) {
        return name;
    }
    return name + QStringLiteral("（") + notes.join(QStringLiteral("，")) + QStringLiteral("）");
}

} // namespace

QString offeredFontsText(const Alternatives& alternatives) {
    QStringList texts;
    for (const OfferedAlternative& alternative : alternatives.offered) {
        texts << alternativeText(alternative);
    }
    return texts.join(QStringLiteral("、"));
}

} // namespace quorvale
