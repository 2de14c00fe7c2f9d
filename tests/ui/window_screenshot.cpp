// Renders the window after a fetch and a query over a made-up but typical
// set of fonts, for the README: ui_window_screenshot <output.png>

#include "resources/style_manager.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

namespace {

std::vector<quorvale::FontFamily> typicalDesktopFonts() {
    return {
        {"Arial", {}},
        {"Tahoma", {}},
        {"Times New Roman", {}},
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quorvale::TStyleManager::TrySetStyle(QStringLiteral("Luna"), false);

    quorvale::TForm1 form(typicalDesktopFonts, [](const QUrl&) {});
    form.show();
    form.Button4->click();
    form.Button3->click();
    QApplication::processEvents();

    const QString output = QString::fromLocal8Bit(argv[1]);
    if (!form.grab().save(output, "PNG")) {
        std::fprintf(stderr, "ui_window_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
