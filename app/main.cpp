// SPDX-License-Identifier: MIT
// Quorvale: one copy per session, the "Luna" look, then the window until it
// closes.

#include "app/display.h"
#include "app/window_services.h"
#include "platform/collation.h"
#include "platform/licence_answer_cache.h"
#include "platform/single_instance.h"
#include "resources/style_manager.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

// The arguments are declared though unused: on Windows Qt's entry point
// calls main under another name with exactly these two.
int main(int, char**) {
    // Before anything else, so that a second copy shows nothing at all. The
    // lock stays held until the process ends.
    const quorvale::Result<quorvale::InstanceLock> lock =
        quorvale::acquireSingleInstance("Quorvale");
    if (!lock) {
        // Ending silently would let anyone who can plant a file stop the
        // program without a word.
        std::fprintf(stderr, "Quorvale: cannot make sure only one copy runs: %s\n",
                     lock.error().c_str());
        return 1;
    }
    if (*lock == quorvale::InstanceLock::AlreadyRunning) {
        return 0;
    }
    if (const quorvale::Result<void> display = quorvale::checkDisplay(); !display) {
        std::fprintf(stderr, "Quorvale: %s\n", display.error().c_str());
        return 1;
    }

    // The program takes no command line: Qt's own options (-style,
    // -stylesheet, -platform) must not change it either.
    int argumentCount = 1;
    char programName[] = "Quorvale";
    char* arguments[] = {programName, nullptr};
    QApplication application(argumentCount, arguments);
    quorvale::TStyleManager::TrySetStyle(QStringLiteral("Luna"), true);
    // The title the desktop shows for the program. Not set as the display
    // name: Qt would append that to the window title ("Quorvale1.01 — Quorvale").
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quorvale.Quorvale"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quorvale.png")));

    // What the fonts' licence texts say, as an earlier run (of the window or
    // the scan) worked it out; what this one adds is kept for the next.
    const std::optional<std::filesystem::path> answers = quorvale::licenceAnswersFile();
    if (answers) {
        quorvale::useKeptLicenceAnswers(*answers);
    }
    quorvale::TForm1 form(quorvale::installedFontSource(), quorvale::browserUrlOpener(),
                          quorvale::fontFileLicenceReader(), quorvale::userCollation());
    form.useDeclarationReader(quorvale::fontFileDeclarationReader());
    form.show();
    const int status = QApplication::exec();
    if (answers) {
        quorvale::keepLicenceAnswers(*answers);
    }
    return status;
}
