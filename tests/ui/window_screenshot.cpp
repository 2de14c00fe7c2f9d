// SPDX-License-Identifier: MIT
// Renders the window after a fetch and a query over a made-up but typical
// set of fonts, its About page, and optionally the tooltip of a font that
// needs a licence over the window, for the README:
//     ui_window_screenshot [--desktop-font-size POINTS] MAIN.png ABOUT.png [TOOLTIP.png]
// The desktop font size stands for the user's desktop settings, which the
// window's own font must not follow.

#include "resources/style_manager.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::vector<quorvale::FontFamily> typicalDesktopFonts() {
    return {
        {"Arial", {}},
        {"Tahoma", {}},
        {"Times New Roman", {}},
        {"Palatino Linotype", {}},
        {"微软雅黑", {"Microsoft YaHei"}},
        {"宋体", {"SimSun"}},
        {"黑体", {"SimHei"}},
        {"楷体", {"KaiTi"}},
        {"思源黑体", {"Source Han Sans CN"}},
        {"思源宋体", {"Source Han Serif CN"}},
        {"文泉驿微米黑", {"WenQuanYi Micro Hei"}},
        {"DejaVu Sans", {}},
        {"Liberation Serif", {}},
        {"Noto Sans", {}},
    };
}

bool save(QWidget& window, const char* path) {
    if (window.grab().save(QString::fromLocal8Bit(path), "PNG")) {
        return true;
    }
    std::fprintf(stderr, "ui_window_screenshot: cannot write %s\n", path);
    return false;
}

// Hovers over the font `name` in the list, then draws the window with the
// tooltip that appears: a tooltip is a window of its own, which grabbing
// the main window leaves out.
bool saveToolTip(quorvale::TForm1& form, const QString& name, const char* path) {
    const auto items = form.ListBox1->findItems(name, Qt::MatchExactly);
    if (items.size() != 1) {
        std::fprintf(stderr, "ui_window_screenshot: no font %s listed\n",
                     name.toUtf8().constData());
        return false;
    }
    QWidget* viewport = form.ListBox1->viewport();
    const QPoint at = form.ListBox1->visualItemRect(items.front()).center();
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QApplication::processEvents();
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            tip = widget;
        }
    }
    if (tip == nullptr) {
        std::fprintf(stderr, "ui_window_screenshot: no tooltip appeared\n");
        return false;
    }
    // Where a tooltip appears for the pointer at the entry: a little below
    // and right of it, the picture widened where the tooltip passes the
    // window's edge.
    const QRect entry = form.ListBox1->visualItemRect(items.front());
    const QPoint tipAt = viewport->mapTo(&form, entry.bottomLeft() + QPoint(entry.height(), 4));
    const QRect whole = form.rect().united(QRect(tipAt, tip->size()));
    QPixmap canvas(whole.size());
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawPixmap(QPoint(0, 0), form.grab());
    painter.drawPixmap(tipAt, tip->grab());
    painter.end();
    if (canvas.save(QString::fromLocal8Bit(path), "PNG")) {
        return true;
    }
    std::fprintf(stderr, "ui_window_screenshot: cannot write %s\n", path);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: ui_window_screenshot [--desktop-font-size POINTS] MAIN.png ABOUT.png "
        "[TOOLTIP.png]\n";
    int desktopFontSize = 0;
    int first = 1;
    if (argc >= 5 && std::strcmp(argv[1], "--desktop-font-size") == 0) {
        desktopFontSize = std::atoi(argv[2]);
        first = 3;
        if (desktopFontSize <= 0) {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (argc - first != 2 && argc - first != 3) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (desktopFontSize > 0) {
        QFont desktop = QApplication::font();
        desktop.setPointSize(desktopFontSize);
        QApplication::setFont(desktop);
    }
    quorvale::TStyleManager::TrySetStyle(QStringLiteral("Luna"), false);

    quorvale::TForm1 form(typicalDesktopFonts, [](const QUrl&) {});
    form.show();
    form.Button4->click();
    form.Button3->click();
    QApplication::processEvents();
    if (!save(form, argv[first])) {
        return 1;
    }

    if (argc - first == 3 && !saveToolTip(form, QStringLiteral("宋体"), argv[first + 2])) {
        return 1;
    }

    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QApplication::processEvents();
    return save(form, argv[first + 1]) ? 0 : 1;
}
