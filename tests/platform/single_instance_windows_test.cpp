// SPDX-License-Identifier: MIT
#include "platform/single_instance.h"
#include "tests/fixtures/child_process.h"
#include "tests/fixtures/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <windows.h>

namespace quorvale {
namespace {

// A lock name of each test's own: a lock taken in this process is held
// until the process ends.
std::string lockName() {
    return "QuorvaleTest-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The outcome; a failure fails the test.
InstanceLock acquire(const std::string& name) {
    const Result<InstanceLock> lock = acquireSingleInstance(name);
    EXPECT_TRUE(lock.ok()) << lock.error();
    return lock ? *lock : InstanceLock::AlreadyRunning;
}

TEST(SingleInstance, SecondTakerFindsTheCopyThatRuns) {
    EXPECT_EQ(acquire(lockName()), InstanceLock::Acquired);
    EXPECT_EQ(acquire(lockName()), InstanceLock::AlreadyRunning);
}

TEST(SingleInstance, LockOfAKilledCopyIsFreeAgain) {
    const test::TemporaryFolder folder;
    const auto said = folder.path() / "said";
    test::ChildProcess holder({.command = {QUORVALE_HOLD_INSTANCE, lockName()},
                               .workingDirectory = folder.path(),
                               .standardOutput = said});
    // Wait until it says whether it took the lock.
    std::string answer;
    for (int i = 0; i < 600 && answer.empty(); ++i) {
        ::Sleep(50);
        std::ifstream in(said);
        answer.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_EQ(answer, "y");
    EXPECT_EQ(acquire(lockName()), InstanceLock::AlreadyRunning);

    holder.kill();
    EXPECT_EQ(acquire(lockName()), InstanceLock::Acquired);
}

TEST(SingleInstance, NamesInAnotherNamespaceFail) {
    for (const char* name : {"", "Global\\Quorvale", "Local\\Quorvale"}) {
        EXPECT_FALSE(acquireSingleInstance(name).ok()) << name;
    }
}

} // namespace
} // namespace quorvale
