// The compiler's check of the code it compiles: syntax errors as the engine's
// parser finds them, one per line, and a program without Sub MAIN.

#include "compiler/sourcecheck.h"

#include <gtest/gtest.h>

namespace {

using Problems = std::vector<std::string>;

TEST(SourceCheck, ListsWhatWouldStopTheProgram)
{
    const struct {
        const char *name;
        std::string code;
        Problems problems;
    } cases[] = {
        {"clean", "Sub MAIN\r\n  MsgBox 1\r\nEnd Sub\r\n", {}},
        {"Function MAIN runs too", "Function Main()\nEnd Function", {}},
        {"one error", "Sub MAIN\r\n  x = (1 + 2\r\nEnd Sub", {"p.qor(2, 13) Expected ')'"}},
        {"two errors, each on its line", "Sub MAIN\r\nx = 1 +\r\ny = 2\r\nIf Then\r\nEnd Sub",
         {"p.qor(2, 8) Expected expression", "p.qor(4, 4) Expected expression"}},
        {"lines broken by LF and by CR count alike", "Sub MAIN\nx = 1 +\ry = *\nEnd Sub",
         {"p.qor(2, 8) Expected expression", "p.qor(3, 5) Expected expression"}},
        {"an error the parser cannot get past is listed once", "Sub MAIN\r\nIf x Then\r\n",
         {"p.qor(3, 1) Expected 'End'"}},
        {"empty", "", {"p.qor: there is no Sub MAIN, which a program runs first"}},
        {"no MAIN", "Sub Other\r\nEnd Sub", {"p.qor: there is no Sub MAIN, which a program runs first"}},
        {"a class's MAIN is no program's", "Class C\r\nSub MAIN\r\nEnd Sub\r\nEnd Class",
         {"p.qor: there is no Sub MAIN, which a program runs first"}},
        {"an error at the end after others", "Sub MAIN\r\nx = (\r\nEnd Sub\r\ny = (",
         {"p.qor(2, 6) Expected expression", "p.qor(4, 6) Expected expression"}},
        // The line with an error is passed over to find the next one. A block
        // whose opening or closing line that was leaves its partner alone: the
        // error that follows from it is not listed, nor is a missing MAIN when
        // the broken line was Sub MAIN.
        {"a broken Sub MAIN line", "Sub MAIN(\r\nEnd Sub", {"p.qor(1, 10) Expected identifier"}},
        {"a broken End If", "Sub MAIN\r\nIf x Then\r\ny = 1\r\nEnd Iff\r\nEnd Sub\r\n",
         {"p.qor(4, 5) Expected 'If'"}},
        {"a broken opening line", "Sub MAIN\r\nFor i = 1 To\r\nNext\r\nz = )\r\nEnd Sub",
         {"p.qor(2, 13) Expected expression"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compiler::sourceProblems("p.qor", c.code), c.problems);
    }
}

// Past a megabyte the code is not parsed: nothing is listed, however broken.
TEST(SourceCheck, LargeSourcesAreNotChecked)
{
    std::string code = "x = (\r\n";
    EXPECT_EQ(compiler::sourceProblems("p.qor", code), Problems{"p.qor(1, 6) Expected expression"});
    code.resize((1 << 20) + 1, ' ');
    EXPECT_EQ(compiler::sourceProblems("p.qor", code), Problems{});
}

TEST(SourceCheck, ListsTwentyErrorsAtMost)
{
    std::string code = "Sub MAIN\r\n";
    for (int i = 0; i < 30; ++i)
        code += "x = (\r\n";
    code += "End Sub";
    const Problems problems = compiler::sourceProblems("p.qor", code);
    ASSERT_EQ(problems.size(), 20u);
    EXPECT_EQ(problems.front(), "p.qor(2, 6) Expected expression");
    EXPECT_EQ(problems.back(), "p.qor(21, 6) Expected expression");
}

} // namespace
