#include "script/files/pathnames.h"

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

using namespace vbs;

namespace {

struct NameCase {
    std::u16string path;
    std::u16string fileName, baseName, extension, parent;
};

class FilesPathParts : public testing::TestWithParam<NameCase> {};

TEST_P(FilesPathParts, SplitAsTheFileSystemObjectDoes)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(fileName(c.path), c.fileName);
    EXPECT_EQ(baseName(c.path), c.baseName);
    EXPECT_EQ(extensionName(c.path), c.extension);
    EXPECT_EQ(parentFolderName(c.path), c.parent);
}

INSTANTIATE_TEST_SUITE_P(Files, FilesPathParts, testing::Values(
    NameCase{u"/a/b/c.txt", u"c.txt", u"c", u"txt", u"/a/b"},
    NameCase{u"/a/b/", u"b", u"b", u"", u"/a"},
    NameCase{u"c.txt", u"c.txt", u"c", u"txt", u""},
    NameCase{u"/c", u"c", u"c", u"", u"/"},
    NameCase{u"/", u"", u"", u"", u""},
    NameCase{u"", u"", u"", u"", u""},
    NameCase{u"a.tar.gz", u"a.tar.gz", u"a.tar", u"gz", u""},
    NameCase{u"dir.d/file", u"file", u"file", u"", u"dir.d"},
    NameCase{u"a\\b.txt", u"a\\b.txt", u"a\\b", u"txt", u""},
    NameCase{u".profile", u".profile", u"", u"profile", u""},
    NameCase{u"x//y", u"y", u"y", u"", u"x"},
    NameCase{u"C:/Temp/x.txt", u"x.txt", u"x", u"txt", u"C:/Temp"},
    NameCase{u"C:/Temp", u"Temp", u"Temp", u"", u"C:/"},
    NameCase{u"C:/", u"", u"", u"", u""}));

TEST(Files, WindowsStylePathsAndDrives)
{
    EXPECT_EQ(portablePath(u".\\docs\\out.txt"), u"./docs/out.txt");
    EXPECT_EQ(portablePath(u"/a/b"), u"/a/b");
    for (const std::u16string drive : {u"C:", u"c:/", u"Z:\\x"})
        EXPECT_TRUE(hasDrive(drive)) << drive.size();
    for (const std::u16string notDrive : {u"C", u"CC:/", u"C:x", u"1:/", u"/C:/", u""})
        EXPECT_FALSE(hasDrive(notDrive)) << notDrive.size();
    // A drive path reaches no file; a name that only holds a colon still does.
    EXPECT_EQ(nativePath(u"C:/Temp/x.txt"), "");
    EXPECT_EQ(nativePath(u"C:x"), "C:x");
    EXPECT_EQ(driveName(u"C:/Temp"), u"C:");
    EXPECT_EQ(driveName(u"/tmp"), u"");
    EXPECT_EQ(absolutePathName(u"C:/a/../b/"), u"C:/b");
    EXPECT_EQ(absolutePathName(u"C:"), u"C:/");
}

TEST(Files, BuildPathJoinsWithOneSeparator)
{
    const struct {
        std::u16string path, name, joined;
    } cases[] = {
        {u"a", u"b", u"a/b"},   {u"a/", u"b", u"a/b"}, {u"a", u"/b", u"a/b"}, {u"a/", u"/b", u"a/b"},
        {u"", u"b", u"b"},      {u"a", u"", u"a/"},     {u"/", u"x", u"/x"},   {u"a\\", u"b", u"a\\/b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildPath(c.path, c.name), c.joined);
}

TEST(Files, AbsolutePathResolvesDotsInTheText)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string here(cwd);
    const std::u16string current(here.begin(), here.end());
    EXPECT_EQ(absolutePathName(u"/a/./b/../c/"), u"/a/c");
    EXPECT_EQ(absolutePathName(u"/../.."), u"/");
    EXPECT_EQ(absolutePathName(u""), current);
    EXPECT_EQ(absolutePathName(u"x"), current == u"/" ? u"/x" : current + u"/x");
}

TEST(Files, TempNamesLookRightAndDiffer)
{
    std::set<std::u16string> names;
    for (int i = 0; i < 5; ++i) {
        const std::u16string name = tempName();
        ASSERT_EQ(name.size(), 12u);
        EXPECT_EQ(name.substr(0, 3), u"rad");
        EXPECT_EQ(name.substr(8), u".tmp");
        for (char16_t c : name.substr(3, 5))
            EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
        names.insert(name);
    }
    EXPECT_GT(names.size(), 1u);
}

TEST(Files, WildcardMatching)
{
    const struct {
        std::u16string pattern, name;
        bool matches;
    } cases[] = {
        {u"*.txt", u"a.txt", true},   {u"*.txt", u"a.txt.bak", false}, {u"a?c", u"abc", true},
        {u"a?c", u"ac", false},       {u"*", u"", true},               {u"*.*", u"noext", true},
        {u"a*b*c", u"aXbYbZc", true}, {u"a*b*c", u"aXbYbZ", false},    {u"*a", u"ba", true},
        {u"A*", u"abc", false},       {u"a*", u"a*", true},            {u"?", u"", false},
        {u"*x*x*x*x*y", u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches);
    EXPECT_TRUE(hasWildcards(u"/a/*.txt"));
    EXPECT_FALSE(hasWildcards(u"/a*/b.txt")); // only the last component counts
}

} // namespace
