#include "platform/regularfile.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ReadOutcome;

namespace {

class RegularFileRead : public testing::Test {
protected:
    std::string path(const std::string &name) const { return m_scratch.path(name); }

    testsupport::ScratchFolder m_scratch{"qor-regular"};
};

// A socket file, bound and closed again: a name that opens nothing.
void makeSocketFile(const std::string &file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    file.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

} // namespace

// Only regular files (through links too) are read; everything else is refused
// before it is opened, so that a named pipe with no writer or an endless
// device never blocks the reader. A blocked open or read would hang here:
// the alarm ends the test run instead.
TEST_F(RegularFileRead, OnlyRegularFilesAreOpened)
{
    testsupport::writeFile(path("file"), "bytes");
    fs::create_symlink(path("file"), path("link"));
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink(path("pipe"), path("link to pipe"));
    makeSocketFile(path("socket"));
    const struct {
        std::string path;
        ReadOutcome outcome;
        std::string bytes;
    } cases[] = {
        {path("file"), ReadOutcome::Read, "bytes"},
        {path("link"), ReadOutcome::Read, "bytes"},
        {path("folder"), ReadOutcome::Folder, ""},
        {path("pipe"), ReadOutcome::NotRegular, ""},
        {path("link to pipe"), ReadOutcome::NotRegular, ""},
        {path("socket"), ReadOutcome::NotRegular, ""},
        {"/dev/zero", ReadOutcome::NotRegular, ""},
        {"/dev/urandom", ReadOutcome::NotRegular, ""},
        {"/dev/null", ReadOutcome::NotRegular, ""},
        {path("missing"), ReadOutcome::CannotOpen, ""},
    };
    ::alarm(30);
    for (const auto &c : cases) {
        std::string bytes = "stale";
        const platform::ReadResult read = platform::readFileBytes(c.path, bytes);
        EXPECT_EQ(read.outcome, c.outcome) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        EXPECT_EQ(platform::RegularFile(c.path).isOpen(), c.outcome == ReadOutcome::Read) << c.path;
        EXPECT_EQ(read.reason().empty(), c.outcome == ReadOutcome::Read) << c.path << ": " << read.reason();
    }
    ::alarm(0);
    std::string bytes;
    EXPECT_EQ(platform::readFileBytes(path("missing"), bytes).reason(), "No such file or directory");
    EXPECT_EQ(platform::readFileBytes(path("pipe"), bytes).reason(), "it is not a regular file");
}

// A file larger than the machine could ever hold is refused at once, with a
// reason, instead of ending the process when memory runs out.
TEST_F(RegularFileRead, AFileLargerThanMemoryIsRefused)
{
    struct sysinfo info {};
    ASSERT_EQ(::sysinfo(&info), 0);
    const unsigned long long memory = (static_cast<unsigned long long>(info.totalram) + info.totalswap) * info.mem_unit;
    const off_t size = static_cast<off_t>(std::max(100ull << 30, 2 * memory)); // sparse: takes no room
    const int fd = ::open(path("huge").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    if (::ftruncate(fd, size) != 0) {
        ::close(fd);
        GTEST_SKIP() << "this file system has no room for a sparse file of " << size << " bytes";
    }
    ::close(fd);
    std::string bytes = "stale";
    const platform::ReadResult read = platform::readFileBytes(path("huge"), bytes);
    EXPECT_EQ(read.outcome, ReadOutcome::TooLarge);
    EXPECT_EQ(read.reason(), "it is too large to be held in memory");
    EXPECT_EQ(bytes, "");
}

// Whether a file holds given pieces is decided on every byte, not on its size.
TEST_F(RegularFileRead, FileHoldsComparesEveryByte)
{
    const std::string big(200000, 'b'); // longer than one read
    testsupport::writeFile(path("f"), "abc" + big + "\r\n");
    std::string changed = big;
    changed[150000] = 'c';
    const struct {
        std::string file;
        std::string first;
        std::string second;
        bool holds;
    } cases[] = {
        {path("f"), "abc" + big, "\r\n", true},
        {path("f"), "", "abc" + big + "\r\n", true},
        {path("f"), "abc" + changed, "\r\n", false}, // same size
        {path("f"), "abc" + big, "\r", false},
        {path("f"), "abc" + big, "\r\n\r\n", false},
        {path("missing"), "", "", false},
        {"/dev/zero", "", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::fileHolds(c.file, {c.first, c.second}), c.holds) << c.file << " " << c.first.size();
    testsupport::writeFile(path("empty"), "");
    EXPECT_TRUE(platform::fileHolds(path("empty"), {"", ""}));
}
