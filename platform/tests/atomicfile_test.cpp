#include "platform/atomicfile.h"
#include "platform/regularfile.h"
#include "platform/testing/scratchfolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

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

TEST_F(AtomicFile, ContentsMadeWhileWrittenArriveWholeOrNotAtAll)
{
    const std::string file = path("made.txt");
    ASSERT_TRUE(platform::writeFileAtomically(file, "old contents"));

    // Many pieces, in order.
    std::string expected;
    const platform::WriteResult whole = platform::writeFileAtomically(file, [&](const platform::ContentSink &sink) {
        expected.clear();
        for (int i = 0; i < 5000; ++i) {
            const std::string piece = std::to_string(i) + ",";
            expected += piece;
            if (!sink(piece))
                return false;
        }
        return true;
    });
    ASSERT_TRUE(whole) << whole.error;
    EXPECT_EQ(contents(file), expected);

    // Given up half-way: the old file stays, nothing is left beside it, and the
    // failure names the file.
    const platform::WriteResult givenUp = platform::writeFileAtomically(file, [](const platform::ContentSink &sink) {
        return sink("half") && false;
    });
    EXPECT_FALSE(givenUp);
    EXPECT_NE(givenUp.error.find("made.txt"), std::string::npos) << givenUp.error;
    EXPECT_EQ(contents(file), expected);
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

namespace {

constexpr uid_t kUser = 12345;  // the user who saves, when the tests run as root
constexpr uid_t kOther = 23456; // somebody else

struct Written {
    bool ok = false;
    std::string error;
};

// Writes as `kUser` would: run as root, a child process takes on that user
// (root may write in any folder, which would hide the refusals); run as
// anyone else, the child stays that user.
Written writeAsTheUser(const std::string &file, const std::string &bytes, platform::FileMode mode)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgid(kUser) != 0 || ::setuid(kUser) != 0))
            ::_exit(2);
        const platform::WriteResult result = platform::writeFileAtomically(file, bytes, mode);
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], result.error.data(), result.error.size());
        ::_exit(result.ok ? 0 : 1);
    }
    ::close(channel[1]);
    std::string error;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, error};
}

ino_t inodeOf(const std::string &file)
{
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_ino;
}

} // namespace

// A file the user may write in a folder that refuses the replacement file is
// written in place; everywhere else the file is replaced by a new one, and a
// file the user may not write in such a folder stays as it was.
TEST_F(AtomicFile, WritesInPlaceOnlyWhereTheFolderRefusesAReplacement)
{
    const bool root = ::geteuid() == 0;
    if (root)
        ::chmod(m_folder.c_str(), 0755); // the user must reach the folders inside
    enum class Way { Replaced, InPlace, Refused };
    const struct {
        const char *name;
        mode_t folderMode;
        std::optional<mode_t> fileMode; // nothing: no file yet
        uid_t fileOwner;                // kUser stands for whoever runs the test when not root
        platform::FileMode mode;
        Way way;
        mode_t permissionsAfter;
    } cases[] = {
        {"read-only folder, writable file", 0555, 0644, kUser, platform::FileMode::Regular, Way::InPlace, 0644},
        {"read-only folder, a program gains its execute bits", 0555, 0640, kUser, platform::FileMode::Executable,
         Way::InPlace, 0751},
        {"read-only folder, read-only file", 0555, 0444, kUser, platform::FileMode::Regular, Way::Refused, 0444},
        {"read-only folder, no file", 0555, std::nullopt, kUser, platform::FileMode::Regular, Way::Refused, 0},
        {"writable folder, read-only file", 0755, 0444, kUser, platform::FileMode::Regular, Way::Replaced, 0444},
        {"writable folder, writable file", 0755, 0644, kUser, platform::FileMode::Regular, Way::Replaced, 0644},
        {"sticky folder, another user's writable file", 01777, 0666, kOther, platform::FileMode::Regular,
         Way::InPlace, 0666},
        {"sticky folder, another user's read-only file", 01777, 0644, kOther, platform::FileMode::Regular,
         Way::Refused, 0644},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileOwner == kOther && !root) {
            std::cout << "skipped \"" << c.name << "\": only root can give a file to another user\n";
            continue;
        }
        const std::string folder = path("case" + std::to_string(++number));
        const std::string file = folder + "/saved.qor";
        fs::create_directory(folder);
        if (c.fileMode) {
            testsupport::writeFile(file, "the old contents, longer than the new");
            ::chmod(file.c_str(), *c.fileMode);
            if (root) {
                ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
            }
        }
        if (root && c.folderMode != 01777) {
            ASSERT_EQ(::chown(folder.c_str(), kUser, kUser), 0);
        }
        ::chmod(folder.c_str(), c.folderMode);
        const ino_t before = inodeOf(file);

        const Written written = writeAsTheUser(file, "new", c.mode);
        EXPECT_EQ(written.ok, c.way != Way::Refused) << written.error;
        switch (c.way) {
        case Way::Replaced:
            EXPECT_EQ(contents(file), "new");
            EXPECT_NE(inodeOf(file), before);
            break;
        case Way::InPlace:
            EXPECT_EQ(contents(file), "new");
            EXPECT_EQ(inodeOf(file), before);
            break;
        case Way::Refused:
            EXPECT_EQ(contents(file), c.fileMode ? "the old contents, longer than the new" : "");
            EXPECT_NE(written.error.find(file), std::string::npos) << written.error;
            break;
        }
        if (c.fileMode) {
            EXPECT_EQ(permissions(file), c.permissionsAfter);
        }
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), c.fileMode ? 1 : 0) << "a leftover";
    }
}

// In a sticky folder that anyone may write to, a link made by someone who is
// neither the saving user nor the folder's owner is not followed (it may point
// at the saving user's own files); every other link is.
TEST_F(AtomicFile, PlantedLinksInSharedFoldersAreRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make links that belong to another user";
    fs::create_directory(path("private"));
    const std::string target = path("private/own file");
    struct Link {
        const char *folder; // in the scratch folder; made with `folderMode` and `folderOwner`
        const char *name;
        std::string pointsTo;
        uid_t owner;
    };
    const struct {
        const char *name;
        mode_t folderMode;
        uid_t folderOwner;
        std::vector<Link> chain; // the first is saved to; each points at the next
        bool refused;
    } cases[] = {
        {"another user's link in /tmp's way", 01777, 0, {{"shared", "demo.EXE", target, kOther}}, true},
        {"my own link there", 01777, 0, {{"shared", "demo.EXE", target, 0}}, false},
        {"the folder owner's link", 01777, kOther, {{"shared", "demo.EXE", target, kOther}}, false},
        {"not sticky", 0777, 0, {{"shared", "demo.EXE", target, kOther}}, false},
        {"sticky, not open to all", 01775, 0, {{"shared", "demo.EXE", target, kOther}}, false},
        {"a relative link", 01777, 0, {{"shared", "demo.EXE", "../private/own file", kOther}}, true},
        {"my link to a planted one",
         01777,
         0,
         {{"mine", "demo.EXE", path("shared/second"), 0}, {"shared", "second", target, kOther}},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeFile(target, "mine");
        for (const char *folder : {"shared", "mine"}) {
            fs::remove_all(path(folder));
            fs::create_directory(path(folder));
        }
        for (const Link &link : c.chain) {
            const std::string made = path(std::string(link.folder) + "/" + link.name);
            fs::create_symlink(link.pointsTo, made);
            ASSERT_EQ(::lchown(made.c_str(), link.owner, link.owner), 0);
        }
        ASSERT_EQ(::chown(path("shared").c_str(), c.folderOwner, c.folderOwner), 0);
        ::chmod(path("shared").c_str(), c.folderMode);

        const std::string saved = path(std::string(c.chain.front().folder) + "/" + c.chain.front().name);
        const platform::WriteResult result = platform::writeFileAtomically(saved, "replaced");
        EXPECT_EQ(result.ok, !c.refused) << result.error;
        EXPECT_EQ(contents(target), c.refused ? "mine" : "replaced");
        for (const Link &link : c.chain)
            EXPECT_TRUE(fs::is_symlink(path(std::string(link.folder) + "/" + link.name)));
        if (c.refused) {
            EXPECT_NE(result.error.find(saved), std::string::npos) << result.error;
            EXPECT_NE(result.error.find("another user"), std::string::npos) << result.error;
        }
    }
}
