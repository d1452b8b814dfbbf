// The two ways the engine runs code. Every engine test runs both ways (the
// tree way with QOR_ENGINE=tree), which holds only while the switch works:
// were the tree way to compile anyway, both runs would test the bytecode.

#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears QOR_ENGINE for one scope, putting back what it was.
class EngineWayInEnvironment {
public:
    explicit EngineWayInEnvironment(const char *way)
    {
        if (const char *was = std::getenv("QOR_ENGINE"))
            m_was = was;
        if (way)
            setenv("QOR_ENGINE", way, 1);
        else
            unsetenv("QOR_ENGINE");
    }
    ~EngineWayInEnvironment()
    {
        if (m_was)
            setenv("QOR_ENGINE", m_was->c_str(), 1);
        else
            unsetenv("QOR_ENGINE");
    }

private:
    std::optional<std::string> m_was;
};

// Whether the body of global procedure `name` was compiled.
bool compiled(vbs::Engine &engine, const char16_t *name)
{
    vbs::GlobalEntry *entry = engine.interpreter().state().find(name);
    return entry && entry->proc && entry->proc->code;
}

TEST(RunWay, TheEnvironmentChoosesTheTreeAndTheTreeCompilesNothing)
{
    struct Case {
        const char *environment;
        vbs::Interpreter::RunWay way;
    };
    const Case cases[] = {
        {nullptr, vbs::Interpreter::RunWay::Compiled},
        {"", vbs::Interpreter::RunWay::Compiled},
        {"compiled", vbs::Interpreter::RunWay::Compiled},
        {"tree", vbs::Interpreter::RunWay::Tree},
    };
    const char *code = "Function Total(n)\n For i = 1 To n\n  Total = Total + i\n Next\nEnd Function\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.environment ? c.environment : "(unset)");
        EngineWayInEnvironment environment(c.environment);
        vbs::Engine engine;
        EXPECT_EQ(engine.interpreter().runWay(), c.way);
        ASSERT_TRUE(run(engine, code));
        EXPECT_EQ(compiled(engine, u"total"), c.way == vbs::Interpreter::RunWay::Compiled);
        EXPECT_EQ(evalText(engine, "Total(100)"), "5050");
    }
}

TEST(RunWay, ChangingTheWayAppliesToCodeAddedAfter)
{
    EngineWayInEnvironment environment(nullptr);
    vbs::Engine engine;
    ASSERT_TRUE(run(engine, "Function First(n)\n For i = 1 To n : First = i : Next\nEnd Function\n"));
    engine.interpreter().setRunWay(vbs::Interpreter::RunWay::Tree);
    ASSERT_TRUE(run(engine, "Function Second(n)\n For i = 1 To n : Second = i : Next\nEnd Function\n"));
    EXPECT_TRUE(compiled(engine, u"first"));
    EXPECT_FALSE(compiled(engine, u"second"));
    EXPECT_EQ(evalText(engine, "First(3) + Second(4)"), "7");
}

} // namespace
