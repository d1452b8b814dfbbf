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
