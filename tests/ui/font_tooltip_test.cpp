// SPDX-License-Identifier: MIT
// The tooltips of the font list: what the database says, else what the
// font's files declare, read only when a tooltip is first asked for.

#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace quorvale {
namespace {

const FaceLocation kOflFace{"fonts/noto-sans.ttf", 0};
const FaceLocation kDemoFace{"fonts/demo.ttf", 0};
const FaceLocation kSilentFace{"fonts/silent.ttc", 2};
const FaceLocation kOwnWordFace{"fonts/own-word.ttf", 0};
const FaceLocation kGplFace{"fonts/gpl.ttf", 0};

std::vector<FontFamily> fakeInstalledFonts() {
    return {
        {"宋体", {"SimSun"}, {{"fonts/simsun.ttc", 0}}},
        {"Noto Sans", {}, {kOflFace}},
        {"Quorvale Demo", {}, {kDemoFace}},
        {"Quorvale Silent", {}, {kSilentFace}},
        {"Quorvale Own Word", {}, {kOwnWordFace}},
        {"Quorvale Gpl", {}, {kGplFace}},
        {"Quorvale Nameless", {}, {}},
    };
}

class FontToolTip : public testing::Test {
protected:
    FontToolTip()
        : form_(std::make_unique<TForm1>(
              fakeInstalledFonts, [](const QUrl&) {},
              [this](const std::vector<FaceLocation>& faces) { return readLicence(faces); })) {
        form_->Button4->click();
    }

    // Asks the list for the tooltip of the entry named `name`, as hovering
    // over it does.
    QString toolTipOf(const QString& name) {
        const auto items = form_->ListBox1->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << name.toStdString();
        if (items.size() != 1) {
            return {};
        }
        QWidget* viewport = form_->ListBox1->viewport();
        const QPoint at = form_->ListBox1->visualItemRect(items.front()).center();
        QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &event);
        return items.front()->toolTip();
    }

    std::optional<DeclaredLicence> readLicence(const std::vector<FaceLocation>& faces) {
        readings_.push_back(faces);
        if (faces == std::vector<FaceLocation>{kOflFace}) {
            return recogniseLicence({"https://openfontlicense.org", "", ""});
        }
        if (faces == std::vector<FaceLocation>{kDemoFace}) {
            return recogniseLicence({"", "Free for personal use only.", ""});
        }
        if (faces == std::vector<FaceLocation>{kOwnWordFace}) {
            return recogniseLicence({"", "免费商用", ""});
        }
        if (faces == std::vector<FaceLocation>{kGplFace}) {
            return recogniseLicence({"", "Licensed under the GNU GPL v2.", ""});
        }
        if (faces == std::vector<FaceLocation>{kSilentFace}) {
            return DeclaredLicence{};
        }
        return std::nullopt;
    }

    std::unique_ptr<TForm1> form_;
    std::vector<std::vector<FaceLocation>> readings_;
};

TEST_F(FontToolTip, SaysWhatTheDatabaseOrTheFilesKnow) {
    EXPECT_EQ(toolTipOf(QStringLiteral("宋体")), QStringLiteral("数据库记录：商用需授权"));
    EXPECT_EQ(
        toolTipOf(QStringLiteral("Noto Sans")),
        QStringLiteral("数据库无记录；字体文件声明：SIL Open Font License 1.1（免费可商用）"));
    EXPECT_EQ(
        toolTipOf(QStringLiteral("Quorvale Demo")),
        QStringLiteral("数据库无记录；字体文件声明：“Free for personal use only.”（使用受限）"));
    // A font's own word is quoted and said to be its own, not a licence.
    EXPECT_EQ(toolTipOf(QStringLiteral("Quorvale Own Word")),
              QStringLiteral("数据库无记录；字体文件声明：“免费商用”"
                             "（免费可商用：字体自身的免费商用声明，非标准授权）"));
    // A licence named whose verdict is withheld says why.
    EXPECT_EQ(
        toolTipOf(QStringLiteral("Quorvale Gpl")),
        QStringLiteral("数据库无记录；字体文件声明：GNU GPL 2 without the font exception"
                       "（授权未知：GPL 无字体例外条款，嵌入该字体的文档可能须按 GPL 发布）"));
    EXPECT_EQ(toolTipOf(QStringLiteral("Quorvale Silent")),
              QStringLiteral("数据库无记录；字体文件未声明可识别的授权"));
    EXPECT_EQ(toolTipOf(QStringLiteral("Quorvale Nameless")),
              QStringLiteral("数据库无记录；其字体文件不明，授权未知"));
    EXPECT_EQ(toolTipOf(QStringLiteral("Default")),
              QStringLiteral("数据库无记录；其字体文件不明，授权未知"));
}

TEST_F(FontToolTip, ReadsFilesOnlyWhenFirstAskedAndNeverForADatabaseFont) {
    EXPECT_TRUE(readings_.empty()) << "listing reads no font file";
    toolTipOf(QStringLiteral("宋体"));
    EXPECT_TRUE(readings_.empty());
    toolTipOf(QStringLiteral("Noto Sans"));
    toolTipOf(QStringLiteral("Noto Sans"));
    EXPECT_EQ(readings_, std::vector<std::vector<FaceLocation>>{{kOflFace}});
}

TEST_F(FontToolTip, AFetchStartsAfresh) {
    toolTipOf(QStringLiteral("Noto Sans"));
    form_->Button4->click();
    toolTipOf(QStringLiteral("Noto Sans"));
    EXPECT_EQ(readings_.size(), 2u);
}

} // namespace
} // namespace quorvale
