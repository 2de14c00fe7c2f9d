// SPDX-License-Identifier: MIT
#include "resources/style_manager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace quorvale {
namespace {

class StyleManager : public testing::Test {
protected:
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

TEST_F(StyleManager, AppliesTheEmbeddedLunaStyleWhateverTheCase) {
    for (const QString& name :
         {QStringLiteral("Luna"), QStringLiteral("LUNA"), QStringLiteral("luna")}) {
        qApp->setStyleSheet(QString());
        EXPECT_TRUE(TStyleManager::TrySetStyle(name, false)) << name.toStdString();
        EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("QPushButton")));
    }
}

QStringList warnings;

void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Qt reports a sheet it cannot read as "Could not parse ... stylesheet".
    if (type != QtDebugMsg && message.contains(QStringLiteral("stylesheet"), Qt::CaseInsensitive)) {
        warnings.append(message);
    }
}

TEST_F(StyleManager, LunaParsesWithoutComplaint) {
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
    ASSERT_TRUE(TStyleManager::TrySetStyle(QStringLiteral("Luna"), false));
    QPushButton button(QStringLiteral("批量查询商用"));
    button.show();
    button.ensurePolished();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(StyleManager, AnUnknownStyleLeavesTheLookAsItWas) {
    qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
    EXPECT_FALSE(TStyleManager::TrySetStyle(QStringLiteral("Aero"), false));
    EXPECT_FALSE(TStyleManager::TrySetStyle(QString(), false));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QPushButton { color: red; }"));
}

TEST_F(StyleManager, AnUnknownStyleIsReportedWhenAsked) {
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(TStyleManager::TrySetStyle(QStringLiteral("Aero"), true));
    EXPECT_EQ(shown, QStringLiteral("Style 'Aero' not found"));
}

} // namespace
} // namespace quorvale
