// The terminal form of a script error, as the console host and compiled
// programs write it.

#include "script/errorreport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string reported(const vbs::EngineError &error, vbs::SourceLine sourceLine)
{
    std::FILE *file = std::tmpfile();
    vbs::writeErrorReport(u"PROGRAM", error, sourceLine, file);
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

TEST(ErrorReport, FileLineColumnDescriptionAndTheSourceLine)
{
    vbs::EngineError error;
    error.number = 11;
    error.description = u"Division by zero";
    error.line = 12;
    error.column = 3;
    error.sourceLine = u"  x = 1 / 0 ' \u00e9";
    EXPECT_EQ(vbs::errorLocationText(u"demo.vbs", error), u"demo.vbs(12, 3) Division by zero");
    EXPECT_EQ(reported(error, vbs::SourceLine::Omit), "PROGRAM(12, 3) Division by zero\n");
    EXPECT_EQ(reported(error, vbs::SourceLine::Show), "PROGRAM(12, 3) Division by zero\n  x = 1 / 0 ' \xc3\xa9\n");
    error.sourceLine.clear();
    EXPECT_EQ(reported(error, vbs::SourceLine::Show), "PROGRAM(12, 3) Division by zero\n");
}

// The box's form: the description, then the place as the error's origin names
// it, the source line without the spaces around it.
TEST(ErrorReport, DetailNamesThePlaceByItsOrigin)
{
    struct Case {
        const char *name;
        vbs::ErrorOrigin origin;
        int line;
        std::u16string sourceLine;
        std::u16string detail;
    };
    const Case cases[] = {
        {"code", vbs::ErrorOrigin::Code, 8, u"  x = 1 / 0\t", u"Division by zero\r\nLine 8: x = 1 / 0"},
        {"statement", vbs::ErrorOrigin::Statement, 1, u"CLICKED 3", u"Division by zero\r\nStatement: CLICKED 3"},
        {"executed", vbs::ErrorOrigin::Executed, 2, u"y = 1 / 0",
         u"Division by zero\r\nLine 2 of code the script ran: y = 1 / 0"},
        {"no source line", vbs::ErrorOrigin::Code, 4, u"", u"Division by zero\r\nLine 4"},
        {"no line", vbs::ErrorOrigin::Code, 0, u"x", u"Division by zero"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vbs::EngineError error;
        error.description = u"Division by zero";
        error.origin = c.origin;
        error.line = c.line;
        error.sourceLine = c.sourceLine;
        EXPECT_EQ(vbs::errorDetailText(error), c.detail);
    }
}

} // namespace
