// SPDX-License-Identifier: MIT
#include "ui/font_tooltip.h"

#include "audit/font_verdict.h"
#include "text/text_encoding.h"
#include "ui/alternatives_tooltip.h"

#include <algorithm>
#include <optional>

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

// Text from a font or a package, as read: one line, without control
// characters.
QString fontText(const std::string& text) {
    return QString::fromStdString(asOneLineText(text));
}

QString quoted(const std::string& sentence) {
    return QStringLiteral("“") + fontText(sentence) + QStringLiteral("”");
}

// Qt shows a tooltip as rich text when its first line looks like markup,
// and a font's sentence may hold "<b>": the tooltip is made rich text here,
// every character of it escaped, its lines and blanks kept and no line
// wrapped, so that it looks as the plain text did.
QString asRichText(const QString& plain) {
    QString html = plain.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + html + QStringLiteral("</p>");
}

// Why the verdict is what it is, where the licence's name or the sentence
// alone does not say.
QString noteText(LicenceNote note) {
    switch (note) {
    case LicenceNote::OwnStatement:
        return QStringLiteral("字体自身的免费商用声明，非标准授权");
    case LicenceNote::AllRightsReserved:
        return QStringLiteral("制作者保留所有权利，且该字体未附任何授权");
    case LicenceNote::GplWithoutFontException:
        return QStringLiteral("GPL 无字体例外条款，嵌入该字体的文档可能须按 GPL 发布");
    case LicenceNote::LicencesDisagree:
        return QStringLiteral("两种授权互相矛盾");
    case LicenceNote::LicenceTakenBack:
        return QStringLiteral("文中同时否定了该授权");
    case LicenceNote::LookAlikeLetters:
        return QStringLiteral(
            "文字经过伪装：拉丁文字中夹有形似的西里尔或希腊字母，或以小型大写字母书写");
    case LicenceNote::NameTableNotReadWhole:
        return QStringLiteral("名称表过大未能读完");
    case LicenceNote::UnexplainedStatement:
        return QStringLiteral("有一句关于使用权的声明无法判读");
    case LicenceNote::ConditionalGrant:
        return QStringLiteral("使用许可附有条件，或只是一个问题");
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

QString fileText(const std::optional<DeclaredLicence>& licence) {
    if (!licence) {
        return QStringLiteral("字体文件无法读取，授权未知");
    }
    if (licence->source == LicenceSource::FileChanged) {
        return QStringLiteral("字体文件在列出后已被更改，授权未知");
    }
    if (licence->basis.empty() ||
        (licence->verdict == LicenceVerdict::Unknown && licence->note == LicenceNote::None)) {
        return QStringLiteral("字体文件未声明可识别的授权");
    }
    return QStringLiteral("字体文件声明：") + declaredText(*licence) + QStringLiteral("（") +
           verdictWithNote(*licence) + QStringLiteral("）");
}

QString packageText(const PackageLicence& package) {
    const QString name = QStringLiteral("软件包 ") + fontText(package.package);
    if (package.licenceName.empty()) {
        return name + QStringLiteral(" 的版权文件未声明可识别的授权");
    }
    const QString licence = !package.title.empty()  ? fontText(package.title)
                            : !package.spdx.empty() ? fontText(package.spdx)
                                                    : quoted(package.licenceName);
    return name + QStringLiteral(" 声明：") + licence + QStringLiteral("（") +
           verdictText(package.verdict) + QStringLiteral("）");
}

// Each different word of the faces' packages.
QString packagesText(const std::vector<FaceLicences>& faces) {
    std::vector<PackageLicence> said;
    QString text;
    for (const FaceLicences& face : faces) {
        if (face.package && std::find(said.begin(), said.end(), *face.package) == said.end()) {
            said.push_back(*face.package);
            text += QStringLiteral("；") + packageText(*face.package);
        }
    }
    return text;
}

// Why the answer is what it is, in the window's words.
QString reasonText(const LicenceAnswer& answer) {
    switch (answer.why) {
    case AnswerReason::NothingKnown:
        return QStringLiteral("仅知其名，不知其授权");
    case AnswerReason::FileUnreadable:
        return QStringLiteral("字体文件无法读取");
    case AnswerReason::FileChanged:
        return QStringLiteral("字体文件在列出后已被更改");
    case AnswerReason::NoLicence:
        return QStringLiteral("字体文件及其软件包均未声明授权");
    case AnswerReason::NoticeOnly:
        return QStringLiteral("制作者保留所有权利，且该字体未附任何授权");
    case AnswerReason::LicenceRecognised:
        return QStringLiteral("已识别的授权允许商业使用");
    case AnswerReason::OwnGrant:
        if (answer.source == AnswerSource::Package) {
            return QStringLiteral("软件包的版权文件无条件声明可免费商用");
        }
        return QStringLiteral("字体自身无条件声明可免费商用");
    case AnswerReason::DebianMain:
        return QStringLiteral(
            "其 Debian 软件包来自 Debian 主仓库（main），该仓库的授权均允许商业使用");
    case AnswerReason::FileRestricts:
        return QStringLiteral("字体自身的文字限制其使用");
    case AnswerReason::PackageRestricts:
        return QStringLiteral("软件包的授权不允许商业使用");
    case AnswerReason::FileInDoubt:
        if (const QString note = noteText(answer.note); !note.isEmpty()) {
            return note;
        }
        return QStringLiteral("字体中有关使用的文字无法判断") +
               (answer.sentence.empty() ? QString()
                                        : QStringLiteral("：") + quoted(answer.sentence));
    case AnswerReason::PackageInDoubt:
        return QStringLiteral("软件包的授权使其能否商用不明");
    case AnswerReason::CommercialFoundry:
        return QStringLiteral("来自商业字库厂商 ") + fontText(answer.maker) +
               QStringLiteral("，其字体须获授权，且未声明公认的免费授权");
    }
    return {};
}

// The verdict from every source together, why, and who made the font.
QString answerLine(const LicenceAnswer& answer) {
    QString line = QStringLiteral("\n判定：") + verdictText(answer.verdict) + QStringLiteral("——") +
                   reasonText(answer);
    if (!answer.maker.empty() && answer.why != AnswerReason::CommercialFoundry) {
        line += QStringLiteral("；制作者：") + fontText(answer.maker);
    }
    return line;
}

QString plainToolTip(const FontFamily& font, const LicenceDatabase& database,
                     const LicenceReader& readLicence, const InstalledFamilies* installed) {
    // Known by name alone, a font's files are not asked for: only its maker
    // can say more.
    const bool knownByName = font.faces.empty() || !readLicence;
    const FaceLicenceSource faces =
        knownByName ? FaceLicenceSource() : [&] { return readLicence(font); };
    const FontVerdict verdict = decideFont(font, database, faces);
    if (verdict.record) {
        const LicenceRecord& record = database.record(verdict.record->row);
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
    if (knownByName) {
        QString text = unlisted + QStringLiteral("其字体文件不明，授权未知");
        if (verdict.answer) {
            text += answerLine(*verdict.answer);
        }
        return text;
    }
    if (verdict.unreadable || !verdict.answer) {
        return unlisted + QStringLiteral("字体文件无法读取，授权未知");
    }
    return unlisted + fileText(leastFreeDeclared(verdict.faces)) + packagesText(verdict.faces) +
           answerLine(*verdict.answer);
}

} // namespace

QString fontToolTip(const FontFamily& font, const LicenceDatabase& database,
                    const LicenceReader& readLicence, const InstalledFamilies* installed) {
    return asRichText(plainToolTip(font, database, readLicence, installed));
}

} // namespace quorvale
