#include "platform/single_instance.h"
#include "tests/fixtures/temporary_folder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quorvale {
namespace {

// Each test gets a runtime directory of its own and a lock name of its own:
// a lock taken in this process is held until the process ends.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = folder_.path();
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        name_ = "QuorvaleTest-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    fs::path lockFile() const { return runtime_ / (name_ + ".lock"); }

    test::TemporaryFolder folder_;
    fs::path runtime_;
    std::string name_;
};

TEST_F(SingleInstance, SecondTakerFindsTheCopyThatRuns) {
    EXPECT_EQ(acquireSingleInstance(name_), InstanceLock::Acquired);
    EXPECT_TRUE(fs::is_regular_file(lockFile()));
    EXPECT_EQ(acquireSingleInstance(name_), InstanceLock::AlreadyRunning);
}

TEST_F(SingleInstance, LockOfAKilledCopyIsFreeAgain) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char taken = acquireSingleInstance(name_) == InstanceLock::Acquired ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    EXPECT_EQ(acquireSingleInstance(name_), InstanceLock::AlreadyRunning);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(acquireSingleInstance(name_), InstanceLock::Acquired);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(SingleInstance, NeverLocksThroughASymlink) {
    const fs::path target = runtime_ / "target";
    std::ofstream(target) << "keep me";
    fs::create_symlink(target, lockFile());
    EXPECT_EQ(acquireSingleInstance(name_), InstanceLock::Failed);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

TEST_F(SingleInstance, NamesThatAreNotPlainFileNamesFail) {
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."),
                                   std::string("../escape"), std::string("a\0b", 3)}) {
        EXPECT_EQ(acquireSingleInstance(bad), InstanceLock::Failed) << bad;
    }
    EXPECT_TRUE(fs::is_empty(runtime_));
}

TEST_F(SingleInstance, ASharedRuntimeDirectoryIsNotUsed) {
    // A directory others may write to could have the lock swapped under us.
    ::chmod(runtime_.c_str(), 0777);
    EXPECT_EQ(acquireSingleInstance(name_), InstanceLock::Acquired);
    EXPECT_FALSE(fs::exists(lockFile()));
    EXPECT_TRUE(
        fs::exists(fs::path("/tmp/quorvale-" + std::to_string(::getuid())) / (name_ + ".lock")));
    fs::remove(fs::path("/tmp/quorvale-" + std::to_string(::getuid())) / (name_ + ".lock"));
}

} // namespace
} // namespace quorvale
