#include "platform/commandline.h"

#include <gtest/gtest.h>

TEST(CommandLine, PathFromArgument)
{
    struct Case {
        const char *argument;
        const char *path;
    };
    const Case cases[] = {
        {"\"/home/a/Demo.qor\"", "/home/a/Demo.qor"}, // quotes go; case stays
        {"/home/a/Demo.qor", "/home/a/Demo.qor"},     // unquoted: nothing cut
        {"\"with space.qor\"", "with space.qor"},
        {"\"half", "\"half"},
        {"\"", "\""},
        {"\"\"", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::pathFromArgument(c.argument), c.path) << c.argument;
}
