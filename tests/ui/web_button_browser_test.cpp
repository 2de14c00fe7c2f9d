// SPDX-License-Identifier: MIT
// A web button reaches the desktop's URL opener. The offscreen platform
// cannot open URLs, so this runs the window on a private Xvfb display with
// a stub xdg-open first in PATH that writes down what it was given.

#include "app/window_services.h"
#include "tests/fixtures/child_process.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quorvale {
namespace {

using namespace std::chrono_literals;

// A display of its own; Xvfb writes its number to a pipe (-displayfd). It
// ends by itself when its last client goes (-terminate), and its output
// goes nowhere, so a test that dies early leaves nothing holding CTest's pipes.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        ::fcntl(fds[1], F_SETFD, 0); // Xvfb writes the display number here
        try {
            xvfb_.emplace(test::ProcessLaunch{
                .command = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten",
                            "tcp", "-terminate", "-screen", "0", "800x600x24"}});
        } catch (const std::runtime_error&) {
            // name() stays empty, which the test reports
        }
        ::close(fds[1]);
        name_ = readDisplayNumber(fds[0]);
        ::close(fds[0]);
    }
    ~PrivateDisplay() {
        if (xvfb_) {
            xvfb_->terminate(); // lets it remove its lock file and socket
        }
    }
    const std::string& name() const { return name_; }

private:
    // Reads "<number>\n"; empty when Xvfb closed the pipe without one.
    static std::string readDisplayNumber(int fd) {
        std::string number;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n') {
            number.push_back(c);
        }
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            return {};
        }
        return ":" + number;
    }

    std::optional<test::ChildProcess> xvfb_;
    std::string name_;
};

std::string firstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(WebButtonOnADesktop, HandsTheLinkToXdgOpen) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";

    QTemporaryDir stubs;
    const std::filesystem::path opened = stubs.filePath(QStringLiteral("opened")).toStdString();
    const std::filesystem::path stub = stubs.filePath(QStringLiteral("xdg-open")).toStdString();
    std::ofstream(stub) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << opened.string() << ".part'\n"
                        << "mv '" << opened.string() << ".part' '" << opened.string() << "'\n";
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);

    qputenv("DISPLAY", QByteArray::fromStdString(display.name()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("PATH", stubs.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    qunsetenv("BROWSER");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");

    int argc = 1;
    char name[] = "web_button_browser_test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    TForm1 form([] { return std::vector<FontFamily>{}; }, browserUrlOpener());
    form.show();
    form.Button2->click();

    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!std::filesystem::exists(opened) && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(firstLineOf(opened), "http://" QUORVALE_UPDATE_HOST "/?v=tarnwick1.01");
}

} // namespace
} // namespace quorvale
