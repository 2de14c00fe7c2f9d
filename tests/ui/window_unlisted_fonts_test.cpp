// SPDX-License-Identifier: MIT
// The window over fixture fonts, read by the real face reader: the tooltip
// of a font the database does not know offers free fonts of the class its
// file gives, and the status bar's tooltip counts such fonts by what their
// files say. The test sees only the fixture fonts it installs.

#include "app/window_services.h"
#include "tests/fixtures/fixture_fonts.h"
#include "tests/ui/tooltip_hover.h"
#include "ui/Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace quorvale {
namespace {

class WindowUnlistedFonts : public testing::Test {
protected:
    WindowUnlistedFonts() {
        for (const char* font :
             {"tooltips/open-sans.ttf", "tooltips/personal-song.ttf", "tooltips/silent-sans.ttf"}) {
            fonts_.install(font);
        }
        form_ = std::make_unique<TForm1>(
            installedFontSource(), [](const QUrl&) {}, fontFileLicenceReader());
        form_->useDeclarationReader(fontFileDeclarationReader());
        form_->Button4->click();
    }

    std::string toolTipOf(const QString& name) {
        return test::shownText(test::fontListToolTip(*form_, name));
    }

    std::string statusToolTip() {
        return test::shownText(test::widgetToolTip(form_->StatusBar1Panel));
    }

    const test::FixtureFonts fonts_;
    std::unique_ptr<TForm1> form_;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(WindowUnlistedFonts, OffersFreeFontsOfTheClassTheFileGives) {
    // PANOSE says serif, the GB2312 code page Chinese: a Song face.
    const std::string song = toolTipOf(QStringLiteral("Quorvale Personal Song"));
    EXPECT_TRUE(song.starts_with("商用前需购买授权\n原因：字体自身的文字限制其使用：“Free for "
                                 "personal use only, and not for"))
        << song;
    EXPECT_TRUE(contains(song, " product…”")) << "a long sentence is cut after a word: " << song;
    EXPECT_TRUE(contains(song, "或改用同类（宋/明）免费字体：思源宋体（Noto Serif CJK SC，"))
        << song;

    const std::string sans = toolTipOf(QStringLiteral("Quorvale Silent Sans"));
    EXPECT_TRUE(sans.starts_with("无法确定，请联系字体厂商\n")) << sans;
    EXPECT_TRUE(contains(sans, "或改用同类（西文无衬线体）免费字体：Noto Sans（")) << sans;

    const std::string open = toolTipOf(QStringLiteral("Quorvale Open Sans"));
    EXPECT_EQ(open, "可以商用\n原因：SIL 开源字体许可证 1.1：允许商用（据字体文件）\n"
                    "建议：可直接用于商业项目");

    // No design in its file: no class, and nothing offered.
    const std::string plain = toolTipOf(QStringLiteral("Quorvale Unlisted"));
    EXPECT_TRUE(plain.starts_with("无法确定，请联系字体厂商\n")) << plain;
    EXPECT_FALSE(contains(plain, "改用")) << plain;
}

TEST_F(WindowUnlistedFonts, CountsTheFontsInNeitherListByWhatTheirFilesSay) {
    const QString status = form_->StatusBar1Panel->text();
    form_->Button3->click();
    const std::string counted = statusToolTip();
    EXPECT_EQ(counted.substr(0, counted.find('\n')),
              "数据库无记录的字体 5 个：文件声明可商用 1，受限 1，未知 3");
    EXPECT_EQ(form_->StatusBar1Panel->text(), status) << "the status bar's text stays";
}

} // namespace
} // namespace quorvale
