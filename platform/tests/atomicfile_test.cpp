#include "platform/atomicfile.h"
#include "platform/regularfile.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFile : public testing::Test {
protected:
    void SetUp() override { m_savedMask = ::umask(022); }
    void TearDown() override { ::umask(m_savedMask); }

    std::string path(const std::string &name) const { return (m_folder / name).string(); }

    static std::string contents(const std::string &file) { return testsupport::readFile(file); }

    static unsigned permissions(const std::string &file)
    {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 07777;
    }

    size_t entries() const { return m_scratch.entries(); }

    testsupport::ScratchFolder m_scratch{"qor-atomic"};
    const fs::path m_folder = m_scratch.root();
    mode_t m_savedMask = 022;
};

} // namespace

TEST_F(AtomicFile, WritesNewFilesAndReplacesOldOnes)
{
    const std::string file = path("out.txt");
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));

    ASSERT_TRUE(platform::writeFileAtomically(file, bytes));
    EXPECT_EQ(contents(file), bytes);
    ASSERT_TRUE(platform::writeFileAtomically(file, "short"));
    EXPECT_EQ(contents(file), "short"); // replaced, not overwritten in place
    ASSERT_TRUE(platform::writeFileAtomically(file, ""));
    EXPECT_EQ(contents(file), "");
    EXPECT_EQ(entries(), 1u); // no temporary file left behind

    std::string readBack = "stale";
    ASSERT_TRUE(platform::readFileBytes(file, readBack));
    EXPECT_EQ(readBack, "");
}

TEST_F(AtomicFile, ExecuteBitsAndKeptPermissions)
{
    const std::string program = path("program");
    ASSERT_TRUE(platform::writeFileAtomically(program, "x", platform::FileMode::Executable));
    EXPECT_EQ(permissions(program), 0755u);

    const std::string text = path("text");
    ASSERT_TRUE(platform::writeFileAtomically(text, "x"));
    EXPECT_EQ(permissions(text), 0644u);

    // A replaced file keeps its own permissions; a program still gains execute bits.
    ::chmod(text.c_str(), 0600);
    ASSERT_TRUE(platform::writeFileAtomically(text, "y"));
    EXPECT_EQ(permissions(text), 0600u);
    ASSERT_TRUE(platform::writeFileAtomically(text, "z", platform::FileMode::Executable));
    EXPECT_EQ(permissions(text), 0711u);
}

// A write that fails half-way (here: the file-size limit) leaves the old file
// exactly as it was and no temporary file.
TEST_F(AtomicFile, FailedWriteKeepsTheOldFile)
{
    const std::string file = path("keep.txt");
    ASSERT_TRUE(platform::writeFileAtomically(file, "old contents"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const platform::WriteResult result = platform::writeFileAtomically(file, std::string(100000, 'n'));
        ::_exit(result.ok ? 0 : (result.error.find("keep.txt") != std::string::npos ? 3 : 4));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3); // failed, and said which file
    EXPECT_EQ(contents(file), "old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, RefusalsLeaveEverythingInPlace)
{
    EXPECT_FALSE(platform::writeFileAtomically("", "x"));
    EXPECT_FALSE(platform::writeFileAtomically(path("no-such-folder/file"), "x"));

    // A folder in the way of the file cannot be replaced by it.
    fs::create_directories(m_folder / "taken");
    std::ofstream(path("taken/inside")) << "kept";
    const platform::WriteResult result = platform::writeFileAtomically(path("taken"), "x");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(contents(path("taken/inside")), "kept");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFile, SavingThroughALinkReplacesItsTarget)
{
    const std::string target = path("target.qor");
    const std::string link = path("link.qor");
    ASSERT_TRUE(platform::writeFileAtomically(target, "old"));
    fs::create_symlink(target, link);
    ASSERT_TRUE(platform::writeFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "new");
}

TEST_F(AtomicFile, ReplacedFileKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to someone else";
    const std::string file = path("owned");
    ASSERT_TRUE(platform::writeFileAtomically(file, "old"));
    ASSERT_EQ(::chown(file.c_str(), 12345, 23456), 0);
    ASSERT_TRUE(platform::writeFileAtomically(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
}
