// SPDX-License-Identifier: MIT
#include "ui/unlisted_fonts_count.h"

#include "catalogue/licence_query.h"
#include "ui/font_listing.h"

#include <QLocale>

namespace quorvale {
namespace {

// Digits grouped by thousands with commas, as Chinese text writes them.
QString counted(std::size_t number) {
    // The locale is fixed to English so the grouping does not follow the user's settings: 1402
    // gives "1,402", 530 stays "530".
    return QLocale(QLocale::English).toString(static_cast<qulonglong>(number));
}

} // namespace

UnlistedFontsCount countUnlistedFonts(const std::vector<FontFamily>& listed,
                                      const LicenceDatabase& database,
                                      const LicenceReader& readLicence) {
    // Wraps the caller's reader and drops each face's package before the verdict is worked out; a
    // failed read passes through unchanged. It holds `readLicence` by reference, so it must not
    // outlive this call.
    const LicenceReader readFiles = [&](const FontFamily& font) {
        Result<std::vector<FaceLicences>> read = readLicence(font);
        if (read) {
            for (FaceLicences& face : *read) {
                face.package.reset();
            }
        }
        return read;
    };
    const std::string defaultEntry = defaultFontEntry().toStdString();
    UnlistedFontsCount count;
    // Names are not deduplicated: a family listed twice is counted twice.
    for (const FontFamily& font : listed) {
        if (font.name == defaultEntry || findLicence(font, database)) {
            continue;
        }
        // Counted before the verdict is known, so the three verdict counts add up to this one: 530
        // + 12 + 860 = 1402. A new verdict needs its own case, or it would raise only this total.
        ++count.families;
        switch (unlistedFontFacts(font, readFiles, nullptr).answer.verdict) {
        case LicenceVerdict::Free:
            ++count.free;
            break;
        case LicenceVerdict::Restricted:
            ++count.restricted;
            break;
        case LicenceVerdict::Unknown:
            ++count.unknown;
            break;
        }
    }
    return count;
}

ToolTipText unlistedFontsText(const UnlistedFontsCount& count) {
    ToolTipText text;
    text.answer = QStringLiteral("数据库无记录的字体 ") + counted(count.families) +
                  QStringLiteral(" 个：文件声明可商用 ") + counted(count.free) +
                  QStringLiteral("，受限 ") + counted(count.restricted) +
                  QStringLiteral("，未知 ") + counted(count.unknown);
    // Tells the reader that packages are left out, so it must change if `countUnlistedFonts` stops
    // clearing them.
    text.why << QStringLiteral(
        "这些字体不在上面两个列表中。此处按字体文件自身的声明及其制作者统计，"
        "未计安装它的软件包所述。");
    text.whatToDo << QStringLiteral(
        "将鼠标停在字体列表中的某个字体上，可查看其详情（含软件包所述）");
    return text;
}

} // namespace quorvale
