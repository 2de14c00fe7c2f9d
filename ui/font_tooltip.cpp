// SPDX-License-Identifier: MIT
#include "ui/font_tooltip.h"

#include "catalogue/licence_query.h"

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

QString quoted(const std::string& sentence) {
    return QStringLiteral("“") + QString::fromStdString(sentence) + QStringLiteral("”");
}

// Why the verdict is what it is, where the licence's name or the sentence
// alone does not say.
QString noteText(LicenceNote note) {
    switch (note) {
    case LicenceNote::OwnStatement:
        return QStringLiteral("字体自身的免费商用声明，非标准授权");
    case LicenceNote::AllRightsReserved:
        return QStringLiteral("保留所有权利，且未授予任何使用许可");
    case LicenceNote::GplWithoutFontException:
        return QStringLiteral("GPL 无字体例外条款，嵌入该字体的文档可能须按 GPL 发布");
    case LicenceNote::LicencesDisagree:
        return QStringLiteral("两种授权互相矛盾");
    case LicenceNote::LicenceTakenBack:
        return QStringLiteral("文中同时否定了该授权");
    case LicenceNote::LookAlikeLetters:
        return QStringLiteral("拉丁文字中夹有形似的西里尔或希腊字母");
    case LicenceNote::NameTableNotReadWhole:
        return QStringLiteral("名称表过大未能读完");
    case LicenceNote::None:
        break;
    }
    return {};
}

// The licence by its name where one was recognised, else the sentence that
// decided, as the font wrote it (both, where two licences disagree).
QString declaredText(const DeclaredLicence& licence) {
    if (!licence.spdx.empty()) {
        return QString::fromStdString(licence.title);
    }
    QString text = quoted(licence.basis);
    if (!licence.otherBasis.empty()) {
        text += QStringLiteral("与") + quoted(licence.otherBasis);
    }
    return text;
}

QString verdictWithNote(const DeclaredLicence& licence) {
    const QString note = noteText(licence.note);
    return verdictText(licence.verdict) +
           (note.isEmpty() ? QString() : QStringLiteral("：") + note);
}

} // namespace

QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence) {
    if (const std::optional<LicenceMatch> match = findLicence(font, database)) {
        return QStringLiteral("数据库记录：") +
               QString::fromStdString(database.record(match->row).status);
    }
    const QString unlisted = QStringLiteral("数据库无记录；");
    if (font.faces.empty() || !readLicence) {
        return unlisted + QStringLiteral("其字体文件不明，授权未知");
    }
    const std::optional<DeclaredLicence> licence = readLicence(font.faces);
    if (!licence) {
        return unlisted + QStringLiteral("字体文件无法读取，授权未知");
    }
    if (licence->basis.empty() ||
        (licence->verdict == LicenceVerdict::Unknown && licence->note == LicenceNote::None)) {
        return unlisted + QStringLiteral("字体文件未声明可识别的授权");
    }
    return unlisted + QStringLiteral("字体文件声明：") + declaredText(*licence) +
           QStringLiteral("（") + verdictWithNote(*licence) + QStringLiteral("）");
}

} // namespace quorvale
