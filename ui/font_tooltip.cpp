// SPDX-License-Identifier: MIT
#include "ui/font_tooltip.h"

#include "catalogue/licence_query.h"
#include "ui/alternatives_tooltip.h"

namespace quorvale {
namespace {

QString verdictText(LicenceVerdict verdict) {
    switch (verdict) {
    case LicenceVerdict::Free:
        return QStringLiteral("免费可商用");
    case LicenceVerdict::Restricted:
        return QStringLiteral("使用受限");
    case LicenceVerdict::Unknown:
        break;
    }
    return QStringLiteral("授权未知");
}

// The licence by its name where one was recognised, else the sentence that
// restricts use, as the font wrote it.
QString declaredText(const DeclaredLicence& licence) {
    if (!licence.spdx.empty()) {
        return QString::fromStdString(licence.title);
    }
    return QStringLiteral("“") + QString::fromStdString(licence.basis) + QStringLiteral("”");
}

} // namespace

QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence, const InstalledFamilies* installed) {
    if (const std::optional<LicenceMatch> match = findLicence(font, database)) {
        const LicenceRecord& record = database.record(match->row);
        QString text = QStringLiteral("数据库记录：") + QString::fromStdString(record.status);
        const Result<AlternativesTable>& table = builtInAlternatives();
        if (record.needsLicence && table) {
            if (const QString line = alternativesLine(record, *table, installed); !line.isEmpty()) {
                text += QStringLiteral("\n") + line;
            }
        }
        return text;
    }
    const QString unlisted = QStringLiteral("数据库无记录；");
    if (font.faces.empty() || !readLicence) {
        return unlisted + QStringLiteral("其字体文件不明，授权未知");
    }
    const Result<std::optional<DeclaredLicence>> read = readLicence(font);
    if (!read || !*read) {
        return unlisted + QStringLiteral("字体文件无法读取，授权未知");
    }
    const std::optional<DeclaredLicence>& licence = *read;
    if (licence->source == LicenceSource::FileChanged) {
        return unlisted + QStringLiteral("字体文件在列出后已被更改，授权未知");
    }
    if (licence->basis.empty() || licence->verdict == LicenceVerdict::Unknown) {
        return unlisted + QStringLiteral("字体文件未声明可识别的授权");
    }
    return unlisted + QStringLiteral("字体文件声明：") + declaredText(*licence) +
           QStringLiteral("（") + verdictText(licence->verdict) + QStringLiteral("）");
}

} // namespace quorvale
