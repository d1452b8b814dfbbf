// The editor's keys beyond its menus: find, find the next, go to a line, and F5.

#include "editorfixture.h"

#include "highlight/codehighlight.h"

#include <QTest>

using namespace editortest;

namespace {

class EditorKeys : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        start();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->code()->setFocus();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->code()->rich(), key, modifiers);
    }

    // The selection as the code's text: where it starts and what it holds.
    std::pair<int, QString> selection() const { return {window->code()->SelStart(), window->code()->SelText()}; }

    static std::string findBox(const std::string &proposed)
    {
        return platform::describe(platform::inputShown("Find:", "Find", proposed));
    }
    static std::string noticeBox(const std::string &text)
    {
        return platform::describe(
            platform::messageShown(text, "QOR Source Editor", platform::Buttons::Ok, platform::Icon::Information));
    }
};

// Ctrl+F asks and selects the next occurrence whatever its case; F3 goes on
// from the selection and starts at the top again past the last one.
TEST_F(EditorKeys, FindAndFindNextWrap)
{
    window->code()->setText(QStringLiteral("Dim a\r\nMsgBox a\r\nDim b"));
    window->code()->setSelStart(2);
    dialogs.queueAnswer("DIM");
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(selection(), std::make_pair(17, QStringLiteral("Dim")));
    press(Qt::Key_F3);
    EXPECT_EQ(selection(), std::make_pair(0, QStringLiteral("Dim")));
    press(Qt::Key_F3);
    EXPECT_EQ(selection(), std::make_pair(17, QStringLiteral("Dim")));

    // The next search proposes the last; one that finds nothing says so and
    // leaves the selection; Cancel does nothing.
    dialogs.queueAnswer("nowhere");
    press(Qt::Key_F, Qt::ControlModifier);
    dialogs.queueAnswer(std::nullopt);
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{findBox(""), findBox("DIM"), noticeBox("Cannot find \"nowhere\"."),
                                                       findBox("nowhere")}));
    EXPECT_EQ(selection(), std::make_pair(17, QStringLiteral("Dim")));
}

// F3 before any search asks, as Ctrl+F does.
TEST_F(EditorKeys, FindNextFirstAsks)
{
    window->code()->setText(QStringLiteral("x = 1\r\ny = x"));
    dialogs.queueAnswer("x");
    press(Qt::Key_F3);
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{findBox("")});
    EXPECT_EQ(selection(), std::make_pair(0, QStringLiteral("x")));
}

// Ctrl+G puts the caret on the line asked for; past either end it goes to that
// end; what is no number is said so.
TEST_F(EditorKeys, GoToLine)
{
    window->code()->setText(QStringLiteral("a\r\nb\r\nc\r\nd"));
    window->code()->setSelStart(0);
    const struct {
        std::optional<std::string> answer;
        int line; // 0-based, after the answer
    } cases[] = {{"3", 2}, {" 2 ", 1}, {"99", 3}, {"-5", 0}, {std::nullopt, 0}, {"", 0}, {"two", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.value_or("(Cancel)"));
        dialogs = platform::ScriptedDialogs();
        dialogs.queueAnswer(c.answer);
        press(Qt::Key_G, Qt::ControlModifier);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown()[0].text, "Go to line (1 to 4):");
        EXPECT_EQ(window->code()->LineIndex(), c.line);
        EXPECT_EQ(window->code()->SelLength(), 0);
    }
    EXPECT_EQ(shownBoxes().back(), noticeBox("\"two\" is not a line number."));
}

// F5 runs as RUN QOR CODE does.
TEST_F(EditorKeys, F5Runs)
{
    window->code()->setText(QStringLiteral("Sub MAIN\r\nMsgBox \"ran\"\r\nEnd Sub"));
    press(Qt::Key_F5);
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{platform::describe(platform::messageShown(
                                "ran", "", platform::Buttons::Ok, platform::Icon::None))});
}

// Moving the caret with a key re-colours the line it leaves, as any caret move
// does: a word typed there gets the table's case.
TEST_F(EditorKeys, TheLineLeftIsColouredAsEver)
{
    window->code()->setText(QStringLiteral("x\r\ny"));
    window->code()->setSelStart(1);
    QTest::keyClicks(window->code()->rich(), QStringLiteral(" msgbox"));
    EXPECT_EQ(window->code()->Text(), QStringLiteral("x msgbox\r\ny"));
    dialogs.queueAnswer("2");
    press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(window->code()->Text(), QStringLiteral("x MsgBox\r\ny"));
    EXPECT_EQ(window->code()->LineIndex(), 1);
}

} // namespace
