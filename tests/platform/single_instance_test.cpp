// SPDX-License-Identifier: MIT
#include "platform/single_instance.h"
#include "tests/fixtures/child_process.h"
#include "tests/fixtures/temporary_folder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace quorvale {
namespace {

// Each test gets a runtime directory of its own and a lock name of its own:
// a lock taken in this process is held until the process ends.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = folder_.path() / "runtime";
        home_ = folder_.path() / "home";
        fs::create_directories(runtime_);
        fs::create_directories(home_);
        ::chmod(runtime_.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_SESSION_ID");
        name_ = "QuorvaleTest-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_SESSION_ID");
        if (savedHome_) {
            ::setenv("HOME", savedHome_->c_str(), 1);
        }
    }
    // The outcome; a failure fails the test.
    InstanceLock acquire() {
        const Result<InstanceLock> lock = acquireSingleInstance(name_);
        EXPECT_TRUE(lock.ok()) << lock.error();
        return lock ? *lock : InstanceLock::AlreadyRunning;
    }

    fs::path lockFile() const { return runtime_ / (name_ + ".lock"); }

    test::TemporaryFolder folder_;
    fs::path runtime_;
    fs::path home_;
    std::string name_;
    std::optional<std::string> savedHome_ =
        std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
};

TEST_F(SingleInstance, SecondTakerFindsTheCopyThatRuns) {
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    EXPECT_TRUE(fs::is_regular_file(lockFile()));
    EXPECT_EQ(acquire(), InstanceLock::AlreadyRunning);
}

TEST_F(SingleInstance, LockOfAKilledCopyIsFreeAgain) {
    const fs::path said = folder_.path() / "said";
    test::ChildProcess holder({.command = {QUORVALE_HOLD_INSTANCE, name_}, .standardOutput = said});
    // Wait until it says whether it took the lock.
    std::string answer;
    for (int i = 0; i < 600 && answer.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(said);
        answer.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_EQ(answer, "y");
    EXPECT_EQ(acquire(), InstanceLock::AlreadyRunning);

    holder.kill();
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
}

TEST_F(SingleInstance, NeverLocksThroughASymlinkAndSaysWhy) {
    const fs::path target = runtime_ / "target";
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, lockFile());
    const Result<InstanceLock> attempt = acquireSingleInstance(name_);
    ASSERT_FALSE(attempt.ok());
    EXPECT_EQ(attempt.error(), lockFile().string() + " cannot be opened: it is a symbolic link");
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

TEST_F(SingleInstance, NamesThatAreNotPlainFileNamesFail) {
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."),
                                   std::string("../escape"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(acquireSingleInstance(bad).ok()) << bad;
    }
    EXPECT_TRUE(fs::is_empty(runtime_));
}

// The runtime directory first, then a folder of our own under the home
// folder, made for this user alone, and /tmp only when neither will do.
TEST_F(SingleInstance, ASharedRuntimeDirectoryIsNotUsed) {
    // A directory others may write to could have the lock swapped under us.
    ::chmod(runtime_.c_str(), 0777);
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    EXPECT_FALSE(fs::exists(lockFile()));
    const fs::path own = home_ / ".cache/quorvale";
    EXPECT_TRUE(fs::exists(own / (name_ + ".lock")));
    struct stat info {};
    ASSERT_EQ(::stat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SingleInstance, WithoutARuntimeDirectoryTheHomeFolderIsUsed) {
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    EXPECT_TRUE(fs::exists(home_ / ".cache/quorvale" / (name_ + ".lock")));
}

TEST_F(SingleInstance, AFolderOfOurOwnThatOthersMayWriteToIsPassedOver) {
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::create_directories(home_ / ".cache/quorvale");
    ::chmod((home_ / ".cache/quorvale").c_str(), 0777);
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    EXPECT_FALSE(fs::exists(home_ / ".cache/quorvale" / (name_ + ".lock")));
    const fs::path fallback = "/tmp/quorvale-" + std::to_string(::getuid()) + "/" + name_ + ".lock";
    EXPECT_TRUE(fs::exists(fallback));
    fs::remove(fallback);
}

// Two logon sessions of one user (a desktop and a remote one) each run a
// copy; within one session the rule holds.
TEST_F(SingleInstance, OneCopyPerLogonSession) {
    ::setenv("XDG_SESSION_ID", "c1", 1);
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    EXPECT_TRUE(fs::exists(runtime_ / (name_ + "-session-c1.lock")));
    ::setenv("XDG_SESSION_ID", "c2", 1);
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    ::setenv("XDG_SESSION_ID", "c1", 1);
    EXPECT_EQ(acquire(), InstanceLock::AlreadyRunning);
}

TEST_F(SingleInstance, ASessionIdThatIsNotPlainIsNotPartOfAFileName) {
    ::setenv("XDG_SESSION_ID", "../../etc/x", 1);
    EXPECT_EQ(acquire(), InstanceLock::Acquired);
    EXPECT_TRUE(fs::exists(lockFile()));
    ::unsetenv("XDG_SESSION_ID");
    EXPECT_EQ(acquire(), InstanceLock::AlreadyRunning);
}

} // namespace
} // namespace quorvale
