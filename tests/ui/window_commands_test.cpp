// SPDX-License-Identifier: MIT
// The fetch and query commands over a fake font source, and the web buttons
// over a fake browser.

#include "tests/fixtures/case_names.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace quorvale {
namespace {

QStringList lines(std::initializer_list<const char16_t*> list) {
    QStringList result;
    for (const char16_t* line : list) {
        result.append(QString::fromUtf16(line));
    }
    return result;
}

QStringList listed(const QListWidget* list) {
    QStringList names;
    for (int row = 0; row < list->count(); ++row) {
        names.append(list->item(row)->text());
    }
    return names;
}

QStringList memoLines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Fonts chosen for what the query must do with each.
std::vector<FontFamily> fakeInstalledFonts() {
    return {
        {"Tahoma", {}},                           // free list, status 未知
        {"宋体", {"SimSun"}},                     // licensed, found by its listed name
        {"Fixture Song", {"Nonesuch", "SimHei"}}, // licensed, found only by an other name
        {"Quorvale Unknown Sans", {"Nothing"}},   // in no record: no line
        {"tahoma", {}},                           // the same family again: listed once
        {"思源黑体", {"Source Han Sans CN"}},     // free
        {"Arial", {}},                            // licensed
    };
}

std::unique_ptr<TForm1> createForm(FontSource source = fakeInstalledFonts) {
    return std::make_unique<TForm1>(std::move(source), [](const QUrl&) {});
}

TEST(FetchCommand, ListsDefaultAndEachFamilySortedAndEnablesTheQuery) {
    const auto form = createForm();
    form->Button4->click();
    EXPECT_EQ(listed(form->ListBox1),
              lines({u"Arial", u"Default", u"Fixture Song", u"Quorvale Unknown Sans", u"Tahoma",
                     u"宋体", u"思源黑体"}));
    EXPECT_TRUE(form->Button3->isEnabled());
}

TEST(FetchCommand, ReplacesTheListOnEveryFetch) {
    std::vector<FontFamily> installed{{"Tahoma", {}}};
    const auto form = createForm([&installed] { return installed; });
    form->Button4->click();
    installed = {{"Arial", {}}};
    form->Button4->click();
    EXPECT_EQ(listed(form->ListBox1), lines({u"Arial", u"Default"}));
}

// The message box the fetch opened, or nothing.
const QMessageBox* fetchFailure(const TForm1& form) {
    const QMessageBox* box = form.findChild<QMessageBox*>();
    return box != nullptr && box->isVisible() ? box : nullptr;
}

TEST(FetchCommand, AFailingFontSourceLeavesDefaultAlone) {
    const auto form =
        createForm([]() -> std::vector<FontFamily> { throw std::runtime_error("no fonts"); });
    form->Button4->click();
    EXPECT_EQ(listed(form->ListBox1), lines({u"Default"}));
    EXPECT_TRUE(form->Button3->isEnabled());
}

TEST(FetchCommand, AFontSourceThatCannotListSaysWhyAndTheNextFetchWorks) {
    bool broken = true;
    const auto form = createForm([&broken]() -> Result<std::vector<FontFamily>> {
        if (broken) {
            return Failure{"fontconfig cannot list the installed fonts"};
        }
        return std::vector<FontFamily>{{"Tahoma", {}}};
    });
    form->show();
    form->Button4->click();
    EXPECT_EQ(listed(form->ListBox1), lines({u"Default"}));
    const QMessageBox* box = fetchFailure(*form);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("获取系统字体失败"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("fontconfig cannot list the installed fonts"));

    const_cast<QMessageBox*>(box)->accept();
    broken = false;
    form->Button4->click();
    EXPECT_EQ(listed(form->ListBox1), lines({u"Default", u"Tahoma"}));
    EXPECT_EQ(fetchFailure(*form), nullptr);
}

// How a font source ends: with fonts, with a failure, or with an exception.
struct FetchEnding {
    std::string name;
    std::function<Result<std::vector<FontFamily>>()> result;
};

std::ostream& operator<<(std::ostream& out, const FetchEnding& ending) {
    return out << ending.name;
}

class FetchCursor : public testing::TestWithParam<FetchEnding> {};

// The wait cursor shows while the source is asked, and goes however the
// fetch ends, so the window never stays busy-looking.
TEST_P(FetchCursor, IsTheWaitCursorDuringTheFetchOnly) {
    std::optional<Qt::CursorShape> duringFetch;
    const auto form = createForm([&]() {
        const QCursor* cursor = QApplication::overrideCursor();
        duringFetch = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
        return GetParam().result();
    });
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    form->Button4->click();
    EXPECT_EQ(duringFetch, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    FetchCommand, FetchCursor,
    testing::Values(FetchEnding{"Fonts",
                                []() -> Result<std::vector<FontFamily>> {
                                    return fakeInstalledFonts();
                                }},
                    FetchEnding{"Failure",
                                []() -> Result<std::vector<FontFamily>> {
                                    return Failure{"fontconfig cannot list the installed fonts"};
                                }},
                    FetchEnding{"Exception",
                                []() -> Result<std::vector<FontFamily>> {
                                    throw std::runtime_error("no fonts");
                                }}),
    test::PrintedCaseName());

TEST(QueryCommand, SortsTheListedFontsIntoLicensedAndFree) {
    const auto form = createForm();
    form->Button4->click();
    form->Button3->click();
    EXPECT_EQ(memoLines(form->Memo2),
              lines({u"Arial 商用需授权", u"Fixture Song 商用需授权", u"宋体 商用需授权"}));
    EXPECT_EQ(memoLines(form->Memo3), lines({u"Tahoma 未知", u"思源黑体 免费可商用"}));
}

TEST(QueryCommand, RunTwiceGivesTheSameLinesAndWipesTypedText) {
    const auto form = createForm();
    form->Button4->click();
    form->Button3->click();
    const QString licensed = form->Memo2->toPlainText();
    const QString free = form->Memo3->toPlainText();
    form->Memo2->appendPlainText(QStringLiteral("typed by the user"));
    form->Memo3->setPlainText(QStringLiteral("typed by the user"));
    form->Button3->click();
    EXPECT_EQ(form->Memo2->toPlainText(), licensed);
    EXPECT_EQ(form->Memo3->toPlainText(), free);
}

TEST(QueryCommand, ReadsTheRecordsFromTheirHolderAtEveryRun) {
    const auto form = createForm([] { return std::vector<FontFamily>{{"Tahoma", {}}}; });
    form->Button4->click();
    form->Memo1->setPlainText(
        QStringLiteral("\"cn_name\":\"Tahoma\",\"en_name\":\"Tahoma\",商用需授权\r\n"));
    form->Button3->click();
    EXPECT_EQ(memoLines(form->Memo2), lines({u"Tahoma 商用需授权"}));
    EXPECT_TRUE(memoLines(form->Memo3).isEmpty());
}

TEST(QueryCommand, WithNoKnownFontBothListsStayEmpty) {
    const auto form = createForm([] { return std::vector<FontFamily>{}; });
    form->Button4->click();
    form->Button3->click();
    EXPECT_TRUE(form->Memo2->toPlainText().isEmpty());
    EXPECT_TRUE(form->Memo3->toPlainText().isEmpty());
}

struct WebButtonCase {
    const char* name;
    QPushButton* TForm1::*button;
    const char* expectedLink;
};

class WebButtons : public testing::TestWithParam<WebButtonCase> {
protected:
    std::vector<QUrl> opened;
    std::unique_ptr<TForm1> form =
        std::make_unique<TForm1>([] { return std::vector<FontFamily>{}; },
                                 [this](const QUrl& url) { opened.push_back(url); });
    QPushButton* button() { return form.get()->*GetParam().button; }
};

TEST_P(WebButtons, OpenTheSiteWithProductCodeAndVersionOnEveryClick) {
    button()->click();
    button()->click();
    const QUrl expected(QString::fromUtf8(GetParam().expectedLink));
    EXPECT_EQ(opened, (std::vector<QUrl>{expected, expected}));
    EXPECT_EQ(opened.front().query(), QStringLiteral("v=tarnwick1.01"));
}

TEST_P(WebButtons, ReadTheVersionFieldAtEachClick) {
    form->Edit_SoftVer->setText(QStringLiteral("2.5"));
    button()->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().query(), QStringLiteral("v=tarnwick2.5"));
}

TEST_P(WebButtons, OpenNothingWhenTheVersionWouldBreakTheLink) {
    form->Edit_SoftVer->setText(QStringLiteral("1.01 #x"));
    button()->click();
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Window, WebButtons,
    testing::Values(WebButtonCase{"Update", &TForm1::Button2,
                                  "http://" QUORVALE_UPDATE_HOST "/?v=tarnwick1.01"},
                    WebButtonCase{"Portal", &TForm1::Button5,
                                  "http://" QUORVALE_PORTAL_HOST "/?v=tarnwick1.01"}),
    [](const testing::TestParamInfo<WebButtonCase>& param) {
        return std::string(param.param.name);
    });

TEST(ExitButton, ClosesTheWindow) {
    const auto form = createForm();
    form->show();
    form->Button1->click();
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace quorvale
