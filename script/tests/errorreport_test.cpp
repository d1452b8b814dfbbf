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

} // namespace
