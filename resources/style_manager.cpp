// SPDX-License-Identifier: MIT
#include "resources/style_manager.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <optional>

namespace quorvale {

namespace {

std::optional<QString> embeddedStyleSheet(const QString& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    QFile file(TStyleManager::resourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString TStyleManager::resourcePath(const QString& name) {
    // Resource names are looked up without regard to case, so they are
    // stored in capitals.
    return QStringLiteral(":/VCLSTYLE/") + name.toUpper();
}

bool TStyleManager::TrySetStyle(const QString& name, bool showError) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const std::optional<QString> sheet = embeddedStyleSheet(name);
    if (application != nullptr && sheet) {
        application->setStyleSheet(*sheet);
        return true;
    }
    if (application != nullptr && showError) {
        QMessageBox::critical(nullptr, QString(), QStringLiteral("Style '%1' not found").arg(name));
    }
    return false;
}

} // namespace quorvale
