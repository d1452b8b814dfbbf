// Editing the control with real keys and clicks: re-colouring while typing and
// on leaving a line, Tab indenting, undo, and hosts that cancel keys.

#include "codehighlight.h"
#include "keycodes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>

using namespace highlight;

namespace {

const QColor kKeyword(0, 128, 128);

class HighlightEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.setLanguage(1);
        control.setKeywordColor(0x808000);
        control.setOperatorColor(0xFF8080);
        control.setDelimiterColor(0x8000);
        control.setFunctionColor(0xFF);
        control.resize(500, 300);
        control.show();
        rich()->setFocus();
        // Record the text at every change, to see what happened in which order.
        QObject::connect(&control, &CodeHighlight::Change, [this] { texts.append(control.Text()); });
    }
    RichTextSurface *rich() const { return control.rich(); }
    void type(const char *keys) { QTest::keyClicks(rich(), QString::fromLatin1(keys)); }
    QPoint pointOfLine(int line) const
    {
        const QTextBlock block = rich()->document()->findBlockByNumber(line);
        return rich()->cursorRect(QTextCursor(block)).center() + QPoint(2, 0);
    }

    CodeHighlight control;
    QStringList texts;
};

TEST_F(HighlightEditing, SeparatorColoursTheWordBeforeItIsTyped)
{
    control.setHighlightCode(1);
    type("dim");
    EXPECT_FALSE(rich()->colorAt(0).isValid());
    QSignalSpy selChanges(&control, &CodeHighlight::SelChange);
    QList<bool> frozen;
    QObject::connect(&control, &CodeHighlight::Change, [&] { frozen.append(rich()->isPaintingSuspended()); });
    type(" ");
    // Painting was frozen while the line was replaced, and released after.
    EXPECT_EQ(frozen, (QList<bool>{true, false}));
    EXPECT_FALSE(rich()->isPaintingSuspended());
    EXPECT_EQ(control.Text(), QStringLiteral("Dim "));
    EXPECT_EQ(rich()->colorAt(0), kKeyword);
    EXPECT_EQ(rich()->colorAt(2), kKeyword);
    // The line was re-coloured first, then the space arrived.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Dim"));
    EXPECT_EQ(texts.last(), QStringLiteral("Dim "));
    // Only the space's own caret move reaches the host.
    EXPECT_EQ(selChanges.count(), 1);
}

TEST_F(HighlightEditing, SeparatorTypedOverASelectionReplacesIt)
{
    control.setHighlightCode(1);
    control.setText(QStringLiteral("dim abc"));
    control.setSelStart(4);
    control.setSelLength(3);
    type("(");
    EXPECT_EQ(control.Text(), QStringLiteral("Dim ("));
}

TEST_F(HighlightEditing, EnterColoursTheLineBeforeTheBreak)
{
    control.setHighlightCode(1);
    type("if x");
    texts.clear();
    QTest::keyClick(rich(), Qt::Key_Return);
    EXPECT_EQ(control.Text(), QStringLiteral("If x\r\n"));
    // The case fix, the break, then the re-colouring of the line left.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("If x"));
    EXPECT_EQ(texts[1], QStringLiteral("If x\r\n"));
    EXPECT_EQ(rich()->colorAt(0), kKeyword);
}

TEST_F(HighlightEditing, LeavingALineColoursIt)
{
    control.setHighlightCode(0);
    type("dim a");
    EXPECT_EQ(control.Text(), QStringLiteral("dim a")); // no colouring while typing
    QTest::keyClick(rich(), Qt::Key_Return);
    EXPECT_EQ(control.Text(), QStringLiteral("Dim a\r\n"));
    EXPECT_EQ(rich()->colorAt(0), kKeyword);
    EXPECT_EQ(control.LastLine(), 1);

    // By mouse: a click on the first line colours the second.
    type("end");
    QTest::mouseClick(rich()->viewport(), Qt::LeftButton, Qt::NoModifier, pointOfLine(0));
    EXPECT_EQ(control.LineIndex(), 0);
    EXPECT_EQ(control.Text(), QStringLiteral("Dim a\r\nEnd"));
    EXPECT_EQ(rich()->colorAt(7), kKeyword);
}

TEST_F(HighlightEditing, MovingWithinALineOrSelectingColoursNothing)
{
    control.setText(QStringLiteral("x\r\nab"));
    control.setSelStart(3);
    type("dim"); // HighlightCode 0
    QSignalSpy selChanges(&control, &CodeHighlight::SelChange);
    texts.clear();
    QTest::keyClick(rich(), Qt::Key_Left);
    QTest::keyClick(rich(), Qt::Key_Home);
    QTest::keyClick(rich(), Qt::Key_Up, Qt::ShiftModifier); // a selection onto another line
    EXPECT_EQ(selChanges.count(), 3);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(control.Text(), QStringLiteral("x\r\ndimab"));
}

TEST_F(HighlightEditing, TabIndentsSelectedLinesAndKeepsThemSelected)
{
    control.setText(QStringLiteral("a\r\nb\r\nc"));
    // Two whole lines and the break after the second: three lines, the last empty.
    control.setSelStart(0);
    control.setSelLength(6);
    QTest::keyClick(rich(), Qt::Key_Tab);
    EXPECT_EQ(control.Text(), QStringLiteral("\ta\r\n\tb\r\n\tc"));
    EXPECT_EQ(control.SelStart(), 0);
    EXPECT_EQ(control.SelLength(), 9);

    // Shift+Tab indents as well.
    QTest::keyClick(rich(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(control.Text(), QStringLiteral("\t\ta\r\n\t\tb\r\n\t\tc"));
    EXPECT_EQ(control.SelLength(), 12);
}

TEST_F(HighlightEditing, TabWithinOneLineIsATab)
{
    control.setText(QStringLiteral("abc"));
    control.setSelStart(1);
    control.setSelLength(1);
    QTest::keyClick(rich(), Qt::Key_Tab);
    EXPECT_EQ(control.Text(), QStringLiteral("a\tc"));
}

TEST_F(HighlightEditing, UndoTakesBackTypingNeverAColouring)
{
    control.setHighlightCode(1);
    type("dim x = 1");
    QTest::keyClick(rich(), Qt::Key_Return);
    type("if");
    QTest::keyClick(rich(), Qt::Key_Up); // leaving line 1 colours it
    ASSERT_EQ(control.Text(), QStringLiteral("Dim x = 1\r\nIf"));

    QString previous = control.Text();
    int steps = 0;
    while (rich()->document()->isUndoAvailable() && steps < 50) {
        QTest::keyClick(rich(), Qt::Key_Z, Qt::ControlModifier);
        const QString now = control.Text();
        // Every step takes back typed characters; none only changes a word's case.
        EXPECT_NE(now.size(), previous.size()) << now.toStdString();
        previous = now;
        ++steps;
    }
    EXPECT_EQ(control.Text(), QString());

    // Redo brings every step back, case fixes with the typing they followed.
    while (rich()->document()->isRedoAvailable() && steps-- > 0) {
        QTest::keyClick(rich(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_NE(control.Text().toLower(), previous.toLower()) << "a redo step that only fixes case";
        previous = control.Text();
    }
    EXPECT_EQ(control.Text(), QStringLiteral("Dim x = 1\r\nIf"));
}

// Both conventions' redo keys redo, whatever the desktop's own is.
TEST_F(HighlightEditing, CtrlYAndCtrlShiftZRedo)
{
    type("a = 1");
    QTest::keyClick(rich(), Qt::Key_Return);
    type("b = 2");
    const QString typed = control.Text();
    int steps = 0;
    while (rich()->document()->isUndoAvailable() && steps++ < 50)
        QTest::keyClick(rich(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(control.Text(), QString());
    ASSERT_GE(steps, 2);
    for (int i = 0; i < steps; ++i) {
        if (i % 2 == 0)
            QTest::keyClick(rich(), Qt::Key_Y, Qt::ControlModifier);
        else
            QTest::keyClick(rich(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_NE(control.Text(), QString()) << i;
    }
    EXPECT_EQ(control.Text(), typed);
    EXPECT_FALSE(rich()->document()->isRedoAvailable());
}

TEST_F(HighlightEditing, RecolouringKeepsEarlierUndoHistory)
{
    type("x + y");
    QTest::keyClick(rich(), Qt::Key_Return); // line 0 coloured on leaving it
    EXPECT_EQ(rich()->colorAt(2), QColor(128, 128, 255));
    QTest::keyClick(rich(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(control.Text(), QStringLiteral("x + y"));
    QTest::keyClick(rich(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(control.Text(), QString());
}

TEST_F(HighlightEditing, HostCancellingKeyDownPreventsIndent)
{
    control.setText(QStringLiteral("a\r\nb"));
    control.setSelStart(0);
    control.setSelLength(4);
    QObject::connect(&control, &CodeHighlight::KeyDown, [](int &keyCode, int &) {
        if (keyCode == 9)
            keyCode = 0;
    });
    QTest::keyClick(rich(), Qt::Key_Tab);
    EXPECT_EQ(control.Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(control.SelLength(), 4);
}

TEST_F(HighlightEditing, HostCancellingKeyPressPreventsColouringAndKey)
{
    control.setHighlightCode(1);
    QObject::connect(&control, &CodeHighlight::KeyPress, [](int &keyAscii) {
        if (keyAscii == 32)
            keyAscii = 0;
    });
    type("dim ");
    EXPECT_EQ(control.Text(), QStringLiteral("dim"));
    EXPECT_FALSE(rich()->colorAt(0).isValid());
}

TEST_F(HighlightEditing, HostReplacingKeyAsciiTypesItsCharacter)
{
    QObject::connect(&control, &CodeHighlight::KeyPress, [](int &keyAscii) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
    });
    type("ab");
    EXPECT_EQ(control.Text(), QStringLiteral("AB"));
}

TEST_F(HighlightEditing, EventsReachTheHostWithTheirArguments)
{
    QSignalSpy downs(&control, &CodeHighlight::KeyDown);
    QSignalSpy ups(&control, &CodeHighlight::KeyUp);
    QSignalSpy mouseDowns(&control, &CodeHighlight::MouseDown);
    QSignalSpy clicks(&control, &CodeHighlight::Click);
    QSignalSpy dblClicks(&control, &CodeHighlight::DblClick);
    int seenCode = -1;
    int seenShift = -1;
    QObject::connect(&control, &CodeHighlight::KeyDown, [&](int &keyCode, int &shift) {
        seenCode = keyCode;
        seenShift = shift;
    });
    QTest::keyClick(rich(), Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(seenCode, 65);
    EXPECT_EQ(seenShift, 3);
    EXPECT_EQ(downs.count(), 3); // Shift, Ctrl, A
    EXPECT_EQ(ups.count(), 3);

    float seenX = -1;
    int seenButton = -1;
    QObject::connect(&control, &CodeHighlight::MouseDown, [&](int &button, int &, float &x, float &) {
        seenButton = button;
        seenX = x;
    });
    QTest::mouseClick(rich()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(seenButton, 1);
    EXPECT_FLOAT_EQ(seenX, 150.0f); // twips
    EXPECT_EQ(mouseDowns.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseDClick(rich()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(dblClicks.count(), 1);
}

TEST_F(HighlightEditing, HostDecidesDropEffect)
{
    control.setText(QStringLiteral("ab"));
    QMimeData data;
    data.setText(QStringLiteral("XY"));
    const QPoint at = pointOfLine(0);
    int refuse = 1;
    QList<int> states;
    QObject::connect(&control, &CodeHighlight::OLEDragOver,
                     [&](const QMimeData *, int &effect, int &, int &, float &, float &, int &state) {
                         states.append(state);
                         if (refuse)
                             effect = 0;
                     });
    QObject::connect(&control, &CodeHighlight::OLEDragDrop,
                     [&](const QMimeData *dropped, int &effect, int &, int &, float &, float &) {
                         EXPECT_EQ(dropped->text(), QStringLiteral("XY"));
                         if (refuse)
                             effect = 0;
                     });

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rich()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent refused(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rich()->viewport(), &refused);
    EXPECT_EQ(control.Text(), QStringLiteral("ab"));

    refuse = 0;
    QDragEnterEvent enterAgain(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rich()->viewport(), &enterAgain);
    EXPECT_TRUE(enterAgain.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rich()->viewport(), &drop);
    EXPECT_TRUE(control.Text().contains(QStringLiteral("XY")));
    EXPECT_EQ(states, (QList<int>{0, 0}));
}

TEST_F(HighlightEditing, RandomEditingKeepsPositionsConsistent)
{
    control.setHighlightCode(1);
    control.setText(QStringLiteral("Dim a\r\nIf a = 1 Then 'x\r\n\tMsgBox \"s\"\r\nEnd If"));
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {Qt::Key_D, Qt::NoModifier},      {Qt::Key_I, Qt::NoModifier},     {Qt::Key_M, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier},  {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Tab, Qt::NoModifier},  {Qt::Key_Apostrophe, Qt::NoModifier},
        {Qt::Key_QuoteDbl, Qt::NoModifier}, {Qt::Key_Equal, Qt::NoModifier}, {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Home, Qt::ShiftModifier},
    };
    QRandomGenerator rng(7);
    for (int step = 0; step < 400; ++step) {
        const Key &k = keys[rng.bounded(int(std::size(keys)))];
        QTest::keyClick(rich(), k.key, k.modifiers);
        const QString text = control.Text();
        ASSERT_EQ(rich()->textLength(), text.size()) << step;
        ASSERT_EQ(control.LineStartPos(rich()->lineCount() - 1) + rich()->lineText(rich()->lineCount() - 1).size(),
                  text.size())
            << step;
        ASSERT_EQ(control.SelText(), text.mid(control.SelStart(), control.SelLength())) << step;
        ASSERT_TRUE(control.TrackSelection());
        ASSERT_FALSE(rich()->isPaintingSuspended());
    }
}

TEST(HighlightKeyCodes, ClassicNumbers)
{
    struct KeyCase {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const KeyCase cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, 9},          {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Return, Qt::NoModifier, 13},      {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_A, Qt::NoModifier, 65},           {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},           {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_F1, Qt::NoModifier, 112},         {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Left, Qt::NoModifier, 37},        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Delete, Qt::NoModifier, 46},      {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},  {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Apostrophe, Qt::NoModifier, 222}, {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(keyCodeFromQt(c.qtKey, c.modifiers), c.code) << c.qtKey;
    EXPECT_EQ(shiftFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
}

} // namespace
