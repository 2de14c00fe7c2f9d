// SPDX-License-Identifier: MIT
// The window's fonts as a user sees them, with the Luna style applied and the
// desktop's own font at different sizes: every control in the window's font,
// and no text control lower than a line of its font. The tests see only the
// fixture fonts they add: their font configuration holds no fonts.

#include "resources/style_manager.h"
#include "tests/fixtures/fixture_fonts.h"
#include "ui/Unit1.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace quorvale {
namespace {

struct FontCase {
    std::string name;
    std::vector<std::string> installed; // fixture fonts
    QString expectedFamily;             // the face the window must be drawn in
    bool fitsDesignedSizes;             // its line fits 12-px rows and the 16-px label
    int desktopPointSize;
};

const FontCase fontCases[] = {
    {"SongTiAtTenPoints",
     {"fonts/simsun.ttf", "window/cjk-sans.ttf"},
     QStringLiteral("SimSun"),
     true,
     10},
    {"SongTiAtElevenPoints",
     {"fonts/simsun.ttf", "window/cjk-sans.ttf"},
     QStringLiteral("SimSun"),
     true,
     11},
    // Without 宋体 a Song face stands in for it before any sans face.
    {"TallSongSubstituteAtTenPoints",
     {"window/tall-song.ttf", "window/cjk-sans.ttf"},
     QStringLiteral("Noto Serif CJK SC"),
     false,
     10},
    {"TallSongSubstituteAtElevenPoints",
     {"window/tall-song.ttf", "window/cjk-sans.ttf"},
     QStringLiteral("Noto Serif CJK SC"),
     false,
     11},
    {"CjkSansLastAtElevenPoints",
     {"window/cjk-sans.ttf"},
     QStringLiteral("WenQuanYi Micro Hei"),
     true,
     11},
};

class WindowFonts : public testing::TestWithParam<FontCase> {
protected:
    void SetUp() override {
        for (const std::string& fixture : GetParam().installed) {
            const int id = QFontDatabase::addApplicationFont(
                QString::fromStdString(test::fixturePath(fixture).string()));
            ASSERT_NE(id, -1) << fixture;
            fontIds_.push_back(id);
        }
        desktopFont_ = QApplication::font();
        QFont desktop = desktopFont_;
        desktop.setPointSize(GetParam().desktopPointSize);
        QApplication::setFont(desktop);
        ASSERT_TRUE(TStyleManager::TrySetStyle(QStringLiteral("Luna"), false));

        form_ = std::make_unique<TForm1>(
            [] {
                return std::vector<FontFamily>{{"Quorvale gjpqy", {}}, {"宋体", {}}};
            },
            [](const QUrl&) {});
        form_->show();
        form_->Button4->click();
    }

    void TearDown() override {
        form_.reset();
        qApp->setStyleSheet(QString());
        QApplication::setFont(desktopFont_);
        for (const int id : fontIds_) {
            QFontDatabase::removeApplicationFont(id);
        }
    }

    std::unique_ptr<TForm1> form_;

private:
    std::vector<int> fontIds_;
    QFont desktopFont_;
};

std::string describe(const QWidget* widget) {
    const QString name =
        QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    return name.toStdString();
}

TEST_P(WindowFonts, EveryControlShowsTheWindowFont) {
    const QList<QWidget*> controls = form_->findChildren<QWidget*>();
    ASSERT_GT(controls.size(), 20);
    for (const QWidget* control : controls) {
        const int pixelSize = control == form_->Label1 ? 16 : 12;
        EXPECT_EQ(control->font().families(), windowFontFamilies()) << describe(control);
        EXPECT_EQ(control->font().pixelSize(), pixelSize) << describe(control);
        const QFontInfo shown(control->font());
        EXPECT_EQ(shown.family(), GetParam().expectedFamily) << describe(control);
        EXPECT_EQ(shown.pixelSize(), pixelSize) << describe(control);
    }
}

int lineHeight(const QWidget* widget) {
    return QFontMetrics(widget->font()).height();
}

TEST_P(WindowFonts, NoTextControlIsLowerThanALineOfItsFont) {
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             form_->Button1, form_->Button2, form_->Button3, form_->Button4, form_->Button5,
             form_->Label1, form_->StatusBar1Panel}) {
        EXPECT_GE(control->height(), lineHeight(control)) << describe(control);
    }

    const QListWidget* list = form_->ListBox1;
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_GE(list->visualItemRect(list->item(row)).height(), lineHeight(list));
    }

    const QTabBar* tabs = form_->PageControl1->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_GE(tabs->tabRect(tab).height(), lineHeight(tabs));
    }

    // A group box's title sits above its contents, not under them.
    for (const QGroupBox* box : {form_->GroupBox2, form_->GroupBox3, form_->GroupBox4}) {
        const QWidget* contents = box->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_GE(contents->y(), lineHeight(box)) << box->title().toStdString();
    }
}

TEST_P(WindowFonts, KeepsTheDesignedSizesUnlessTheFontNeedsMore) {
    const QRect designedLabel(161, 160, 152, 16);
    const QRect label = form_->Label1->geometry();
    const int row = form_->ListBox1->sizeHintForRow(0);
    if (GetParam().fitsDesignedSizes) {
        EXPECT_EQ(label, designedLabel);
        EXPECT_EQ(row, 12);
        EXPECT_EQ(form_->StatusBar1->geometry(), QRect(0, 489, 506, 19));
        return;
    }
    ASSERT_GT(lineHeight(form_->Label1), 16) << "the fixture font's line is meant to be taller";
    ASSERT_GT(lineHeight(form_->ListBox1), 12);
    EXPECT_EQ(label.height(), lineHeight(form_->Label1));
    EXPECT_EQ(row, lineHeight(form_->ListBox1));
    // Grown about the designed place: same left, width and middle.
    EXPECT_EQ(label.x(), designedLabel.x());
    EXPECT_EQ(label.width(), designedLabel.width());
    EXPECT_LE(std::abs(label.center().y() - designedLabel.center().y()), 1);
    // The status bar stays along the bottom of the window.
    EXPECT_EQ(form_->StatusBar1->geometry().bottom(), form_->height() - 1);
}

INSTANTIATE_TEST_SUITE_P(, WindowFonts, testing::ValuesIn(fontCases),
                         [](const auto& tested) { return tested.param.name; });

} // namespace
} // namespace quorvale
