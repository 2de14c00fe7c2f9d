// SPDX-License-Identifier: MIT
// Renders the window after a fetch and a query over a made-up but typical
// set of fonts, its About page, and optionally, over the window, the
// tooltip of a result-list line whose font needs a licence and the status
// bar's tooltip, for the README:
//     ui_window_screenshot [--desktop-font-size POINTS] MAIN.png ABOUT.png
//                          [TOOLTIP.png [STATUS.png]]
// The desktop font size stands for the user's desktop settings, which the
// window's own font must not follow.

#include "licensing/declared_licence.h"
#include "resources/style_manager.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using quorvale::FaceLicences;
using quorvale::FontFamily;

// Where a face of a made-up font is: only the font's name, for the reader
// below to know it by.
FontFamily withFace(const char* name, std::vector<std::string> otherNames = {}) {
    return {name, std::move(otherNames), {{std::string("typical/") + name, 0}}};
}

std::vector<FontFamily> typicalDesktopFonts() {
    return {
        {"Arial", {}},
        {"Tahoma", {}},
        {"Times New Roman", {}},
        withFace("Palatino Linotype"),
        {"微软雅黑", {"Microsoft YaHei"}},
        {"宋体", {"SimSun"}},
        {"黑体", {"SimHei"}},
        {"楷体", {"KaiTi"}},
        {"思源黑体", {"Source Han Sans CN"}},
        {"思源宋体", {"Source Han Serif CN"}},
        withFace("文泉驿微米黑", {"WenQuanYi Micro Hei"}),
        withFace("DejaVu Sans"),
        withFace("Liberation Serif"),
        withFace("Noto Sans"),
    };
}

// What the files of the made-up fonts say, as the face reader would read
// them: free licences for the free fonts, a commercial foundry's mark.
quorvale::Result<std::vector<FaceLicences>> typicalLicences(const FontFamily& family) {
    using quorvale::recogniseLicence;
    FaceLicences face;
    if (family.name == "Palatino Linotype") {
        face.declared = recogniseLicence({"", "", "Copyright 1981-1983 Linotype AG."});
        face.vendorId = "LINO";
    } else if (family.name == "文泉驿微米黑") {
        face.declared = recogniseLicence({"http://www.apache.org/licenses/LICENSE-2.0", "", ""});
    } else {
        face.declared = recogniseLicence({"https://openfontlicense.org", "", ""});
    }
    return std::vector<FaceLicences>{face};
}

QWidget* shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Draws the window with `tip` at `tipAt` (in the window's coordinates), the
// picture widened where the tooltip passes the window's edge: a tooltip is
// a window of its own, which grabbing the main window leaves out.
bool saveWithToolTip(QWidget& form, QWidget& tip, QPoint tipAt, const char* path) {
    const QRect whole = form.rect().united(QRect(tipAt, tip.size()));
    QPixmap canvas(whole.size());
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawPixmap(-whole.topLeft(), form.grab());
    painter.drawPixmap(tipAt - whole.topLeft(), tip.grab());
    painter.end();
    if (canvas.save(QString::fromLocal8Bit(path), "PNG")) {
        return true;
    }
    std::fprintf(stderr, "ui_window_screenshot: cannot write %s\n", path);
    return false;
}

bool save(QWidget& window, const char* path) {
    if (window.grab().save(QString::fromLocal8Bit(path), "PNG")) {
        return true;
    }
    std::fprintf(stderr, "ui_window_screenshot: cannot write %s\n", path);
    return false;
}

// Hovers over `widget` at `at` and draws the window with the tooltip that
// appears, a little below and right of the pointer, as Qt places it.
bool hoverAndSave(quorvale::TForm1& form, QWidget* widget, QPoint at, const char* path) {
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
    QWidget* tip = shownToolTip();
    if (tip == nullptr) {
        std::fprintf(stderr, "ui_window_screenshot: no tooltip appeared\n");
        return false;
    }
    QPoint tipAt = widget->mapTo(&form, at) + QPoint(2, 16);
    // Kept inside the picture's left edge, as Qt keeps it on the screen.
    tipAt.setX(std::max(0, std::min(tipAt.x(), form.width() - tip->width())));
    const bool saved = saveWithToolTip(form, *tip, tipAt, path);
    tip->hide();
    return saved;
}

// The tooltip of the result-list line naming `name`.
bool saveResultLineToolTip(quorvale::TForm1& form, const QString& name, const char* path) {
    QPlainTextEdit* memo = form.Memo2;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(name + u' ')) {
            const QRect line = memo->cursorRect(QTextCursor(block));
            return hoverAndSave(form, memo->viewport(), line.center() + QPoint(20, 0), path);
        }
    }
    std::fprintf(stderr, "ui_window_screenshot: no result line for %s\n",
                 name.toUtf8().constData());
    return false;
}

// The status bar's tooltip, drawn above the bar as a tooltip near the
// screen's bottom edge is.
bool saveStatusToolTip(quorvale::TForm1& form, const char* path) {
    QLabel* panel = form.StatusBar1Panel;
    const QPoint at(panel->width() / 3, panel->height() / 2);
    QHelpEvent event(QEvent::ToolTip, at, panel->mapToGlobal(at));
    QApplication::sendEvent(panel, &event);
    QApplication::processEvents();
    QWidget* tip = shownToolTip();
    if (tip == nullptr) {
        std::fprintf(stderr, "ui_window_screenshot: no tooltip appeared\n");
        return false;
    }
    const QPoint tipAt(
        std::max(0, std::min(panel->mapTo(&form, at).x(), form.width() - tip->width())),
        panel->mapTo(&form, QPoint()).y() - tip->height() - 2);
    const bool saved = saveWithToolTip(form, *tip, tipAt, path);
    tip->hide();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: ui_window_screenshot [--desktop-font-size POINTS] MAIN.png ABOUT.png "
        "[TOOLTIP.png [STATUS.png]]\n";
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
    const int pictures = argc - first;
    if (pictures < 2 || pictures > 4) {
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

    quorvale::TForm1 form(
        typicalDesktopFonts, [](const QUrl&) {}, typicalLicences);
    form.show();
    form.Button4->click();
    form.Button3->click();
    QApplication::processEvents();
    if (!save(form, argv[first])) {
        return 1;
    }

    if (pictures >= 3 && !saveResultLineToolTip(form, QStringLiteral("宋体"), argv[first + 2])) {
        return 1;
    }
    if (pictures == 4 && !saveStatusToolTip(form, argv[first + 3])) {
        return 1;
    }

    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QApplication::processEvents();
    return save(form, argv[first + 1]) ? 0 : 1;
}
