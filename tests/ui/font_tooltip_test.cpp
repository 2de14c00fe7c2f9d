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
const FaceLocation kSwappedFace{"fonts/swapped.ttf", 0};
const FaceLocation kBrokenReaderFace{"fonts/unread.ttf", 0};

std::vector<FontFamily> fakeInstalledFonts() {
    return {
        {"宋体", {"SimSun"}, {{"fonts/simsun.ttc", 0}}},
        {"Noto Sans", {}, {kOflFace}},
        {"Quorvale Demo", {}, {kDemoFace}},
        {"Quorvale Silent", {}, {kSilentFace}},
        {"Quorvale Nameless", {}, {}},
        {"Quorvale Swapped", {}, {kSwappedFace}},
        {"Quorvale Unread", {}, {kBrokenReaderFace}},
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

    Result<std::optional<DeclaredLicence>> readLicence(const std::vector<FaceLocation>& faces) {
        readings_.push_back(faces);
        if (faces == std::vector<FaceLocation>{kOflFace}) {
            return std::optional(recogniseLicence({"https://openfontlicense.org", "", ""}));
        }
        if (faces == std::vector<FaceLocation>{kDemoFace}) {
            return std::optional(recogniseLicence({"", "Free for personal use only.", ""}));
        }
        if (faces == std::vector<FaceLocation>{kSilentFace}) {
            return std::optional(DeclaredLicence{});
        }
        if (faces == std::vector<FaceLocation>{kSwappedFace}) {
            return std::optional(DeclaredLicence{
                LicenceVerdict::Unknown, "", "",
                "the font file changed since the fonts were listed", LicenceSource::FileChanged});
        }
        if (faces == std::vector<FaceLocation>{kBrokenReaderFace}) {
            return Failure{"FreeType could not be started"};
        }
        return std::optional<DeclaredLicence>();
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
    EXPECT_EQ(toolTipOf(QStringLiteral("Quorvale Silent")),
              QStringLiteral("数据库无记录；字体文件未声明可识别的授权"));
    EXPECT_EQ(toolTipOf(QStringLiteral("Quorvale Swapped")),
              QStringLiteral("数据库无记录；字体文件在列出后已被更改，授权未知"));
    // A reader that cannot start is said in the tooltip, never thrown
    // through the event loop.
    EXPECT_EQ(toolTipOf(QStringLiteral("Quorvale Unread")),
              QStringLiteral("数据库无记录；字体文件无法读取，授权未知"));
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
