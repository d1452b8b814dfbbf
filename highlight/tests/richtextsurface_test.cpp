// The text surface: positions with CR LF breaks, line queries, colours that
// change without touching the undo history.

#include "richtextsurface.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <QTest>

using namespace highlight;

namespace {

PlainWithColors coloured(const QString &text, QColor colour)
{
    PlainWithColors p;
    p.text = text;
    p.runs.push_back({text.size(), RunColor{false, colour.rgb() & 0xFFFFFFu}});
    return p;
}

class HighlightSurface : public ::testing::Test
{
protected:
    void SetUp() override
    {
        surface.resize(400, 300);
        surface.show();
    }
    RichTextSurface surface;
};

TEST_F(HighlightSurface, LineBreaksCountAsTwoCharacters)
{
    // Lines: "ab", "", "cde"
    surface.setContent(plainFragment(QStringLiteral("ab\r\n\r\ncde")));
    EXPECT_EQ(surface.text(), QStringLiteral("ab\r\n\r\ncde"));
    EXPECT_EQ(surface.textLength(), 9);
    EXPECT_EQ(surface.lineCount(), 3);

    struct LineCase {
        int line;
        int start;
    };
    for (const LineCase c : {LineCase{0, 0}, {1, 4}, {2, 6}, {3, -1}, {-2, -1}})
        EXPECT_EQ(surface.lineStart(c.line), c.start) << c.line;

    struct CharCase {
        int position;
        int line;
        int length;
    };
    for (const CharCase c : {CharCase{0, 0, 2}, {2, 0, 2}, {3, 0, 2}, {4, 1, 0}, {6, 2, 3}, {9, 2, 3}, {10, 2, 0}})
    {
        EXPECT_EQ(surface.lineFromChar(c.position), c.line) << c.position;
        EXPECT_EQ(surface.lineLength(c.position), c.length) << c.position;
    }

    // A selection over a break holds CR LF, and its length counts both.
    ASSERT_TRUE(surface.setSelStart(1));
    ASSERT_TRUE(surface.setSelLength(6));
    EXPECT_EQ(surface.selText(), QStringLiteral("b\r\n\r\nc"));
    EXPECT_EQ(surface.selStart(), 1);
    EXPECT_EQ(surface.selLength(), 6);
    EXPECT_EQ(surface.lineLength(-1), 1 + 2); // "a" before, "de" after the selection

    // A position between CR and LF is the end of its line.
    ASSERT_TRUE(surface.setSelStart(3));
    EXPECT_EQ(surface.selStart(), 2);
    EXPECT_EQ(surface.lineFromChar(-1), 0);
    EXPECT_EQ(surface.lineStart(-1), 0);
    EXPECT_EQ(surface.lineText(2), QStringLiteral("cde"));
}

TEST_F(HighlightSurface, RefusesNegativeSelection)
{
    surface.setContent(plainFragment(QStringLiteral("abc")));
    ASSERT_TRUE(surface.setSelStart(2));
    EXPECT_FALSE(surface.setSelStart(-1));
    EXPECT_FALSE(surface.setSelLength(-1));
    EXPECT_EQ(surface.selStart(), 2);
    ASSERT_TRUE(surface.setSelStart(50)); // beyond the end: the end
    EXPECT_EQ(surface.selStart(), 3);
}

TEST_F(HighlightSurface, RecolouringKeepsUndoHistory)
{
    surface.setFocus();
    QTest::keyClicks(&surface, "abc");
    ASSERT_TRUE(surface.document()->isUndoAvailable());
    const int undoSteps = surface.document()->availableUndoSteps();

    surface.setSelStart(0);
    surface.setSelLength(3);
    QSignalSpy changes(&surface, &RichTextSurface::change);
    surface.replaceSelection(coloured(QStringLiteral("abc"), Qt::red), UndoMode::JoinPrevious);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(surface.colorAt(1), QColor(Qt::red));
    EXPECT_EQ(surface.document()->availableUndoSteps(), undoSteps);
    EXPECT_EQ(surface.selStart(), 3);
    EXPECT_EQ(surface.selLength(), 0);

    surface.undo();
    EXPECT_EQ(surface.text(), QString());
}

TEST_F(HighlightSurface, CaseFixJoinsThePreviousStep)
{
    surface.setFocus();
    QTest::keyClicks(&surface, "dim");
    surface.setSelStart(0);
    surface.setSelLength(3);
    surface.replaceSelection(coloured(QStringLiteral("Dim"), Qt::blue), UndoMode::JoinPrevious);
    EXPECT_EQ(surface.text(), QStringLiteral("Dim"));
    EXPECT_EQ(surface.colorAt(0), QColor(Qt::blue));
    surface.undoStep();
    EXPECT_EQ(surface.text(), QString()); // the typing and its case fix go together
    EXPECT_FALSE(surface.document()->isUndoAvailable());
}

TEST_F(HighlightSurface, CaseFixWithoutHistoryAddsNoStep)
{
    surface.setContent(plainFragment(QStringLiteral("dim x")));
    surface.setSelStart(0);
    surface.setSelLength(5);
    surface.replaceSelection(coloured(QStringLiteral("Dim x"), Qt::blue), UndoMode::JoinPrevious);
    EXPECT_EQ(surface.text(), QStringLiteral("Dim x"));
    EXPECT_FALSE(surface.document()->isUndoAvailable());
}

TEST_F(HighlightSurface, TypedTextTakesColourOfCharacterBefore)
{
    surface.setContent(coloured(QStringLiteral("ab"), Qt::green));
    surface.setSelStart(2);
    surface.setFocus();
    QTest::keyClicks(&surface, "cd");
    EXPECT_EQ(surface.text(), QStringLiteral("abcd"));
    EXPECT_EQ(surface.colorAt(3), QColor(Qt::green));
    // A new line goes on in the colour of the text before the break.
    QTest::keyClick(&surface, Qt::Key_Return);
    QTest::keyClicks(&surface, "e");
    EXPECT_EQ(surface.text(), QStringLiteral("abcd\r\ne"));
    EXPECT_EQ(surface.colorAt(6), QColor(Qt::green));
}

TEST_F(HighlightSurface, ShiftEnterMakesARealLine)
{
    surface.setFocus();
    QTest::keyClicks(&surface, "a");
    QTest::keyClick(&surface, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&surface, "b");
    EXPECT_EQ(surface.text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(surface.lineCount(), 2);
}

TEST_F(HighlightSurface, SelectionChangesAreReportedOncePerKey)
{
    surface.setContent(plainFragment(QStringLiteral("abc")));
    surface.setFocus();
    surface.setSelStart(0);
    QSignalSpy spy(&surface, &RichTextSurface::selChange);
    QTest::keyClick(&surface, Qt::Key_Right);
    QTest::keyClick(&surface, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(&surface, "x");
    EXPECT_EQ(spy.count(), 3);
    surface.setSelStart(surface.selStart()); // no move, no report
    EXPECT_EQ(spy.count(), 3);
}

// Records the rectangles painted on a widget.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

TEST_F(HighlightSurface, PaintingFreezeNestsAndPaintsWhatWasAskedAtItsEnd)
{
    surface.setContent(coloured(QStringLiteral("abc"), Qt::red));
    QCoreApplication::processEvents();
    PaintRecorder painted(surface.viewport());

    surface.suspendPainting();
    surface.suspendPainting();
    surface.viewport()->update(QRect(0, 0, 30, 10));
    QCoreApplication::processEvents();
    surface.resumePainting();
    EXPECT_TRUE(surface.isPaintingSuspended());
    painted.rects.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.rects.isEmpty()) << "painted while frozen";

    surface.resumePainting();
    EXPECT_FALSE(surface.isPaintingSuspended());
    QCoreApplication::processEvents();
    ASSERT_FALSE(painted.rects.isEmpty()) << "what was asked during the freeze was never painted";
    EXPECT_TRUE(painted.rects.constLast().contains(QRect(0, 0, 30, 10)));

    // A freeze in which nothing asked to be painted paints nothing after it.
    painted.rects.clear();
    surface.suspendPainting();
    surface.resumePainting();
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.rects.isEmpty());
}

// Twenty coloured lines, each in runs of three colours.
PlainWithColors colouredLines()
{
    PlainWithColors p;
    const QColor colours[] = {Qt::red, Qt::blue, Qt::darkGreen};
    for (int line = 0; line < 20; ++line) {
        const QString words[] = {QStringLiteral("Dim"), QStringLiteral(" value%1 ").arg(line), QStringLiteral("'note")};
        for (int w = 0; w < 3; ++w) {
            p.text += words[w];
            p.runs.push_back({words[w].size(), RunColor{false, colours[(line + w) % 3].rgb() & 0xFFFFFFu}});
        }
        if (line < 19) {
            p.text += QStringLiteral("\n");
            p.runs.push_back({1, RunColor{false, colours[(line + 2) % 3].rgb() & 0xFFFFFFu}});
        }
    }
    return p;
}

// The colour the layout draws at each position of a line: what the screen shows.
QList<QColor> drawnColours(const RichTextSurface &surface, int line)
{
    const QTextBlock block = surface.document()->findBlockByNumber(line);
    QList<QColor> colours(block.length() - 1);
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        for (int i = range.start; i < range.start + range.length && i < colours.size(); ++i)
            colours[i] = range.format.foreground().color();
    return colours;
}

TEST_F(HighlightSurface, EditsKeepColoursInPlaceAndOnScreen)
{
    surface.setContent(colouredLines());
    surface.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface)); // so that repaint() paints

    // The model: the text with CR LF breaks, one colour per position, typed
    // characters taking the colour before them.
    QString text = surface.text();
    QList<QColor> colours;
    for (int i = 0; i < text.size(); ++i)
        colours.append(surface.colorAt(i));

    struct Edit {
        const char *what;
        int line;
        int column;
        int key;
        const char *typed;
    };
    const Edit edits[] = {
        {"a letter in the middle of a run", 10, 5, 0, "x"},
        {"letters at the start of a line", 3, 0, 0, "ab"},
        {"a letter at the end of the text", 19, 16, 0, "z"},
        {"a line break in the middle", 7, 4, Qt::Key_Return, nullptr},
        {"Backspace joining two lines", 12, 0, Qt::Key_Backspace, nullptr},
        {"Delete inside a run", 15, 2, Qt::Key_Delete, nullptr},
    };
    for (const Edit &e : edits) {
        const int at = surface.lineStart(e.line) + e.column;
        ASSERT_TRUE(surface.setSelStart(at)) << e.what;
        if (e.typed) {
            QTest::keyClicks(&surface, e.typed);
            for (int i = 0; e.typed[i]; ++i) {
                const QColor before = at + i > 0 ? colours[at + i - 1] : colours[0];
                text.insert(at + i, QLatin1Char(e.typed[i]));
                colours.insert(at + i, before);
            }
        } else if (e.key == Qt::Key_Return) {
            QTest::keyClick(&surface, Qt::Key_Return);
            text.insert(at, QStringLiteral("\r\n"));
            colours.insert(at, 2, colours[at - 1]);
        } else if (e.key == Qt::Key_Backspace) {
            QTest::keyClick(&surface, Qt::Key_Backspace);
            text.remove(at - 2, 2);
            colours.remove(at - 2, 2);
        } else {
            QTest::keyClick(&surface, Qt::Key_Delete);
            text.remove(at, 1);
            colours.remove(at, 1);
        }
        ASSERT_EQ(surface.text(), text) << e.what;
        for (int i = 0; i < text.size(); ++i)
            ASSERT_EQ(surface.colorAt(i), colours[i]) << e.what << ", position " << i;

        surface.viewport()->repaint(); // lines not yet drawn take their formats as they are
        for (int line = 0; line < surface.lineCount(); ++line) {
            const int start = surface.lineStart(line);
            const QList<QColor> drawn = drawnColours(surface, line);
            for (int i = 0; i < drawn.size(); ++i)
                ASSERT_EQ(drawn[i], colours[start + i]) << e.what << ", line " << line << " column " << i;
        }
    }
}

TEST_F(HighlightSurface, AKeyRepaintsItsLineOnly)
{
    surface.setContent(colouredLines());
    surface.setFocus();
    QCoreApplication::processEvents();
    PaintRecorder painted(surface.viewport());
    const int lineHeight = surface.fontMetrics().height();

    struct Case {
        const char *what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a letter in a run", [&] { QTest::keyClicks(&surface, "q"); }},
        {"Backspace", [&] { QTest::keyClick(&surface, Qt::Key_Backspace); }},
        {"a line re-coloured",
         [&] {
             const int start = surface.lineStart(5);
             surface.replaceRange(start, 3, coloured(QStringLiteral("Dim"), Qt::magenta), UndoMode::JoinPrevious);
         }},
    };
    ASSERT_TRUE(surface.setSelStart(surface.lineStart(5) + 6));
    QCoreApplication::processEvents();
    for (const Case &c : cases) {
        painted.rects.clear();
        c.act();
        QCoreApplication::processEvents();
        ASSERT_FALSE(painted.rects.isEmpty()) << c.what;
        for (const QRect &r : painted.rects)
            EXPECT_LE(r.height(), 3 * lineHeight) << c.what << ": painted " << r.height() << " of "
                                                  << surface.viewport()->height() << " pixels";
    }
}

} // namespace
