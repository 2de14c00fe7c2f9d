// SPDX-License-Identifier: MIT
#include "tests/ui/tooltip_hover.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace quorvale::test {
namespace {

// Qt hides a tooltip after a short delay: waits it out.
void hideToolTip() {
    QToolTip::hideText();
    QElapsedTimer waited;
    waited.start();
    // Qt hides the tip from a timer, so events must run for it to go; the 2000 ms limit keeps a
    // tip that stays up from hanging the test.
    while (QToolTip::isVisible() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Clears the old tip first, so that text left from an earlier hover can't pass for this one's; a
// null string means no tip is visible.
QString hover(QWidget* widget, QPoint at) {
    hideToolTip();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

std::string shownText(const QString& rich) {
    QTextDocument shown;
    shown.setHtml(rich);
    return shown.toPlainText().trimmed().toStdString();
}

QString fontListToolTip(TForm1& form, const QString& name) {
    const auto items = form.ListBox1->findItems(name, Qt::MatchExactly);
    EXPECT_EQ(items.size(), 1) << name.toStdString();
    // EXPECT_EQ records the failure but carries on, and front() needs an entry.
    if (items.size() != 1) {
        return {};
    }
    // The list sets the entry's tooltip, which Qt then shows.
    hover(form.ListBox1->viewport(), form.ListBox1->visualItemRect(items.front()).center());
    return items.front()->toolTip();
}

QString resultListToolTip(QPlainTextEdit* memo, int line) {
    const QTextCursor cursor(memo->document()->findBlockByNumber(line));
    // cursorRect() gives the caret at the line's start in viewport coordinates; 4 pixels right
    // moves the point off the caret onto the text.
    return hover(memo->viewport(), memo->cursorRect(cursor).center() + QPoint(4, 0));
}

QString widgetToolTip(QWidget* widget) {
    return hover(widget, widget->rect().center());
}

} // namespace quorvale::test
