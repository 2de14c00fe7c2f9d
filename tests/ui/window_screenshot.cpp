// SPDX-License-Identifier: MIT
// Renders the window after a fetch and a query over a made-up but typical
// set of fonts, and its About page, for the README:
//     ui_window_screenshot [--desktop-font-size POINTS] MAIN.png ABOUT.png
// The desktop font size stands for the user's desktop settings, which the
// window's own font must not follow.

#include "resources/style_manager.h"
#include "ui/Unit1.h"

#include <QApplication>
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

} // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: ui_window_screenshot [--desktop-font-size POINTS] MAIN.png ABOUT.png\n";
    int desktopFontSize = 0;
    int first = 1;
    if (argc == 5 && std::strcmp(argv[1], "--desktop-font-size") == 0) {
        desktopFontSize = std::atoi(argv[2]);
        first = 3;
        if (desktopFontSize <= 0) {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (argc - first != 2) {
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

    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QApplication::processEvents();
    return save(form, argv[first + 1]) ? 0 : 1;
}
