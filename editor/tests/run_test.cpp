// Run: the code tried in the editor's engine, its errors, and the box that
// stops a runaway script.

#include "editorfixture.h"

#include "highlight/codehighlight.h"
#include "script/engine.h"

using namespace editortest;

namespace {

const std::string kRunawayQuestion =
    "A script of this program has been running for a long time and the editor cannot respond until it ends.\r\n"
    "Stop the script?";

std::string runawayBox()
{
    return platform::describe(platform::messageShown(kRunawayQuestion, "QOR Source Editor", platform::Buttons::YesNo,
                                                     platform::Icon::Question));
}

// A short time-out stands in for the engine's ten seconds.
class RunawayScript : public EditorFixture
{
protected:
    RunawayScript() { scriptTimeoutMs = 100; }
};

TEST_F(RunawayScript, StoppingItLeavesTheEditorUsable)
{
    start();
    const QString endless = QStringLiteral("Sub MAIN\r\nDo\r\nLoop\r\nEnd Sub");
    window->code()->setText(endless);
    dialogs.queueButton(platform::Button::Yes);
    window->run();
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{runawayBox()}); // and no error box
    EXPECT_EQ(window->code()->Text(), endless);

    // The next run starts afresh.
    window->code()->setText(QStringLiteral("Sub MAIN\r\nMsgBox 1\r\nEnd Sub\r\nSub MORE\r\nEnd Sub"));
    window->run();
    EXPECT_TRUE(window->engine().executeStatement(u"MORE"));
}

TEST_F(RunawayScript, DecliningLetsItFinish)
{
    start();
    window->code()->setText(QStringLiteral("Dim n\r\nSub MAIN\r\nt = Timer\r\nDo While Timer - t < 0.4\r\nn = n + 1\r\n"
                                           "Loop\r\nEnd Sub"));
    dialogs.queueButton(platform::Button::No);
    window->run();
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{runawayBox()});
    vbs::Variant n;
    ASSERT_TRUE(window->engine().evaluate(u"n > 0", n));
    EXPECT_TRUE(n.asBool()); // MAIN ran to its end
}

} // namespace

namespace {

class RunErrors : public EditorFixture
{
};

// An error in the editor's code names its line and puts the caret there; an
// error of the statement MAIN itself (no Sub MAIN) has no line in the code.
TEST_F(RunErrors, TheBoxSaysWhatAndWhere)
{
    struct Case {
        const char *name;
        const char *code;
        std::string box;
        int caretLine; // -1: the caret stays
    };
    const Case cases[] = {
        {"no Sub MAIN", "Sub MAINX\r\nEnd Sub", "Sub or Function not defined", -1},
        {"run-time error", "Sub MAIN\r\nDim a\r\n  a = 1 / 0\r\nEnd Sub", "Division by zero\r\nLine 3: a = 1 / 0", 2},
        {"syntax error", "Sub MAIN\r\nIf Then\r\nEnd Sub", "", 1},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = platform::ScriptedDialogs();
        window->code()->setText(QString::fromLatin1(c.code));
        window->code()->setSelStart(0);
        const QString text = window->code()->Text();
        window->run();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const platform::ShownBox &box = dialogs.shown()[0];
        EXPECT_EQ(box.title, "ERROR:");
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        if (!c.box.empty()) {
            EXPECT_EQ(box.text, "ERROR: " + c.box);
        } else {
            EXPECT_EQ(box.text.rfind("ERROR: ", 0), 0u);
        }
        EXPECT_EQ(window->code()->LineIndex(), c.caretLine < 0 ? 0 : c.caretLine);
        EXPECT_EQ(window->code()->Text(), text);
        // Nothing of the failed program stays in the engine.
        EXPECT_FALSE(window->engine().executeStatement(u"MAINX"));
    }
}

TEST_F(RunErrors, TwoRunsDoNotSeeEachOthersSubs)
{
    start();
    window->code()->setText(QStringLiteral("Dim kept\r\nSub MAIN\r\nkept = 5\r\nEnd Sub\r\nSub FIRST\r\nEnd Sub"));
    window->run();
    ASSERT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(window->engine().executeStatement(u"FIRST"));

    window->code()->setText(QStringLiteral("Sub MAIN\r\nFIRST\r\nEnd Sub"));
    window->run();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "ERROR: Sub or Function not defined\r\nLine 2: FIRST");
    vbs::Variant kept;
    ASSERT_TRUE(window->engine().evaluate(u"IsEmpty(kept)", kept));
    EXPECT_TRUE(kept.asBool());
}

TEST_F(RunErrors, ScriptBoxesAreTheEditorsBoxes)
{
    start();
    window->code()->setText(QStringLiteral("Sub MAIN\r\nMsgBox \"hi\", vbExclamation, \"T\"\r\nEnd Sub"));
    window->run();
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{platform::describe(platform::messageShown(
                                "hi", "T", platform::Buttons::Ok, platform::Icon::Exclamation))});
}

} // namespace
