// SPDX-License-Identifier: MIT
// The real program, started as a user would: one copy per session.

#include "quorvale_process.h"
#include "tests/fixtures/case_names.h"

#include <csignal>
#include <gtest/gtest.h>

namespace quorvale::test {
namespace {

using namespace std::chrono_literals;

// Starting Qt offscreen takes well under a second; the margins are for busy
// build machines.
constexpr auto kStartUp = 15s;
constexpr auto kSecondCopyEnds = 5s;

Copy startOnlyCopy(Session& session) {
    Copy copy = session.start();
    EXPECT_TRUE(waitUntilHoldsFileLock(copy.pid, kStartUp)) << "the copy never took its lock";
    EXPECT_TRUE(session.isRunning(copy)) << contentsOf(copy.stderrFile);
    return copy;
}

TEST(QuorvaleProgram, ASecondCopyEndsAtOnceSilentlyWhileOneRuns) {
    Session session;
    Copy first = startOnlyCopy(session);
    Copy second = session.start();
    EXPECT_EQ(session.waitForExit(second, kSecondCopyEnds), 0);
    EXPECT_EQ(contentsOf(second.stdoutFile), "");
    EXPECT_EQ(contentsOf(second.stderrFile), "");
    EXPECT_TRUE(session.isRunning(first));
}

TEST(QuorvaleProgram, ANewCopyStartsOnceTheFirstIsKilled) {
    Session session;
    Copy first = startOnlyCopy(session);
    ::kill(first.pid, SIGKILL);
    ASSERT_TRUE(session.waitForExit(first, kStartUp).has_value());
    Copy next = session.start();
    EXPECT_TRUE(waitUntilHoldsFileLock(next.pid, kStartUp));
    EXPECT_TRUE(session.isRunning(next)) << contentsOf(next.stderrFile);
}

TEST(QuorvaleProgram, TwentyCopiesStartedAtOnceLeaveExactlyOneRunning) {
    Session session;
    std::vector<Copy> copies;
    for (int i = 0; i < 20; ++i) {
        copies.push_back(session.start());
    }

    std::vector<Copy*> stillRunning;
    int endedQuietly = 0;
    for (Copy& copy : copies) {
        // Only the copy that keeps running waits out the whole margin.
        const std::optional<int> status = session.waitForExit(copy, kSecondCopyEnds);
        if (!status) {
            stillRunning.push_back(&copy);
            continue;
        }
        EXPECT_EQ(*status, 0) << contentsOf(copy.stderrFile);
        EXPECT_EQ(contentsOf(copy.stderrFile), "");
        ++endedQuietly;
    }
    ASSERT_EQ(stillRunning.size(), 1u);
    EXPECT_EQ(endedQuietly, 19);
    EXPECT_TRUE(waitUntilHoldsFileLock(stillRunning.front()->pid, kStartUp));
}

// Anyone who can plant a file or link where the lock goes must not be able
// to stop the program without a word.
TEST(QuorvaleProgram, ALockThatCannotBeTakenIsSaidInOneLine) {
    Session session;
    const std::filesystem::path runtime = session.environment().at("XDG_RUNTIME_DIR");
    std::filesystem::create_symlink("/dev/null", runtime / "Quorvale.lock");
    Copy copy = session.start();
    EXPECT_EQ(session.waitForExit(copy, kStartUp), 1);
    EXPECT_EQ(contentsOf(copy.stderrFile), "Quorvale: cannot make sure only one copy runs: " +
                                               (runtime / "Quorvale.lock").string() +
                                               " cannot be opened: it is a symbolic link\n");
}

// The program takes no command line, not even Qt's own options.
TEST(QuorvaleProgram, QtOptionsOnTheCommandLineChangeNothing) {
    Session session;
    session.environment().erase("DISPLAY");
    session.environment().erase("WAYLAND_DISPLAY");
    Copy copy = session.start({"-platform", "xcb", "-stylesheet", "/nonexistent.qss"});
    EXPECT_TRUE(waitUntilHoldsFileLock(copy.pid, kStartUp));
    // Taken as Qt's option, -platform xcb would end it at once without a display.
    EXPECT_FALSE(session.waitForExit(copy, kSecondCopyEnds).has_value())
        << contentsOf(copy.stderrFile);
}

struct DisplayCase {
    std::string description;
    std::map<std::string, std::string> environment; // replaces QT_QPA_PLATFORM=offscreen
    std::string messageStart;
};

std::ostream& operator<<(std::ostream& out, const DisplayCase& c) {
    return out << c.description;
}

class UnusableDisplay : public testing::TestWithParam<DisplayCase> {};

// Qt would abort (status 134) after a screenful of messages.
TEST_P(UnusableDisplay, IsSaidInOneLineWithStatus1) {
    Session session;
    session.environment().erase("QT_QPA_PLATFORM");
    for (const auto& [name, value] : GetParam().environment)
        session.environment()[name] = value;
    Copy copy = session.start();
    EXPECT_EQ(session.waitForExit(copy, kStartUp), 1);
    const std::string message = contentsOf(copy.stderrFile);
    EXPECT_TRUE(message.starts_with("Quorvale: " + GetParam().messageStart)) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, UnusableDisplay,
    testing::Values(DisplayCase{"X display without a server",
                                {{"DISPLAY", ":7391"}},
                                "cannot open the display :7391: no X server answers there"},
                    DisplayCase{"unknown platform",
                                {{"QT_QPA_PLATFORM", "nosuchplatform"}},
                                "Qt has no platform plugin \"nosuchplatform\" (QT_QPA_PLATFORM)"},
                    // Said either way: this machine may lack Qt's Wayland plugin.
                    DisplayCase{"Wayland display nobody listens on",
                                {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "nowhere-0"}},
                                ""}),
    test::PrintedCaseName());

TEST(QuorvaleProgram, WithoutADisplayItSaysSoInOneLineAndEnds) {
    Session session;
    session.environment().erase("QT_QPA_PLATFORM");
    Copy copy = session.start();
    EXPECT_EQ(session.waitForExit(copy, kStartUp), 1);
    const std::string message = contentsOf(copy.stderrFile);
    EXPECT_EQ(message.rfind("Quorvale: no display found", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(contentsOf(copy.stdoutFile), "");
}

} // namespace
} // namespace quorvale::test
