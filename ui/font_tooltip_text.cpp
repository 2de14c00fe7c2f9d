// SPDX-License-Identifier: MIT
#include "ui/font_tooltip_text.h"

#include "ui/alternatives_tooltip.h"
#include "ui/licence_words.h"

#include <map>

namespace quorvale {
namespace {

QString answerWords(LicenceVerdict verdict) {
    switch (verdict) {
    case LicenceVerdict::Free:
        return QStringLiteral("可以商用");
    case LicenceVerdict::Restricted:
        return QStringLiteral("商用前需购买授权");
    case LicenceVerdict::Unknown:
        break;
    }
    return QStringLiteral("无法确定，请联系字体厂商");
}

// The maker by name where known, set apart by blanks as Latin text is.
QString makerWords(const std::string& maker) {
    return maker.empty() ? QStringLiteral("字体厂商")
                         : QStringLiteral(" ") + fontText(maker) + QStringLiteral(" ");
}

// The table's classes as a Chinese reader names them; the Chinese ones as
// they are.
QString classWords(const std::string& typefaceClass) {
    static const std::map<std::string, QString, std::less<>> latin = {
        {"serif", QStringLiteral("西文衬线体")},
        {"sans", QStringLiteral("西文无衬线体")},
        {"mono", QStringLiteral("等宽字体")},
        {"script", QStringLiteral("西文手写体")},
        {"display", QStringLiteral("西文标题字体")}};
    const auto found = latin.find(typefaceClass);
    return found != latin.end() ? found->second : QString::fromStdString(typefaceClass);
}

// The free fonts to use instead; nothing where the class is not known.
QString alternativesWords(const Alternatives& alternatives) {
    if (alternatives.typefaceClass.empty()) {
        return {};
    }
    const QString typefaceClass = classWords(alternatives.typefaceClass);
    if (alternatives.offered.empty()) {
        return QStringLiteral("暂无可推荐的同类（") + typefaceClass + QStringLiteral("）免费字体");
    }
    return QStringLiteral("或改用同类（") + typefaceClass + QStringLiteral("）免费字体：") +
           offeredFontsText(alternatives);
}

QStringList whatToDo(LicenceVerdict verdict, const std::string& maker,
                     const Alternatives& alternatives) {
    QStringList lines;
    switch (verdict) {
    case LicenceVerdict::Free:
        return {QStringLiteral("建议：可直接用于商业项目")};
    case LicenceVerdict::Restricted:
        lines << QStringLiteral("建议：如需商用，请向") + makerWords(maker) +
                     QStringLiteral("购买商用授权");
        break;
    case LicenceVerdict::Unknown:
        lines << QStringLiteral("建议：请向") + makerWords(maker) +
                     QStringLiteral("确认能否商用，确认之前不要用于商业项目");
        break;
    }
    if (const QString instead = alternativesWords(alternatives); !instead.isEmpty()) {
        lines << instead;
    }
    return lines;
}

// "SIL 开源字体许可证 1.1" for the answer's licence, with the title a
// source gave where its name is not one the window translates.
QString answerLicenceName(const UnlistedFontFacts& facts, const std::string& spdx) {
    std::string title;
    if (facts.declared && facts.declared->spdx == spdx) {
        title = facts.declared->title;
    }
    for (const PackageLicence& package : facts.packages) {
        if (title.empty() && package.spdx == spdx) {
            title = package.title;
        }
    }
    return licenceNameInChinese(spdx, title);
}

QString sourceWords(AnswerSource source) {
    switch (source) {
    case AnswerSource::File:
        return QStringLiteral("（据字体文件）");
    case AnswerSource::Package:
        return QStringLiteral("（据软件包的版权文件）");
    case AnswerSource::Both:
        return QStringLiteral("（据字体文件及软件包）");
    case AnswerSource::None:
    case AnswerSource::Maker:
        break;
    }
    return {};
}

QString sentenceAfter(const LicenceAnswer& answer) {
    return answer.sentence.empty() ? QString()
                                   : QStringLiteral("：") + quotedFontText(answer.sentence);
}

// Why the answer is what it is, in plain words, the deciding sentence
// quoted after them where there is one.
QString reasonWords(const UnlistedFontFacts& facts) {
    const LicenceAnswer& answer = facts.answer;
    switch (answer.why) {
    case AnswerReason::NothingKnown:
        return QStringLiteral("数据库无记录，其字体文件也不明，无从判断");
    case AnswerReason::FileUnreadable:
        return QStringLiteral("数据库无记录，字体文件无法读取");
    case AnswerReason::FileChanged:
        return QStringLiteral("数据库无记录，字体文件在列出后已被更改");
    case AnswerReason::NoLicence:
        return QStringLiteral("数据库无记录，字体文件及其软件包均未声明授权");
    case AnswerReason::NoticeOnly:
        return QStringLiteral("数据库无记录；制作者保留所有权利，且该字体未附任何授权");
    case AnswerReason::LicenceRecognised: {
        QStringList names;
        for (const std::string& spdx : answer.spdx) {
            names << answerLicenceName(facts, spdx);
        }
        return names.join(QStringLiteral("、")) + QStringLiteral("：允许商用") +
               sourceWords(answer.source);
    }
    case AnswerReason::OwnGrant:
        return (answer.source == AnswerSource::Package
                    ? QStringLiteral("软件包的版权文件无条件声明可免费商用")
                    : QStringLiteral("字体自身无条件声明可免费商用")) +
               sentenceAfter(answer);
    case AnswerReason::DebianMain:
        return QStringLiteral(
            "其 Debian 软件包来自 Debian 主仓库（main），该仓库的授权均允许商业使用");
    case AnswerReason::FileRestricts:
        return QStringLiteral("字体自身的文字限制其使用") + sentenceAfter(answer);
    case AnswerReason::PackageRestricts:
        if (!answer.spdx.empty()) {
            return answerLicenceName(facts, answer.spdx.front()) + QStringLiteral("：不允许商用") +
                   sourceWords(answer.source);
        }
        return QStringLiteral("软件包的授权不允许商业使用");
    case AnswerReason::FileInDoubt:
        if (const QString note = noteWords(answer.note); !note.isEmpty()) {
            return note + sentenceAfter(answer);
        }
        return QStringLiteral("字体中有关使用的文字无法判断") + sentenceAfter(answer);
    case AnswerReason::PackageInDoubt:
        return QStringLiteral("软件包的授权使其能否商用不明");
    case AnswerReason::CommercialFoundry:
        return QStringLiteral("来自商业字库厂商 ") + fontText(answer.maker) +
               QStringLiteral("，其字体须获授权，且未声明公认的免费授权");
    }
    return {};
}

// What the files said, where they did not decide the answer alone.
QString fileWords(const DeclaredLicence& licence) {
    if (licence.source == LicenceSource::FileChanged) {
        return QStringLiteral("字体文件：在列出后已被更改");
    }
    QString said;
    if (!licence.spdx.empty()) {
        said = licenceNameInChinese(licence.spdx, licence.title);
    } else {
        said = quotedFontText(licence.basis);
        if (!licence.otherBasis.empty()) {
            said += QStringLiteral("与") + quotedFontText(licence.otherBasis);
        }
    }
    const QString note = noteWords(licence.note);
    return QStringLiteral("字体文件：") + said + QStringLiteral("（") +
           commercialUseWords(licence.verdict) +
           (note.isEmpty() ? QString() : QStringLiteral("，") + note) + QStringLiteral("）");
}

// What a package says, after the plain words: its licence's own name, which
// may be a packager's ("madduck-special-license"), only in quotation marks.
QString packageWords(const PackageLicence& package) {
    const QString name = QStringLiteral("软件包 ") + fontText(package.package);
    if (package.licenceName.empty()) {
        return name + QStringLiteral("：版权文件未声明可识别的授权");
    }
    const QString licence = !package.spdx.empty()
                                ? licenceNameInChinese(package.spdx, package.title)
                                : quotedFontText(package.licenceName);
    return name + QStringLiteral("：") + licence + QStringLiteral("（") +
           commercialUseWords(package.verdict) + QStringLiteral("）");
}

} // namespace

ToolTipText databaseToolTipText(const LicenceRecord& record,
                                const std::optional<FontMakerEvidence>& maker,
                                const Alternatives& alternatives) {
    const LicenceVerdict verdict = record.needsLicence             ? LicenceVerdict::Restricted
                                   : record.status == "免费可商用" ? LicenceVerdict::Free
                                                                   : LicenceVerdict::Unknown;
    ToolTipText text;
    text.answer = answerWords(verdict);
    text.why << QStringLiteral("原因：字体授权数据库记录为“") +
                    QString::fromStdString(record.status) + QStringLiteral("”");
    if (maker) {
        text.why << QStringLiteral("字体厂商：") + fontText(maker->name);
    }
    text.whatToDo = whatToDo(verdict, maker ? maker->name : std::string(), alternatives);
    return text;
}

ToolTipText unlistedToolTipText(const UnlistedFontFacts& facts) {
    const LicenceAnswer& answer = facts.answer;
    ToolTipText text;
    text.answer = answerWords(answer.verdict);
    text.why << QStringLiteral("原因：") + reasonWords(facts);
    if (!answer.maker.empty() && answer.why != AnswerReason::CommercialFoundry) {
        text.why << QStringLiteral("字体厂商：") + fontText(answer.maker);
    }
    // The other sources' words, where the reason has not said them.
    const bool fileSaid = answer.source == AnswerSource::File ||
                          answer.source == AnswerSource::Both ||
                          answer.why == AnswerReason::FileChanged;
    if (facts.declared && !fileSaid && saysSomething(*facts.declared)) {
        text.why << fileWords(*facts.declared);
    }
    const bool packageSaid =
        (answer.source == AnswerSource::Package || answer.source == AnswerSource::Both) &&
        (answer.why == AnswerReason::LicenceRecognised ||
         answer.why == AnswerReason::PackageRestricts);
    for (const PackageLicence& package : facts.packages) {
        if (!packageSaid) {
            text.why << packageWords(package);
        }
    }
    text.whatToDo = whatToDo(answer.verdict, answer.maker, facts.alternatives);
    return text;
}

} // namespace quorvale
