// What the engine gives its hosts beyond running code: the busy state and the
// idle notice, where an error's line belongs, statements that cost no memory when
// run again and again, the hooks for boxes, output and pictures, and the locale
// that Reset restores.

#include "fakehost.h"
#include "testsupport.h"

#include "platform/scripteddialogs.h"
#include "script/dialoghooks.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

using vbs::ErrorOrigin;

class HostedEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = vbs::Ref<fakehost::Window>(new fakehost::Window);
        engine.addObject(u"QOR", window.get());
    }
    std::string busy() const { return engine.busy() ? "busy" : "free"; }

    vbs::Engine engine;
    vbs::Ref<fakehost::Window> window;
    std::vector<std::string> log;
};

// ---- busy and idle ----

TEST_F(HostedEngine, BusyLastsThroughNestedStatementsAndTheErrorHandler)
{
    engine.onError = [&](const vbs::EngineError &e) { log.push_back("error " + std::to_string(e.number) + " " + busy()); };
    engine.onIdle = [&] { log.push_back("idle " + busy()); };
    window->onCallback = [&] {
        log.push_back("host method " + busy());
        engine.executeStatement(u"y = 1 / 0");
        log.push_back("inner returned " + busy());
    };
    ASSERT_TRUE(run(engine, "Sub MAIN()\n QOR.Callback\nEnd Sub\n"));
    log.clear();
    EXPECT_FALSE(engine.busy());

    EXPECT_TRUE(engine.executeStatement(u"MAIN"));
    EXPECT_FALSE(engine.executeStatement(u"z = 1 / 0"));
    vbs::Variant v;
    EXPECT_TRUE(engine.evaluate(u"1 + 1", v));
    const std::vector<std::string> expected = {
        "host method busy", "error 11 busy", "inner returned busy", "idle free", // MAIN
        "error 11 busy", "idle free",                                         // the failing statement
        "idle free",                                                          // evaluate
    };
    EXPECT_EQ(log, expected);
}

TEST_F(HostedEngine, TheIdleHandlerMayRunWhatWaited)
{
    // A host runs the events it held from onIdle; each of those calls ends with
    // its own notice, and the engine is free again at the end.
    std::vector<std::u16string> waiting = {u"n = n + 1", u"n = n * 10"};
    int notices = 0;
    engine.onIdle = [&] {
        ++notices;
        if (waiting.empty())
            return;
        std::u16string next = waiting.front();
        waiting.erase(waiting.begin());
        engine.executeStatement(next);
    };
    EXPECT_TRUE(engine.executeStatement(u"n = 1"));
    EXPECT_EQ(notices, 3);
    EXPECT_FALSE(engine.busy());
    EXPECT_EQ(evalText(engine, "n"), "20");
}

TEST_F(HostedEngine, ResetInsideAStatementKeepsTheEngineBusyUntilItUnwinds)
{
    engine.onIdle = [&] { log.push_back("idle"); };
    window->onCallback = [&] {
        engine.reset();
        log.push_back("after reset " + busy());
    };
    ASSERT_TRUE(run(engine, "Sub MAIN()\n QOR.Callback\n Do : Loop\nEnd Sub\n"));
    log.clear();
    EXPECT_FALSE(engine.executeStatement(u"MAIN"));
    EXPECT_EQ(log, (std::vector<std::string>{"after reset busy", "idle"}));
}

// ---- where an error's line belongs ----

TEST(EngineErrorOrigin, TheLineCountsInTheTextTheOriginNames)
{
    struct Case {
        const char *code;       // added first
        const char16_t *statement; // then run (null: none)
        ErrorOrigin origin;
        int line;
        const char16_t *sourceLine;
    };
    const Case cases[] = {
        {"x = 1\ny = 1 / 0\n", nullptr, ErrorOrigin::Code, 2, u"y = 1 / 0"},
        {"x = 1\ny = (\n", nullptr, ErrorOrigin::Code, 2, u"y = ("},
        // A bound statement that calls into the code fails in the code.
        {"Sub MAIN()\n Dim a\n a = 1 / 0\nEnd Sub\n", u"MAIN", ErrorOrigin::Code, 3, u" a = 1 / 0"},
        {"", u"q = 1 / 0", ErrorOrigin::Statement, 1, u"q = 1 / 0"},
        {"", u"q = (", ErrorOrigin::Statement, 1, u"q = ("},
        {"", u"a = 1 : Execute \"b = 2\" & vbLf & \"c = 1 / 0\"", ErrorOrigin::Executed, 2, u"c = 1 / 0"},
        // Execute in a procedure runs in its frame, but the lines are the text's own.
        {"Sub P()\n Dim a\n Execute \"a = 1\" & vbLf & \"a = a / 0\"\nEnd Sub\n", u"P", ErrorOrigin::Executed, 2,
         u"a = a / 0"},
        {"Sub P()\n ExecuteGlobal \"Sub Q()\" & vbLf & \"Q2 = 1 / 0\" & vbLf & \"End Sub\"\n Q\nEnd Sub\n", u"P",
         ErrorOrigin::Executed, 2, u"Q2 = 1 / 0"},
    };
    for (const Case &c : cases) {
        vbs::Engine engine;
        bool added = run(engine, c.code);
        if (c.statement) {
            ASSERT_TRUE(added) << c.code;
            EXPECT_FALSE(engine.executeStatement(c.statement)) << c.code;
        } else {
            EXPECT_FALSE(added) << c.code;
        }
        const vbs::EngineError &e = engine.error();
        EXPECT_EQ(e.origin, c.origin) << c.code;
        EXPECT_EQ(e.line, c.line) << c.code;
        EXPECT_EQ(e.sourceLine, c.sourceLine) << c.code;
    }
}

TEST(EngineErrorOrigin, AnErrorWithoutALineHasTheOriginOfTheCall)
{
    vbs::Engine engine;
    vbs::Variant v;
    EXPECT_FALSE(engine.evaluate(u"1 / 0", v));
    EXPECT_EQ(engine.error().line, 0);
    EXPECT_EQ(engine.error().origin, ErrorOrigin::Statement);
}

// ---- memory per statement ----

// Bytes the allocator has handed out and not had back; zero under a sanitizer,
// whose allocator does not report.
size_t bytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
}

TEST_F(HostedEngine, StatementsRunAgainAndAgainLeaveMemoryFlat)
{
    ASSERT_TRUE(run(engine, "Dim n\nSub Button_Click(i)\n n = n + i\nEnd Sub\n"
                            "Sub Tick()\n n = n + 1\nEnd Sub\n"));
    const size_t unitsBefore = engine.interpreter().state().units.size();
    auto events = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine.executeStatement(u"Tick");
            engine.executeStatement(u"Button_Click 3");
            // A statement text of its own each time: compiled, then let go.
            engine.executeStatement(u"n = n + 0 * " + vbs::toU16(std::to_string(i)));
        }
    };
    events(1000); // the cache fills and every buffer reaches its working size
    const size_t before = bytesInUse();
    events(100000);
    const size_t after = bytesInUse();
    EXPECT_EQ(engine.interpreter().state().units.size(), unitsBefore);
    EXPECT_LE(engine.interpreter().state().statements.size(), vbs::StatementCache::Capacity);
    EXPECT_LT(after, before + 256 * 1024) << "grew from " << before << " to " << after << " bytes";
    EXPECT_EQ(evalText(engine, "n"), "404000");
}

TEST_F(HostedEngine, ACachedStatementSeesCodeAddedLater)
{
    ASSERT_TRUE(run(engine, "Dim r\nSub Tick()\n r = \"first\"\nEnd Sub\n"));
    EXPECT_TRUE(engine.executeStatement(u"Tick"));
    EXPECT_TRUE(engine.executeStatement(u"h = Hex(255)"));
    EXPECT_EQ(evalText(engine, "r & h"), "firstFF");
    // New code redefines the sub and shadows the built-in the cached statement called.
    ASSERT_TRUE(run(engine, "Sub Tick()\n r = \"second\"\nEnd Sub\nFunction Hex(v)\n Hex = \"mine\"\nEnd Function\n"));
    EXPECT_TRUE(engine.executeStatement(u"Tick"));
    EXPECT_TRUE(engine.executeStatement(u"h = Hex(255)"));
    EXPECT_EQ(evalText(engine, "r & h"), "secondmine");
}

TEST_F(HostedEngine, StatementsThatDeclareKeepWorking)
{
    // A statement may declare a sub, a class or a variable: these stay.
    EXPECT_TRUE(engine.executeStatement(u"Dim r"));
    EXPECT_TRUE(engine.executeStatement(u"Sub Late() : r = r & \"L\" : End Sub"));
    EXPECT_TRUE(engine.executeStatement(u"Class K : Public V : End Class"));
    EXPECT_TRUE(engine.executeStatement(u"Dim d : d = 5"));
    EXPECT_TRUE(engine.executeStatement(u"Dim d : d = d + 1"));
    EXPECT_TRUE(engine.executeStatement(u"Set k = New K : k.V = d : Late : Late"));
    EXPECT_EQ(evalText(engine, "r & k.V"), "LL6");
    EXPECT_TRUE(engine.executeStatement(u"Set f = GetRef(\"Late\") : f"));
    EXPECT_EQ(evalText(engine, "r"), "LLL");
}

TEST_F(HostedEngine, AStatementRunningItselfAgainFromAHostMethod)
{
    // The same compiled statement, nested, while new statements push it out of
    // the cache: it stays alive until the outer run has ended.
    int depth = 0;
    window->onCallback = [&] {
        if (++depth > 3)
            return;
        for (int i = 0; i < 300; ++i)
            engine.executeStatement(u"w = " + vbs::toU16(std::to_string(i)));
        engine.executeStatement(u"n = n + 1 : QOR.Callback : n = n + 1");
    };
    EXPECT_TRUE(engine.executeStatement(u"n = n + 1 : QOR.Callback : n = n + 1"));
    EXPECT_EQ(evalText(engine, "n"), "8");
}

// ---- hooks ----

TEST_F(HostedEngine, MsgBoxThroughThePlatformDialogs)
{
    using platform::Button;
    using platform::Buttons;
    using platform::DefaultButton;
    using platform::Icon;
    platform::ScriptedDialogs dialogs;
    vbs::installDialogs(engine, dialogs);
    struct Case {
        const char *flags;
        std::optional<Button> press; // nothing: Enter on the default button
        Buttons buttons;
        Icon icon;
        DefaultButton defaultButton;
        const char *answer;
    };
    const Case cases[] = {
        {"vbOKOnly", std::nullopt, Buttons::Ok, Icon::None, DefaultButton::First, "1"},
        {"vbOKCancel + vbInformation", Button::Cancel, Buttons::OkCancel, Icon::Information, DefaultButton::First, "2"},
        {"vbAbortRetryIgnore + vbCritical + vbDefaultButton2", std::nullopt, Buttons::AbortRetryIgnore, Icon::Critical,
         DefaultButton::Second, "4"},
        {"vbAbortRetryIgnore", Button::Ignore, Buttons::AbortRetryIgnore, Icon::None, DefaultButton::First, "5"},
        {"vbYesNoCancel + vbQuestion + vbDefaultButton3", std::nullopt, Buttons::YesNoCancel, Icon::Question,
         DefaultButton::Third, "2"},
        {"vbYesNo + vbExclamation", Button::No, Buttons::YesNo, Icon::Exclamation, DefaultButton::First, "7"},
        {"vbYesNo + vbDefaultButton3", std::nullopt, Buttons::YesNo, Icon::None, DefaultButton::Third, "7"},
        {"vbRetryCancel + vbSystemModal", std::nullopt, Buttons::RetryCancel, Icon::None, DefaultButton::First, "4"},
        // Help, right alignment and the like change nothing here.
        {"vbYesNo + vbMsgBoxHelpButton + vbMsgBoxRight + vbDefaultButton4", std::nullopt, Buttons::YesNo, Icon::None,
         DefaultButton::First, "6"},
    };
    for (const Case &c : cases) {
        if (c.press)
            dialogs.queueButton(*c.press);
        const std::string expression = std::string("MsgBox(\"Go on?\" & vbCrLf & \"\xc3\xa9\", ") + c.flags + ", \"T\")";
        EXPECT_EQ(evalText(engine, expression.c_str()), c.answer) << c.flags;
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back(),
                  platform::messageShown("Go on?\r\n\xc3\xa9", "T", c.buttons, c.icon, c.defaultButton))
            << c.flags << ": " << platform::describe(dialogs.shown().back());
    }
}

TEST_F(HostedEngine, InputBoxTellsCancelFromAnEmptyAnswer)
{
    platform::ScriptedDialogs dialogs;
    vbs::installDialogs(engine, dialogs);
    dialogs.queueAnswer("typed \xc3\xa9");
    dialogs.queueAnswer("");
    dialogs.queueAnswer(std::nullopt);
    EXPECT_EQ(evalText(engine, "InputBox(\"Name?\", \"T\", \"nobody\")"), "typed \xc3\xa9");
    EXPECT_EQ(evalText(engine, "VarType(InputBox(\"Name?\"))"), "8");
    EXPECT_EQ(evalText(engine, "IsEmpty(InputBox(\"Name?\"))"), "True");
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0], platform::inputShown("Name?", "T", "nobody"));
}

TEST_F(HostedEngine, WithoutBoxHooksTheOutputGetsThePromptAndEnterIsPressed)
{
    std::vector<std::u16string> lines;
    engine.hooks.output = [&](std::u16string_view line) { lines.emplace_back(line); };
    EXPECT_EQ(evalText(engine, "MsgBox(\"Sure?\", vbYesNoCancel + vbDefaultButton2)"), "7");
    EXPECT_EQ(evalText(engine, "IsEmpty(InputBox(\"Name?\"))"), "True");
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"Sure?", u"Name?"}));
    // Hooks belong to the engine and stay through Reset.
    engine.reset();
    EXPECT_EQ(evalText(engine, "MsgBox(\"Again\")"), "1");
    EXPECT_EQ(lines.size(), 3u);
}

class Picture : public vbs::SimpleObject {
public:
    explicit Picture(std::u16string name) : file(std::move(name)) {}
    std::u16string typeName() const override { return u"Picture"; }
    std::u16string file;

protected:
    const std::vector<std::u16string> &memberNames() const override
    {
        static const std::vector<std::u16string> names;
        return names;
    }
};

TEST_F(HostedEngine, LoadPictureAsksTheHost)
{
    EXPECT_EQ(evalText(engine, "TypeName(LoadPicture(\"a.png\"))"), "<error 481>");
    engine.hooks.loadPicture = [](std::u16string_view name, vbs::Variant &picture) {
        if (name == u"missing.png")
            return vbs::err::FileNotFound;
        if (name == u"notes.txt")
            return vbs::err::InvalidPicture;
        picture = vbs::Variant::object(new Picture(std::u16string(name)));
        return 0;
    };
    EXPECT_EQ(evalText(engine, "TypeName(LoadPicture(\"a.png\"))"), "Picture");
    EXPECT_EQ(evalText(engine, "TypeName(LoadPicture(\"missing.png\"))"), "<error 53>");
    EXPECT_EQ(evalText(engine, "TypeName(LoadPicture(\"notes.txt\"))"), "<error 481>");
    ASSERT_TRUE(run(engine, "Set QOR.Title = LoadPicture(\"b.png\")\n"));
    ASSERT_TRUE(window->title.isObject());
    EXPECT_EQ(static_cast<Picture *>(window->title.obj())->file, u"b.png");
}

// ---- the locale ----

TEST(EngineLocale, SetLocaleBelongsToItsEngineAndResetRestoresIt)
{
    vbs::Engine first, second;
    EXPECT_EQ(evalText(first, "SetLocale(\"de-DE\")"), "1033");
    EXPECT_EQ(evalText(first, "GetLocale()"), "1031");
    EXPECT_EQ(evalText(first, "CStr(1.5) & \" \" & FormatCurrency(2)"), "1,5 2,00 \u20AC");
    EXPECT_EQ(evalText(second, "GetLocale()"), "1033");
    EXPECT_EQ(evalText(second, "CStr(1.5) & \" \" & FormatCurrency(2)"), "1.5 $2.00");
    first.reset();
    EXPECT_EQ(evalText(first, "GetLocale()"), "1033");
    EXPECT_EQ(evalText(first, "CStr(1.5)"), "1.5");
}

} // namespace
