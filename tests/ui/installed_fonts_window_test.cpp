// SPDX-License-Identifier: MIT
// The window over the fonts the system really lists, with nothing faked:
// on Windows, GDI and the installed files in the test's wine prefix, which holds
// wine's own fonts (Tahoma among them).

#include "app/window_services.h"
#include "platform/collation.h"
#include "ui/Unit1.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

TEST(InstalledFontsWindow, FetchesTheSystemsFontsAndQueriesThem) {
    TForm1 form(installedFontSource(), browserUrlOpener(), fontFileLicenceReader(),
                userCollation());
    form.Button4->click();
    EXPECT_FALSE(form.ListBox1->findItems(QStringLiteral("Default"), Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(form.ListBox1->findItems(QStringLiteral("Tahoma"), Qt::MatchExactly).isEmpty());

    form.Button3->click();
    EXPECT_TRUE(form.Memo3->toPlainText().split(u'\n').contains(QStringLiteral("Tahoma ") +
                                                                QString::fromUtf16(u"未知")))
        << form.Memo3->toPlainText().toStdString();
}

} // namespace
} // namespace quorvale
