// SPDX-License-Identifier: MIT
// The tooltips of the font list and of the result lists: the answer in
// plain words, why, and what to do; what the database says, else what the
// font's files declare, read only when a tooltip is first asked for. Each
// wrapped to the window's width.

#include "tests/ui/tooltip_hover.h"
#include "ui/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

namespace quorvale {
namespace {

using test::resultListToolTip;
using test::shownText;

const FaceLocation kOflFace{"fonts/noto-sans.ttf", 0};
const FaceLocation kDemoFace{"fonts/demo.ttf", 0};
const FaceLocation kSilentFace{"fonts/silent.ttc", 2};
const FaceLocation kSwappedFace{"fonts/swapped.ttf", 0};
const FaceLocation kBrokenReaderFace{"fonts/unread.ttf", 0};
const FaceLocation kPackagedFace{"/usr/share/fonts/packaged.ttf", 0};
const FaceLocation kGplPackagedFace{"/usr/share/fonts/gpl-packaged.ttf", 0};
const FaceLocation kOwnWordFace{"fonts/own-word.ttf", 0};
const FaceLocation kGplFace{"fonts/gpl.ttf", 0};
const FaceLocation kHostileFace{"fonts/hostile.ttf", 0};
const FaceLocation kMainFace{"/usr/share/fonts/main.ttf", 0};

std::vector<FontFamily> fakeInstalledFonts() {
    return {
        {"宋体", {"SimSun"}, {{"fonts/simsun.ttc", 0}}},
        {"Noto Sans", {}, {kOflFace}},
        {"Quorvale Demo", {}, {kDemoFace}},
        {"Quorvale Silent", {}, {kSilentFace}},
        {"Quorvale Packaged", {}, {kPackagedFace}},
        {"Quorvale Gpl Packaged", {}, {kGplPackagedFace}},
        {"Quorvale Own Word", {}, {kOwnWordFace}},
        {"Quorvale Gpl", {}, {kGplFace}},
        {"Quorvale Hostile", {}, {kHostileFace}},
        {"Quorvale Main", {}, {kMainFace}},
        {"Quorvale Nameless", {}, {}},
        {"Quorvale Swapped", {}, {kSwappedFace}},
        {"Quorvale Unread", {}, {kBrokenReaderFace}},
        {"Source Han Serif CN", {"思源宋体"}, {}},
        {"Arial", {}, {}},
        {"方正隶书简体", {}, {}},
        {"方正综艺简体", {}, {}},
        {"方正兰亭黑_GBK", {}, {}},
    };
}

class FontToolTip : public testing::Test {
protected:
    FontToolTip()
        : form_(std::make_unique<TForm1>(
              fakeInstalledFonts, [](const QUrl&) {},
              [this](const FontFamily& family) { return readLicence(family.faces); })) {
        form_->Button4->click();
    }

    // Asks the list for the tooltip of the entry named `name`, as hovering
    // over it does: the text it shows, a line per paragraph.
    std::string toolTipOf(const QString& name) { return shownText(richToolTipOf(name)); }

    // The tooltip as the window hands it to Qt.
    QString richToolTipOf(const QString& name) { return test::fontListToolTip(*form_, name); }

    Result<std::vector<FaceLicences>> readLicence(const std::vector<FaceLocation>& faces) {
        readings_.push_back(faces);
        const auto only = [&](const FaceLocation& face) {
            return faces == std::vector<FaceLocation>{face};
        };
        using Faces = std::vector<FaceLicences>;
        if (only(kOflFace)) {
            return Faces{{recogniseLicence({"https://openfontlicense.org", "", ""}), std::nullopt}};
        }
        if (only(kDemoFace)) {
            return Faces{{recogniseLicence({"", "Free for personal use only.", ""}), std::nullopt}};
        }
        if (only(kSilentFace)) {
            return Faces{{DeclaredLicence{}, std::nullopt}};
        }
        if (only(kOwnWordFace)) {
            return Faces{{recogniseLicence({"", "免费商用", ""}), std::nullopt}};
        }
        if (only(kGplFace)) {
            return Faces{
                {recogniseLicence({"", "Licensed under the GNU GPL v2.", ""}), std::nullopt}};
        }
        if (only(kPackagedFace)) {
            return Faces{{DeclaredLicence{}, packaged("fonts-packaged", "OFL-1.1")}};
        }
        if (only(kGplPackagedFace)) {
            return Faces{{recogniseLicence({"https://openfontlicense.org", "", ""}),
                          packaged("fonts-gpl-packaged", "GPL-2+")}};
        }
        if (only(kSwappedFace)) {
            DeclaredLicence replaced;
            replaced.basis = "the font file changed since the fonts were listed";
            replaced.source = LicenceSource::FileChanged;
            return Faces{{replaced, packaged("fonts-packaged", "OFL-1.1")}};
        }
        if (only(kHostileFace)) {
            DeclaredLicence hostile;
            hostile.verdict = LicenceVerdict::Restricted;
            hostile.basis = "<b>Free</b> for\x1B[2J commercial\r\nuse \xC2\x9B\x7F\xFF";
            return Faces{{hostile, packaged("fonts-\x1B[31mevil", "Evil\tlicence\x07")}};
        }
        if (only(kMainFace)) {
            // All rights reserved, from a package of Debian's main archive
            // whose licence Quorvale does not know.
            DeclaredLicence notice;
            notice.basis = "Copyright 2026 Fixture Foundry. All rights reserved.";
            notice.note = LicenceNote::AllRightsReserved;
            PackageLicence package = packaged("fonts-main", "Fixture-Font-Licence");
            package.section = "fonts";
            return Faces{{notice, package}};
        }
        if (only(kBrokenReaderFace)) {
            return Failure{"FreeType could not be started"};
        }
        return Faces(faces.size()); // no file could be read
    }

    static PackageLicence packaged(const std::string& package, std::string_view licenceName) {
        PackageLicence licence = licenceOfName(licenceName);
        licence.package = package;
        return licence;
    }

    std::unique_ptr<TForm1> form_;
    std::vector<std::vector<FaceLocation>> readings_;
};

std::string linesOf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += (text.empty() ? "" : "\n") + std::string(line);
    }
    return text;
}

struct ToolTipCase {
    const char* font;
    std::string shown;
};

// First the answer, then why (a known licence by its Chinese name, the
// deciding sentence quoted), then what to do.
TEST_F(FontToolTip, SaysTheAnswerThenWhyThenWhatToDo) {
    const std::vector<ToolTipCase> cases = {
        {"Noto Sans", linesOf({"可以商用", "原因：SIL 开源字体许可证 1.1：允许商用（据字体文件）",
                               "字体厂商：Google", "建议：可直接用于商业项目"})},
        {"Quorvale Demo", linesOf({"商用前需购买授权",
                                   "原因：字体自身的文字限制其使用：“Free for personal use only.”",
                                   "建议：如需商用，请向字体厂商购买商用授权"})},
        // A font's own word is quoted and said to be its own, not a licence.
        {"Quorvale Own Word", linesOf({"可以商用", "原因：字体自身无条件声明可免费商用：“免费商用”",
                                       "建议：可直接用于商业项目"})},
        // A licence named whose verdict is withheld says why.
        {"Quorvale Gpl",
         linesOf({"无法确定，请联系字体厂商",
                  "原因：GPL 无字体例外条款，嵌入该字体的文档可能须按 GPL 发布：“Licensed under "
                  "the GNU GPL v2.”",
                  "建议：请向字体厂商确认能否商用，确认之前不要用于商业项目"})},
        {"Quorvale Silent",
         linesOf({"无法确定，请联系字体厂商", "原因：数据库无记录，字体文件及其软件包均未声明授权",
                  "建议：请向字体厂商确认能否商用，确认之前不要用于商业项目"})},
        {"Quorvale Swapped",
         linesOf({"无法确定，请联系字体厂商", "原因：数据库无记录，字体文件在列出后已被更改",
                  "软件包 fonts-packaged：SIL 开源字体许可证 1.1（允许商用）",
                  "建议：请向字体厂商确认能否商用，确认之前不要用于商业项目"})},
        // A reader that cannot start is said in the tooltip, never thrown
        // through the event loop.
        {"Quorvale Unread",
         linesOf({"无法确定，请联系字体厂商", "原因：数据库无记录，字体文件无法读取",
                  "建议：请向字体厂商确认能否商用，确认之前不要用于商业项目"})},
        {"Quorvale Packaged",
         linesOf({"可以商用", "原因：SIL 开源字体许可证 1.1：允许商用（据软件包的版权文件）",
                  "建议：可直接用于商业项目"})},
        // The file's OFL and its package's GPL without the font exception:
        // the safer verdict, and why.
        {"Quorvale Gpl Packaged",
         linesOf(
             {"无法确定，请联系字体厂商", "原因：软件包的授权使其能否商用不明",
              "软件包 fonts-gpl-packaged：GNU 通用公共许可证（GPL） 2.0 或更高版本（能否商用不明）",
              "建议：请向字体厂商确认能否商用，确认之前不要用于商业项目"})},
        // A bare notice leaves the answer to Debian's main archive; the
        // package's own name for its licence comes last, in quotation marks.
        {"Quorvale Main",
         linesOf({"可以商用",
                  "原因：其 Debian 软件包来自 Debian 主仓库（main），该仓库的授权均允许商业使用",
                  "字体文件：“Copyright 2026 Fixture Foundry. All rights "
                  "reserved.”（能否商用不明，制作者保留所有权利，且该字体未附任何授权）",
                  "软件包 fonts-main：“Fixture-Font-Licence”（能否商用不明）",
                  "建议：可直接用于商业项目"})},
        {"Quorvale Nameless",
         linesOf({"无法确定，请联系字体厂商", "原因：数据库无记录，其字体文件也不明，无从判断",
                  "建议：请向字体厂商确认能否商用，确认之前不要用于商业项目"})},
        // Not the database's 方正兰亭黑简体, but from a commercial foundry,
        // which is named.
        {"方正兰亭黑_GBK", linesOf({"商用前需购买授权",
                                    "原因：来自商业字库厂商 Founder Type "
                                    "(方正字库)，其字体须获授权，且未声明公认的免费授权",
                                    "建议：如需商用，请向 Founder Type (方正字库) 购买商用授权"})},
        {"Source Han Serif CN", linesOf({"可以商用", "原因：字体授权数据库记录为“免费可商用”",
                                         "建议：可直接用于商业项目"})},
    };
    for (const ToolTipCase& c : cases) {
        EXPECT_EQ(toolTipOf(QString::fromUtf8(c.font)), c.shown) << c.font;
    }
}

// Whatever the font, the first thing said is one of the three answers.
TEST_F(FontToolTip, BeginsWithTheAnswerInPlainWords) {
    const std::vector<std::string> answers = {"可以商用", "商用前需购买授权",
                                              "无法确定，请联系字体厂商"};
    for (int row = 0; row < form_->ListBox1->count(); ++row) {
        const QString name = form_->ListBox1->item(row)->text();
        const std::string shown = toolTipOf(name);
        const std::string first = shown.substr(0, shown.find('\n'));
        EXPECT_NE(std::find(answers.begin(), answers.end(), first), answers.end())
            << name.toStdString() << ": " << shown;
    }
}

// A font that needs a licence names its maker where known and the free
// fonts of its class, installed or where to get them: on Linux the Debian
// package, on Windows the maker's page (nothing where none is known).
struct AlternativesToolTipCase {
    const char* font;
    std::string onLinux;
    std::string onWindows;
};

TEST_F(FontToolTip, OffersFreeAlternativesToAFontThatNeedsALicence) {
    const char* needsLicence = "原因：字体授权数据库记录为“商用需授权”";
    const std::vector<AlternativesToolTipCase> cases = {
        {"宋体",
         linesOf({"商用前需购买授权", needsLicence, "建议：如需商用，请向字体厂商购买商用授权",
                  "或改用同类（宋/明）免费字体：思源宋体（Noto Serif CJK SC，已安装）、AR PL "
                  "UMing CN（Debian 软件包 fonts-arphic-uming）"}),
         linesOf({"商用前需购买授权", needsLicence, "建议：如需商用，请向字体厂商购买商用授权",
                  "或改用同类（宋/明）免费字体：思源宋体（Noto Serif CJK SC，已安装）、AR PL "
                  "UMing CN"})},
        {"Arial",
         linesOf({"商用前需购买授权", needsLicence, "建议：如需商用，请向字体厂商购买商用授权",
                  "或改用同类（西文无衬线体）免费字体：Liberation Sans（度量兼容，Debian 软件包 "
                  "fonts-liberation2）、Arimo（度量兼容，Debian 软件包 fonts-croscore）"}),
         linesOf({"商用前需购买授权", needsLicence, "建议：如需商用，请向字体厂商购买商用授权",
                  "或改用同类（西文无衬线体）免费字体：Liberation Sans（度量兼容，下载页 "
                  "https://github.com/liberationfonts/liberation-fonts）、Arimo（度量兼容，下载页 "
                  "https://fonts.google.com/specimen/Arimo）"})},
        {"方正隶书简体",
         linesOf({"商用前需购买授权", needsLicence, "字体厂商：Founder Type (方正字库)",
                  "建议：如需商用，请向 Founder Type (方正字库) 购买商用授权",
                  "暂无可推荐的同类（隶）免费字体"}),
         linesOf({"商用前需购买授权", needsLicence, "字体厂商：Founder Type (方正字库)",
                  "建议：如需商用，请向 Founder Type (方正字库) 购买商用授权",
                  "暂无可推荐的同类（隶）免费字体"})},
        {"方正综艺简体",
         linesOf({"商用前需购买授权", needsLicence, "字体厂商：Founder Type (方正字库)",
                  "建议：如需商用，请向 Founder Type (方正字库) 购买商用授权",
                  "或改用同类（美术/标题）免费字体：得意黑（Smiley Sans，Debian 软件包 "
                  "fonts-smiley-sans）、站酷快乐体（ZCOOL KuaiLe，无 Debian 软件包）、"
                  "站酷庆科黄油体（ZCOOL QingKe HuangYou，无 Debian 软件包）"}),
         linesOf({"商用前需购买授权", needsLicence, "字体厂商：Founder Type (方正字库)",
                  "建议：如需商用，请向 Founder Type (方正字库) 购买商用授权",
                  "或改用同类（美术/标题）免费字体：得意黑（Smiley Sans，下载页 "
                  "https://github.com/atelier-anchor/smiley-sans）、站酷快乐体（ZCOOL "
                  "KuaiLe，下载页 https://fonts.google.com/specimen/ZCOOL+KuaiLe）、"
                  "站酷庆科黄油体（ZCOOL QingKe HuangYou，下载页 "
                  "https://fonts.google.com/specimen/ZCOOL+QingKe+HuangYou）"})},
    };
#ifdef _WIN32
    constexpr bool onWindows = true;
#else
    constexpr bool onWindows = false;
#endif
    for (const AlternativesToolTipCase& c : cases) {
        EXPECT_EQ(toolTipOf(QString::fromUtf8(c.font)), onWindows ? c.onWindows : c.onLinux)
            << c.font;
    }
}

// Every tooltip fits the window: laid out in the window's font, no line is
// wider than the window, and the longest wrap rather than run past it.
TEST_F(FontToolTip, WrapsEveryToolTipToTheWindowsWidth) {
    const QFont windowFont = form_->ListBox1->font();
    bool someWrapped = false;
    for (int row = 0; row < form_->ListBox1->count(); ++row) {
        const QString name = form_->ListBox1->item(row)->text();
        QTextDocument shown;
        shown.setDefaultFont(windowFont);
        shown.setHtml(richToolTipOf(name));
        shown.adjustSize(); // as a tooltip label sizes its text
        EXPECT_LE(shown.idealWidth(), form_->width()) << name.toStdString();
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int line = 0; line < layout->lineCount(); ++line) {
                EXPECT_LE(layout->lineAt(line).naturalTextWidth(), form_->width())
                    << name.toStdString() << ": " << block.text().toStdString();
            }
            someWrapped = someWrapped || layout->lineCount() > 1;
        }
    }
    EXPECT_TRUE(someWrapped) << "the longest tooltips must wrap";

    // And as Qt shows it: the tooltip window itself.
    const QString rich = richToolTipOf(QStringLiteral("方正综艺简体"));
    QToolTip::showText(form_->mapToGlobal(QPoint(10, 10)), rich, form_.get());
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            tip = widget;
        }
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_LE(tip->width(), form_->width());
    QToolTip::hideText();
}

// The result lists' lines get the tooltip of the font they name; the lines
// themselves stay as they were.
TEST_F(FontToolTip, GivesAResultLineTheTooltipOfItsFont) {
    form_->Button3->click();
    const QStringList licensed = form_->Memo2->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(licensed.size(), 4);
    for (const QString& line : licensed) {
        EXPECT_TRUE(line.endsWith(QStringLiteral(" 商用需授权"))) << line.toStdString();
    }
    EXPECT_EQ(form_->Memo3->toPlainText(), QStringLiteral("Source Han Serif CN 免费可商用"));
    for (int line = 0; line < licensed.size(); ++line) {
        const QString name = licensed[line].chopped(QStringLiteral(" 商用需授权").size());
        EXPECT_EQ(shownText(resultListToolTip(form_->Memo2, line)), toolTipOf(name))
            << name.toStdString();
    }
    EXPECT_EQ(shownText(resultListToolTip(form_->Memo3, 0)),
              toolTipOf(QStringLiteral("Source Han Serif CN")));
    // A line the user typed names no listed font: no tooltip.
    form_->Memo3->appendPlainText(QStringLiteral("Typed by hand"));
    EXPECT_TRUE(resultListToolTip(form_->Memo3, 1).isEmpty());
}

// The status bar keeps its text; its tooltip counts the fonts in neither
// list by what their files say, after a query.
TEST_F(FontToolTip, CountsTheFontsInNeitherListInTheStatusBarsTooltip) {
    const QString status = form_->StatusBar1Panel->text();
    const auto statusToolTip = [&] {
        return shownText(test::widgetToolTip(form_->StatusBar1Panel));
    };
    EXPECT_EQ(statusToolTip(), "") << "nothing to count before a query";
    form_->Button3->click();
    // 13 families the database does not know, by what their files say,
    // their packages aside: Noto Sans, Own Word and Gpl Packaged (its
    // file's OFL) free; Demo, Hostile and 方正兰亭黑_GBK (its maker)
    // restricted; the rest, Packaged and Main among them, unknown.
    EXPECT_EQ(statusToolTip().substr(0, statusToolTip().find('\n')),
              "数据库无记录的字体 13 个：文件声明可商用 3，受限 3，未知 7");
    EXPECT_EQ(form_->StatusBar1Panel->text(), status);
}

TEST_F(FontToolTip, ReadsFilesOnlyWhenFirstAskedAndNeverForADatabaseFont) {
    EXPECT_TRUE(readings_.empty()) << "listing reads no font file";
    toolTipOf(QStringLiteral("宋体"));
    EXPECT_TRUE(readings_.empty());
    toolTipOf(QStringLiteral("Noto Sans"));
    toolTipOf(QStringLiteral("Noto Sans"));
    form_->Button3->click();
    resultListToolTip(form_->Memo2, 0);
    EXPECT_EQ(readings_, std::vector<std::vector<FaceLocation>>{{kOflFace}});
}

TEST_F(FontToolTip, AFetchStartsAfresh) {
    toolTipOf(QStringLiteral("Noto Sans"));
    form_->Button4->click();
    toolTipOf(QStringLiteral("Noto Sans"));
    EXPECT_EQ(readings_.size(), 2u);
}

// A sentence or a package name from a font is shown as written, its control
// characters replaced, and never read as markup, even where it looks like it.
TEST_F(FontToolTip, ShowsFontTextAsWrittenAndNeverAsMarkup) {
    const QString rich = richToolTipOf(QStringLiteral("Quorvale Hostile"));
    EXPECT_TRUE(Qt::mightBeRichText(rich)) << rich.toStdString();
    EXPECT_FALSE(rich.contains(QStringLiteral("<b>"))) << rich.toStdString();
    for (const QChar c : rich) {
        const int code = c.unicode();
        EXPECT_FALSE(code != '\n' && (code < 0x20 || (code >= 0x7F && code <= 0x9F)))
            << "U+" << std::hex << code << " in " << rich.toStdString();
    }
    const std::string shown = toolTipOf(QStringLiteral("Quorvale Hostile"));
    EXPECT_NE(shown.find("“<b>Free</b> for\uFFFD[2J commercial use \uFFFD\uFFFD\uFFFD”"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("软件包 fonts-\uFFFD[31mevil：“Evil licence\uFFFD”"), std::string::npos)
        << shown;
}

} // namespace
} // namespace quorvale
