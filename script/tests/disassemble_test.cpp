// The disassembler (Engine::disassemble, QOR_CS --dump): every body of the code
// given, compiled whichever way the engine runs, and nothing of it run.

#include "testsupport.h"

#include "script/bytecode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Disassemble, ListsEveryBodyAndRunsNothing)
{
    vbs::Engine engine;
    std::string listing;
    ASSERT_TRUE(engine.disassemble(u"Dim ran\n"
                                   u"Function Sum(n)\n For i = 1 To n : Sum = Sum + i * 2 : Next\nEnd Function\n"
                                   u"Class Box\n Public v\n Sub Add(x) : v = v + x : End Sub\nEnd Class\n"
                                   u"ran = Sum(10) & \"!\"\n",
                                   listing));
    const char *const expected[] = {
        {"top-level code: "},
        {"Sum: 7 instructions"},
        {"Box.Add: "},
        {"ForBegin       loop 0 -> "},
        // A literal shows as its value, a global by its name, a call by its callee.
        {"MulK           r1, l2, 2 whole 2"},
        {"args(10) Sum"},
        {"\"!\""},
        {"StoreGlobal    r0, r3, r0 gran"},
        {"AddTo          f0, f0, l1"},
    };
    for (const char *text : expected)
        EXPECT_NE(listing.find(text), std::string::npos) << text << "\nin\n" << listing;
    // The code was compiled into the global scope, but its top level never ran.
    EXPECT_EQ(evalText(engine, "IsEmpty(ran)"), "True");
    EXPECT_EQ(evalText(engine, "Sum(3)"), "12");
}

TEST(Disassemble, ACompileErrorIsReportedAsAddCodeReportsIt)
{
    vbs::Engine engine;
    std::string listing;
    EXPECT_FALSE(engine.disassemble(u"x = 1\ny = (2\n", listing));
    EXPECT_EQ(engine.error().number, vbs::err::ExpectedCloseParen);
    EXPECT_EQ(engine.error().line, 2);
    EXPECT_TRUE(engine.error().compile);
    EXPECT_TRUE(listing.empty());
}

TEST(Disassemble, EachInstructionHasItsOwnName)
{
    std::set<std::string> names;
    for (size_t i = 0; i < vbs::InstructionCount; ++i)
        EXPECT_TRUE(names.insert(vbs::instructionName(vbs::Code(i))).second) << i;
    EXPECT_STREQ(vbs::instructionName(vbs::Code::Add), "Add");
    EXPECT_STREQ(vbs::instructionName(vbs::Code::EndClear), "EndClear");
    EXPECT_STREQ(vbs::instructionName(vbs::Code(vbs::InstructionCount)), "?");
}

} // namespace
