// SPDX-License-Identifier: MIT
// The window as created: titles, texts, places, focus order, keys. The
// designed places hold where the window's font fits them: these tests see
// only the fixture 宋体, whose line is as tall as its size (their font
// configuration holds no fonts).

#include "tests/fixtures/fixture_fonts.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace quorvale {
namespace {

class FixtureSongTi : public testing::Environment {
public:
    void SetUp() override {
        const std::string path = test::fixturePath("fonts/simsun.ttf").string();
        ASSERT_NE(QFontDatabase::addApplicationFont(QString::fromStdString(path)), -1);
    }
};

[[maybe_unused]] testing::Environment* const songTi =
    testing::AddGlobalTestEnvironment(new FixtureSongTi);

std::unique_ptr<TForm1> createForm() {
    return std::make_unique<TForm1>([] { return std::vector<FontFamily>{}; }, [](const QUrl&) {});
}

TEST(WindowCreation, SetsTitlesAndStatusFromProductNameVersionAndRecords) {
    const auto form = createForm();
    EXPECT_EQ(SoftName, QStringLiteral("Quorvale"));
    EXPECT_EQ(SoftCode, QStringLiteral("tarnwick"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvale1.01"));
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Quorvale"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("关于"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_EQ(form->StatusBar1Panel->text(), QStringLiteral("可查字体授权数据库:311"));
}

TEST(WindowCreation, HoldsTheRecordsAndTheVersionInHiddenFields) {
    const auto form = createForm();
    form->show();
    EXPECT_EQ(form->Memo1->document()->blockCount(), 311);
    EXPECT_EQ(form->Memo1->pos(), QPoint(-1000, 280));
    EXPECT_FALSE(form->Memo1->isVisible());
    EXPECT_EQ(form->Edit_SoftVer->text(), QStringLiteral("1.01"));
    EXPECT_FALSE(form->Edit_SoftVer->isVisible());
}

TEST(WindowCreation, StartsWithEmptyListsAndTheQueryDisabled) {
    const auto form = createForm();
    EXPECT_EQ(form->ListBox1->count(), 0);
    EXPECT_TRUE(form->Memo2->toPlainText().isEmpty());
    EXPECT_TRUE(form->Memo3->toPlainText().isEmpty());
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_TRUE(form->Button4->isEnabled());
}

TEST(WindowCreation, CaptionsReadAsDesigned) {
    const auto form = createForm();
    EXPECT_EQ(form->Button4->text(), QStringLiteral("获取系统字体"));
    EXPECT_EQ(form->Button3->text(), QStringLiteral("批量查询商用"));
    EXPECT_EQ(form->GroupBox1->title(), QString());
    EXPECT_EQ(form->GroupBox2->title(), QStringLiteral("系统所有字体列表"));
    EXPECT_EQ(form->GroupBox3->title(), QStringLiteral("已安装字体需要商业授权列表"));
    EXPECT_EQ(form->GroupBox4->title(), QStringLiteral("已安装免费字体列表"));
    EXPECT_EQ(form->Button5->text(), QStringLiteral("Zemlora"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("软件更新"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("退出"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral(QUORVALE_UPDATE_HOST));
}

TEST(WindowLayout, PlacedControlsSitWhereDesigned) {
    const auto form = createForm();
    form->show();
    const std::pair<QWidget*, QRect> placed[] = {
        {form->PageControl1, {0, 0, 506, 452}}, {form->Button4, {16, 11, 105, 25}},
        {form->Button3, {136, 11, 105, 25}},    {form->Label1, {161, 160, 152, 16}},
        {form->Button5, {184, 458, 115, 25}},   {form->Button2, {317, 458, 75, 25}},
        {form->Button1, {407, 458, 75, 25}},    {form->Edit_SoftVer, {8, 462, 121, 20}},
        {form->StatusBar1, {0, 489, 506, 19}},  {form->Memo1, {-1000, 280, 209, 113}},
    };
    for (const auto& [widget, place] : placed) {
        EXPECT_EQ(widget->geometry(), place) << widget->metaObject()->className();
    }
}

TEST(WindowLayout, AlignedBoxesShareTheFirstPageAsAligned) {
    const auto form = createForm();
    form->show();
    const QSize page = form->TabSheet1->size();
    ASSERT_GT(page.height(), 51 + 168);
    EXPECT_EQ(page.width(), 506);
    const int rest = page.height() - 51 - 168;
    EXPECT_EQ(form->GroupBox1->geometry(), QRect(0, 0, 506, 51));
    EXPECT_EQ(form->GroupBox2->geometry(), QRect(0, 51, 506, 168));
    EXPECT_EQ(form->GroupBox3->geometry(), QRect(0, 219, 241, rest));
    EXPECT_EQ(form->GroupBox4->geometry(), QRect(241, 219, 506 - 241, rest));
}

TEST(WindowLayout, ListsFillTheirBoxes) {
    const auto form = createForm();
    form->show();
    const std::pair<QWidget*, QGroupBox*> filled[] = {
        {form->ListBox1, form->GroupBox2},
        {form->Memo2, form->GroupBox3},
        {form->Memo3, form->GroupBox4},
    };
    for (const auto& [child, box] : filled) {
        EXPECT_EQ(child->parentWidget(), box);
        EXPECT_EQ(child->geometry(), box->contentsRect()) << box->title().toStdString();
        EXPECT_GT(child->width(), box->width() - 10);
        EXPECT_GT(child->height(), box->height() - 30);
    }
}

TEST(WindowLayout, HasAFixedClientAreaCentredOnTheScreen) {
    const auto form = createForm();
    form->show();
    EXPECT_EQ(form->size(), QSize(506, 508));
    EXPECT_EQ(form->minimumSize(), QSize(506, 508));
    EXPECT_EQ(form->maximumSize(), QSize(506, 508));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    // The window frame is not known before the window is shown; allow for it.
    const QSize frame = form->frameGeometry().size() - form->size();
    EXPECT_LE((form->geometry().center() - screenCentre).manhattanLength(),
              2 + frame.width() + frame.height());
}

TEST(WindowLayout, FontsAndEditsAreSetUpAsDesigned) {
    const auto form = createForm();
    EXPECT_EQ(form->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("SimSun"));
    EXPECT_EQ(form->font().pixelSize(), 12);
    EXPECT_EQ(form->Label1->font().pixelSize(), 16);
    EXPECT_TRUE(form->Label1->wordWrap());
    for (const QPlainTextEdit* memo : {form->Memo1, form->Memo2, form->Memo3}) {
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_FALSE(memo->isReadOnly());
    }
}

TEST(WindowLayout, StatusPanelSpansTheStatusBar) {
    const auto form = createForm();
    form->show();
    EXPECT_GE(form->StatusBar1Panel->width(), form->StatusBar1->width() - 4);
}

TEST(WindowLayout, FontListRowsAreTwelvePixelsHigh) {
    const auto form = createForm();
    form->show();
    form->ListBox1->addItem(QStringLiteral("宋体"));
    EXPECT_EQ(form->ListBox1->sizeHintForRow(0), 12);
}

// The widget that has focus after each press of Tab, starting on Button1.
std::vector<QWidget*> tabbingFromButton1(TForm1& form, int presses) {
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    form.Button1->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < presses; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        visited.push_back(QApplication::focusWidget());
    }
    return visited;
}

TEST(WindowFocus, TabVisitsTheControlsInDesignedOrder) {
    const auto form = createForm();
    form->Button3->setEnabled(true); // as after a fetch
    const std::vector<QWidget*> expected{form->Button1, form->Button2, form->PageControl1->tabBar(),
                                         form->Button4, form->Button3, form->ListBox1,
                                         form->Memo2,   form->Memo3,   form->Button5,
                                         form->Button1};
    EXPECT_EQ(tabbingFromButton1(*form, 9), expected);
}

TEST(WindowFocus, TabPassesOverTheDisabledQueryButton) {
    const auto form = createForm();
    const std::vector<QWidget*> visited = tabbingFromButton1(*form, 4);
    EXPECT_EQ(visited.back(), form->ListBox1);
}

// Enter presses the focused button, as on the desktop the window was designed
// for; Space already does.
TEST(WindowKeys, ReturnAndKeypadEnterPressTheFocusedButton) {
    const auto form = createForm();
    form->Button3->setEnabled(true); // as after a fetch
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    for (QPushButton* button :
         {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5}) {
        for (const auto& [key, modifiers] : keys) {
            int presses = 0;
            const auto counting =
                QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
            form->show(); // again, after Exit closed it
            QApplication::setActiveWindow(form.get());
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), button);
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers);
            QApplication::sendEvent(button, &press);
            QApplication::sendEvent(button, &release);
            QObject::disconnect(counting);
            EXPECT_EQ(presses, 1) << button->text().toStdString() << " key " << key;
        }
    }
}

} // namespace
} // namespace quorvale
