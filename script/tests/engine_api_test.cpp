// The engine interface: code and statements, error information and the Error
// event, the time-out, interruption, re-entrant calls and Reset while running.

#include "fakehost.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

TEST(EngineApi, CodeJoinsTheGlobalScope)
{
    vbs::Engine engine;
    ASSERT_TRUE(run(engine, "Dim counter\nSub MAIN()\n counter = counter + 1\nEnd Sub\n"));
    EXPECT_TRUE(engine.executeStatement(u"MAIN"));
    EXPECT_TRUE(engine.executeStatement(u"MAIN : MAIN"));
    EXPECT_EQ(evalText(engine, "counter"), "3");
    ASSERT_TRUE(run(engine, "Function Twice(n)\n Twice = n * 2\nEnd Function\n"));
    EXPECT_EQ(evalText(engine, "Twice(counter)"), "6");
}

TEST(EngineApi, RuntimeErrorInformationAndEvent)
{
    vbs::Engine engine;
    int events = 0;
    vbs::EngineError seen;
    engine.onError = [&](const vbs::EngineError &e) {
        ++events;
        seen = e;
    };
    ASSERT_TRUE(run(engine, "Sub MAIN()\n  Dim x\n  x = 1 / 0\nEnd Sub\n"));
    EXPECT_FALSE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(seen.number, 11);
    EXPECT_EQ(seen.description, u"Division by zero");
    EXPECT_EQ(seen.line, 3);
    EXPECT_EQ(seen.column, 3);
    EXPECT_EQ(seen.sourceLine, u"  x = 1 / 0");
    EXPECT_FALSE(seen.compile);
    EXPECT_EQ(engine.error().number, 11);
}

TEST(EngineApi, CompileErrorsFailAddCodeAndRunNothing)
{
    struct Case {
        const char *code;
        int number;
        int line;
        int column;
    };
    const Case cases[] = {
        {"x = 1\nIf x Then\n y = 2\n", 1014, 4, 1},
        {"x = (1 + 2\n", 1006, 1, 11},
        {"x = \"abc\n", 1033, 1, 9},
        {"Sub A()\nEnd Function\n", 1016, 2, 5},
        {"x = 1 +\n", 1023, 1, 8},
        {"For i = 1 2\nNext\n", 1013, 1, 11},
        {"Class C\n Default Sub S()\n End Sub\nEnd Class\n", 1057, 2, 2},
        {"Exit Do\n", 1039, 1, 1},
        {"x = 5 y\n", 1025, 1, 7},
        {"Loop\n", 1038, 1, 1},
        {"Dim 3\n", 1010, 1, 5},
        {"x = #13/45/2000#\n", 1032, 1, 5},
        {"Foo(1, 2)\n", 1044, 1, 1},
    };
    for (const Case &c : cases) {
        vbs::Engine engine;
        int events = 0;
        engine.onError = [&](const vbs::EngineError &) { ++events; };
        EXPECT_FALSE(run(engine, c.code)) << c.code;
        EXPECT_EQ(events, 1) << c.code;
        EXPECT_TRUE(engine.error().compile) << c.code;
        EXPECT_EQ(engine.error().number, c.number) << c.code;
        EXPECT_EQ(engine.error().line, c.line) << c.code;
        EXPECT_EQ(engine.error().column, c.column) << c.code;
        EXPECT_EQ(evalText(engine, "IsEmpty(x)"), "True") << c.code;
    }
}

// Timeout comes after the time-out, and again after each further one: never
// sooner than a whole time-out after the handler returned, the statement going
// on meanwhile. The handler here stops the endless loop at the third.
TEST(EngineApi, TimeoutEventComesAgainAfterEachTimeoutAndTheStatementGoesOn)
{
    using Clock = std::chrono::steady_clock;
    vbs::Engine engine;
    engine.setTimeout(30);
    std::vector<Clock::duration> sinceLastAnswer;
    Clock::time_point answered = Clock::now();
    engine.onTimeout = [&] {
        sinceLastAnswer.push_back(Clock::now() - answered);
        if (sinceLastAnswer.size() == 3)
            engine.interrupt();
        answered = Clock::now();
    };
    EXPECT_FALSE(run(engine, "Dim n\nDo : n = n + 1 : Loop\n"));
    ASSERT_EQ(sinceLastAnswer.size(), 3u);
    for (const Clock::duration waited : sinceLastAnswer)
        EXPECT_GE(waited, std::chrono::milliseconds(30));
    EXPECT_NE(evalText(engine, "n > 0"), "False");
    // A new statement gets a new time-out: one well within it brings none.
    engine.setTimeout(300);
    ASSERT_TRUE(run(engine, "t = Timer\nDo While Timer - t < 0.02 : Loop\n"));
    EXPECT_EQ(sinceLastAnswer.size(), 3u);
    EXPECT_EQ(engine.timeout(), 300);
}

// While a statement runs, onStillRunning comes every 50 ms or so (never
// sooner after its last return); a short statement raises none.
TEST(EngineApi, StillRunningIsRaisedWhileAStatementRuns)
{
    using Clock = std::chrono::steady_clock;
    vbs::Engine engine;
    engine.setTimeout(0);
    std::vector<Clock::duration> gaps;
    Clock::time_point returned = Clock::now();
    bool busyMeanwhile = true;
    engine.onStillRunning = [&] {
        gaps.push_back(Clock::now() - returned);
        busyMeanwhile = busyMeanwhile && engine.busy();
        if (gaps.size() == 3)
            engine.interrupt();
        returned = Clock::now();
    };
    ASSERT_TRUE(run(engine, "Dim n\nFor i = 1 To 1000 : n = n + i : Next\n"));
    EXPECT_TRUE(gaps.empty());
    returned = Clock::now();
    EXPECT_FALSE(run(engine, "Do : Loop\n"));
    ASSERT_EQ(gaps.size(), 3u);
    for (const Clock::duration gap : gaps)
        EXPECT_GE(gap, std::chrono::milliseconds(50));
    EXPECT_TRUE(busyMeanwhile);
}

// The time a script waits for its user in MsgBox or InputBox is not time it
// ran: answered after twice the time-out, neither box brings a Timeout.
TEST(EngineApi, TimeInTheScriptsBoxesIsNotRunning)
{
    vbs::Engine engine;
    engine.setTimeout(100);
    int timeouts = 0;
    engine.onTimeout = [&] { ++timeouts; };
    engine.hooks.messageBox = [](std::u16string_view, int, std::u16string_view) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return int(vbs::vbOK);
    };
    engine.hooks.inputBox = [](std::u16string_view, std::u16string_view, std::u16string_view) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return std::optional<std::u16string>(u"typed");
    };
    for (const char *box : {"MsgBox \"wait\"", "x = InputBox(\"wait\")"}) {
        SCOPED_TRACE(box);
        ASSERT_TRUE(run(engine, (std::string(box) + "\nt = Timer\nDo While Timer - t < 0.02 : Loop\n").c_str()));
        EXPECT_EQ(timeouts, 0);
    }
}

TEST(EngineApi, InterruptStopsAnEndlessLoopFromAnotherThread)
{
    vbs::Engine engine;
    engine.setTimeout(0);
    std::atomic<bool> started{false};
    std::thread stopper([&] {
        while (!started.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine.interrupt();
    });
    auto window = vbs::Ref<fakehost::Window>(new fakehost::Window);
    window->onCallback = [&] { started.store(true); };
    engine.addObject(u"QOR", window.get());
    ASSERT_TRUE(run(engine, "Sub Spin()\n On Error Resume Next\n QOR.Callback\n Do : x = x + 1 : Loop\nEnd Sub\n"));
    EXPECT_FALSE(engine.executeStatement(u"Spin"));
    stopper.join();
    EXPECT_TRUE(vbs::err::isStop(engine.error().number));
    // The engine stays usable.
    EXPECT_TRUE(engine.executeStatement(u"x = 1"));
    EXPECT_EQ(evalText(engine, "x"), "1");
}

// A regular expression that would backtrack for hours is one long statement
// like a loop: the time-out comes from inside the match (again after a No), and
// the interruption of the second one stops it at once.
TEST(EngineApi, ARunawayRegularExpressionMeetsTheTimeoutAndStops)
{
    vbs::Engine engine;
    engine.setTimeout(100);
    int timeouts = 0;
    std::chrono::steady_clock::time_point stoppedAt;
    engine.onTimeout = [&] {
        if (++timeouts == 2) {
            stoppedAt = std::chrono::steady_clock::now();
            engine.interrupt();
        }
    };
    ASSERT_TRUE(run(engine, "Set re = New RegExp\nre.Pattern = \"(a+)+$\"\nsubject = String(60, \"a\") & \"b\"\n"));
    for (const char *use : {"found = re.Test(subject)", "Set all = re.Execute(subject)",
                            "re.Global = True : s = re.Replace(\"ab\" & subject, \"x\")"}) {
        SCOPED_TRACE(use);
        timeouts = 0;
        EXPECT_FALSE(engine.executeStatement(vbs::toU16(use)));
        const auto late = std::chrono::steady_clock::now() - stoppedAt;
        EXPECT_TRUE(vbs::err::isStop(engine.error().number));
        EXPECT_EQ(timeouts, 2);
        EXPECT_LT(late, std::chrono::seconds(1));
    }
    EXPECT_EQ(evalText(engine, "re.Test(\"aa\")"), "True");
}

TEST(EngineApi, AnEngineRunsOnAThreadThatEndsAndItsStringsOutliveIt)
{
    // Short strings come from a per-thread block cache: blocks made on a thread
    // that has ended must stay valid, and none may leak (checked by LeakSanitizer).
    vbs::Engine engine;
    std::thread worker([&] {
        ASSERT_TRUE(run(engine, "Dim kept, i, s\nFor i = 1 To 2000\n s = Mid(\"abcdefgh\", 1 + i Mod 5, 3) & i\nNext\n"
                                "kept = UCase(s) & \"/\" & Chr(65)\n"));
    });
    worker.join();
    EXPECT_EQ(evalText(engine, "kept"), "ABC2000/A");
    ASSERT_TRUE(run(engine, "kept = Empty : s = Empty\n"));
    std::thread second([&] { EXPECT_EQ(evalText(engine, "Len(\"x\" & 12345)"), "6"); });
    second.join();
}

TEST(EngineApi, ExecuteStatementFromAHostMethod)
{
    vbs::Engine engine;
    auto window = vbs::Ref<fakehost::Window>(new fakehost::Window);
    engine.addObject(u"QOR", window.get());
    window->onCallback = [&] { EXPECT_TRUE(engine.executeStatement(u"trail = trail & \"[inner]\"")); };
    ASSERT_TRUE(run(engine, "Dim trail\nSub MAIN()\n trail = \"a\"\n QOR.Callback\n trail = trail & \"b\"\nEnd Sub\n"));
    EXPECT_TRUE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(evalText(engine, "trail"), "a[inner]b");
}

TEST(EngineApi, AFailingInnerStatementDoesNotFailTheOuterOne)
{
    vbs::Engine engine;
    auto window = vbs::Ref<fakehost::Window>(new fakehost::Window);
    engine.addObject(u"QOR", window.get());
    int events = 0;
    engine.onError = [&](const vbs::EngineError &) { ++events; };
    window->onCallback = [&] { EXPECT_FALSE(engine.executeStatement(u"y = 1 / 0")); };
    ASSERT_TRUE(run(engine, "Dim trail\nSub MAIN()\n QOR.Callback\n trail = \"after\"\nEnd Sub\n"));
    EXPECT_TRUE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(evalText(engine, "trail"), "after");
}

TEST(EngineApi, ResetFromAHostMethodStopsTheRunningStatement)
{
    vbs::Engine engine;
    auto window = vbs::Ref<fakehost::Window>(new fakehost::Window);
    engine.addObject(u"QOR", window.get());
    int events = 0;
    engine.onError = [&](const vbs::EngineError &) { ++events; };
    window->onCallback = [&] { engine.reset(); };
    ASSERT_TRUE(run(engine, "Dim trail\nClass T\n Sub Class_Terminate() : trail = trail & \"t\" : End Sub\nEnd Class\n"
                            "Sub MAIN()\n Dim keep : Set keep = New T\n trail = \"a\"\n QOR.Callback\n trail = trail & \"b\"\n"
                            " Do : Loop\nEnd Sub\n"));
    EXPECT_FALSE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(events, 0); // a reset is not a script error
    // Everything added before the reset is gone; new code runs normally.
    EXPECT_FALSE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(engine.error().number, 35);
    EXPECT_EQ(evalText(engine, "IsEmpty(trail)"), "True");
    ASSERT_TRUE(run(engine, "Dim done\nSub MAIN()\n done = True\nEnd Sub\n"));
    EXPECT_TRUE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(evalText(engine, "done"), "True");
}

TEST(EngineApi, ResetDiscardsCodeAndNamedObjects)
{
    vbs::Engine engine;
    auto window = vbs::Ref<fakehost::Window>(new fakehost::Window);
    engine.addObject(u"QOR", window.get());
    ASSERT_TRUE(run(engine, "Dim v : v = 5\nSub S()\nEnd Sub\n"));
    engine.reset();
    EXPECT_EQ(evalText(engine, "IsEmpty(v)"), "True");
    EXPECT_FALSE(engine.executeStatement(u"S"));
    EXPECT_FALSE(engine.executeStatement(u"QOR.Title = 1"));
    EXPECT_EQ(engine.error().number, 424);
}

TEST(EngineApi, ResetLetsObjectsThatHoldEachOtherGoWithoutTheirCode)
{
    // Objects in a cycle outlive the reset's release of the globals; when they
    // go at last, their class's code is gone, so no terminator may run, and
    // neither may anything read the freed class (the sanitizer build sees it).
    vbs::Engine engine;
    std::string said;
    engine.hooks.output = [&said](std::u16string_view text) { said += std::string(text.begin(), text.end()); };
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(run(engine, "Class Item\nPublic Other\nSub Class_Terminate\nMsgBox \"gone\"\nEnd Sub\n"
                                "End Class\nDim a\nSet a = New Item\nSet a.Other = New Item\n"
                                "Set a.Other.Other = a\n"));
        engine.reset();
    }
    EXPECT_EQ(said, "");
    ASSERT_TRUE(run(engine, "Dim b\nb = 1\n"));
}

TEST(EngineApi, RunawayRecursionAndAllocationAreErrorsNotCrashes)
{
    vbs::Engine engine;
    ASSERT_TRUE(run(engine, "Function Deep(n)\n Deep = Deep(n + 1)\nEnd Function\n"
                            "Sub Deeper(a, b, c)\n Deeper a, b, c\nEnd Sub\n"));
    EXPECT_FALSE(engine.executeStatement(u"x = Deep(1)"));
    EXPECT_EQ(engine.error().number, 28);
    EXPECT_FALSE(engine.executeStatement(u"Deeper 1, 2, 3"));
    EXPECT_EQ(engine.error().number, 28);
    EXPECT_FALSE(engine.executeStatement(u"ReDim a(100000, 100000)"));
    EXPECT_EQ(engine.error().number, 7);
    EXPECT_FALSE(engine.executeStatement(u"s = Space(2000000000)"));
    EXPECT_EQ(engine.error().number, 7);
    // Deeply nested source is refused with a compile error.
    std::string nested = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_FALSE(engine.executeStatement(vbs::toU16(nested)));
    EXPECT_TRUE(engine.error().compile);
    EXPECT_TRUE(engine.executeStatement(u"y = 1"));
}

} // namespace
