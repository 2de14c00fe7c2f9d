// SPDX-License-Identifier: MIT
#include "ui/licence_words.h"

#include "text/text_encoding.h"

#include <array>
#include <string_view>

namespace quorvale {
namespace {

// Licences by the start of their SPDX identifier; the version, where the
// identifier ends in one, follows the name.
struct ChineseName {
    std::string_view spdxStart;
    const char16_t* name;
    bool versioned;
};

// Longer starts before the shorter ones they begin with.
constexpr std::array<ChineseName, 30> kChineseNames = {{
    {"OFL-", u"SIL 开源字体许可证", true},
    {"Apache-", u"Apache 许可证", true},
    {"MIT", u"MIT 许可证", false},
    {"X11", u"X11 许可证", false},
    {"BSD-2-Clause", u"BSD 二条款许可证", false},
    {"BSD-3-Clause", u"BSD 三条款许可证", false},
    {"BSD-4-Clause", u"BSD 四条款许可证", false},
    {"ISC", u"ISC 许可证", false},
    {"Zlib", u"zlib 许可证", false},
    {"Unlicense", u"Unlicense 公有领域声明", false},
    {"CC0-", u"CC0 公有领域贡献声明", false},
    {"LicenseRef-Public-Domain", u"公有领域", false},
    {"CC-BY-NC-ND-", u"知识共享 署名-非商业性使用-禁止演绎 许可协议", true},
    {"CC-BY-NC-SA-", u"知识共享 署名-非商业性使用-相同方式共享 许可协议", true},
    {"CC-BY-NC-", u"知识共享 署名-非商业性使用 许可协议", true},
    {"CC-BY-SA-", u"知识共享 署名-相同方式共享 许可协议", true},
    {"CC-BY-", u"知识共享 署名 许可协议", true},
    {"Bitstream-Vera", u"Bitstream Vera 字体许可证", false},
    {"IPA", u"IPA 字体许可证", false},
    {"Arphic-1999", u"文鼎公众许可证（Arphic Public License）", false},
    {"LPPL-", u"LaTeX 项目公共许可证", true},
    {"LicenseRef-GUST-Font-License", u"GUST 字体许可证", false},
    {"UFL-", u"Ubuntu 字体许可证", true},
    {"MPL-", u"Mozilla 公共许可证", true},
    {"GFDL-", u"GNU 自由文档许可证", true},
    {"AGPL-", u"GNU Affero 通用公共许可证（AGPL）", true},
    {"LGPL-", u"GNU 宽通用公共许可证（LGPL）", true},
    {"GPL-", u"GNU 通用公共许可证（GPL）", true},
    {"LicenseRef-DejaVu-License", u"DejaVu 字体许可证", false},
    {"LicenseRef-ParaType-Free-Font-License", u"ParaType 免费字体许可证", false},
}};

// "2.0" of "GPL-2.0-or-later", "1.1" of "OFL-1.1-RFN"; "或更高版本" where
// later versions may be chosen.
QString versionOf(std::string_view spdx, std::string_view start) {
    std::string_view rest = spdx.substr(start.size());
    const std::size_t end = rest.find_first_not_of("0123456789.abc");
    const QString version = QString::fromUtf8(rest.substr(0, end).data(),
                                              static_cast<qsizetype>(rest.substr(0, end).size()));
    if (version.isEmpty()) {
        return {};
    }
    return QStringLiteral(" ") + version +
           (rest.ends_with("-or-later") ? QStringLiteral(" 或更高版本") : QString());
}

} // namespace

QString licenceNameInChinese(const std::string& spdx, const std::string& title) {
    // A view of the caller's string, not of a copy that ends with this line.
    const std::string_view id =
        std::string_view(spdx).substr(0, spdx.find(' ')); // "A WITH E": A's name
    for (const ChineseName& known : kChineseNames) {
        if (id.starts_with(known.spdxStart) &&
            (known.versioned || id.size() == known.spdxStart.size())) {
            QString name = QString::fromUtf16(known.name);
            if (known.versioned) {
                name += versionOf(id, known.spdxStart);
            }
            if (spdx.find(" WITH Font-exception") != std::string::npos) {
                name += QStringLiteral("（附字体例外条款）");
            }
            return name;
        }
    }
    return fontText(title.empty() ? spdx : title);
}

QString commercialUseWords(LicenceVerdict verdict) {
    switch (verdict) {
    case LicenceVerdict::Free:
        return QStringLiteral("允许商用");
    case LicenceVerdict::Restricted:
        return QStringLiteral("不允许商用");
    case LicenceVerdict::Unknown:
        break;
    }
    return QStringLiteral("能否商用不明");
}

QString noteWords(LicenceNote note) {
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

QString fontText(const std::string& text, qsizetype longest) {
    QString line = QString::fromStdString(asOneLineText(text));
    if (line.size() > longest) {
        line.truncate(longest);
        // At a word's end where one is near; Chinese has no blanks to cut at.
        if (const qsizetype blank = line.lastIndexOf(u' '); blank > longest * 4 / 5) {
            line.truncate(blank);
        } else if (line.back().isHighSurrogate()) {
            line.chop(1);
        }
        line += QStringLiteral("…");
    }
    return line;
}

QString quotedFontText(const std::string& text, qsizetype longest) {
    return QStringLiteral("“") + fontText(text, longest) + QStringLiteral("”");
}

} // namespace quorvale
