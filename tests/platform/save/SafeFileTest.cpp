#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/save/SafeFile.h"
#include "platform/save/SaveFixture.h"
#include "platform/save/SaveStoreError.h"

namespace bix {
namespace {

using SafeFileTest = test::SaveFolder;

TEST_F(SafeFileTest, WriteReplacesWholeFile) {
    const auto p = dir_ / "f.bin";
    SafeFile::Write(p, "first version");
    SafeFile::Write(p, "2");
    EXPECT_EQ(Bytes(p), "2");
    EXPECT_EQ(SafeFile::Read(p, 100), "2");
    EXPECT_THROW(SafeFile::Read(p, 0), SaveStoreError);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// A write that runs out of room part-way (here the file-size limit, as a full disk would) must
// leave the old file whole and no temporary file behind. It runs in a child process so that
// the limit does not touch the test runner.
TEST_F(SafeFileTest, WriteThatFailsPartWayLeavesTheOldFile) {
    const auto p = dir_ / "save.gsv";
    const std::string old(3000, 'o');
    SafeFile::Write(p, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            SafeFile::Write(p, std::string(100000, 'n'));
        } catch (const SaveStoreError&) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the failed write was not reported";
    EXPECT_EQ(Bytes(p), old);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeFileTest, WriteIntoMissingFolderFails) {
    EXPECT_THROW(SafeFile::Write(dir_ / "no" / "such.gsv", "x"), SaveStoreError);
    EXPECT_THROW(SafeFile::Read(dir_ / "missing", 10), SaveStoreError);
}

}  // namespace
}  // namespace bix
