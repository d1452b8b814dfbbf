// The control's properties, saved properties, line queries, selection and files.

#include "codehighlight.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace highlight;

namespace {

const QColor kKeyword(0, 128, 128);  // 0x808000
const QColor kOperator(128, 128, 255);
const QColor kFunction(255, 0, 0);
const QColor kDelimiter(0, 128, 0);

// The editor window's settings.
void useEditorSettings(CodeHighlight &c)
{
    c.setLanguage(1);
    c.setKeywordColor(0x808000);
    c.setOperatorColor(0xFF8080);
    c.setDelimiterColor(0x8000);
    c.setFunctionColor(0xFF);
    c.setHighlightCode(0);
}

QStringList notices(const QSignalSpy &spy)
{
    QStringList names;
    for (const auto &args : spy)
        names.append(args.at(0).toString());
    return names;
}

class HighlightControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.resize(500, 300);
        control.show();
    }
    CodeHighlight control;
};

TEST_F(HighlightControl, CreationAndResize)
{
    EXPECT_EQ(control.Language(), 0);
    EXPECT_EQ(control.HighlightCode(), 0);
    EXPECT_EQ(control.KeywordColor(), 0u);
    EXPECT_EQ(control.CompareCase(), 0);
    EXPECT_FALSE(control.GiveCorrectCase());
    EXPECT_TRUE(control.TrackSelection());
    EXPECT_EQ(control.LastLine(), 0);
    EXPECT_TRUE(control.engine().keywordEntry().isEmpty());
    control.resize(321, 123);
    EXPECT_EQ(control.rich()->geometry(), QRect(0, 0, 321, 123));
}

TEST_F(HighlightControl, SettingTextColoursIt)
{
    useEditorSettings(control);
    QSignalSpy spy(&control, &CodeHighlight::propertyChanged);
    control.setText(QStringLiteral("dim s\r\nMsgBox \"a\" + 1 'c"));
    EXPECT_EQ(notices(spy), QStringList{QStringLiteral("Text")});
    EXPECT_EQ(control.Text(), QStringLiteral("Dim s\r\nMsgBox \"a\" + 1 'c"));
    auto *rich = control.rich();
    EXPECT_EQ(rich->colorAt(0), kKeyword);
    EXPECT_FALSE(rich->colorAt(4).isValid()); // "s"
    EXPECT_EQ(rich->colorAt(7), kFunction);   // "MsgBox"
    EXPECT_EQ(rich->colorAt(14), kDelimiter); // the string
    EXPECT_EQ(rich->colorAt(18), kOperator);  // "+"
    EXPECT_EQ(rich->colorAt(22), kDelimiter); // the comment
}

// Sources written on Linux end their lines with LF alone, old Mac ones with CR
// alone: a comment ends with its line all the same, and the text comes back
// with the control's CR LF.
TEST_F(HighlightControl, EveryLineBreakConventionEndsAComment)
{
    useEditorSettings(control);
    struct Case {
        const char *name;
        QString text;
    };
    const Case cases[] = {
        {"LF", QStringLiteral("'c\nDim a\n'd\nDim b")},
        {"CR LF", QStringLiteral("'c\r\nDim a\r\n'd\r\nDim b")},
        {"CR", QStringLiteral("'c\rDim a\r'd\rDim b")},
        {"mixed", QStringLiteral("'c\nDim a\r\n'd\rDim b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        control.setText(c.text);
        EXPECT_EQ(control.Text(), QStringLiteral("'c\r\nDim a\r\n'd\r\nDim b"));
        auto *rich = control.rich();
        EXPECT_EQ(rich->colorAt(0), kDelimiter);  // the first comment
        EXPECT_EQ(rich->colorAt(4), kKeyword);    // "Dim" on the next line
        EXPECT_EQ(rich->colorAt(11), kDelimiter); // the second comment
        EXPECT_EQ(rich->colorAt(15), kKeyword);   // the last "Dim"
    }
    control.setText(QString());
    control.setSelText(QStringLiteral("'c\nDim a"));
    EXPECT_EQ(control.Text(), QStringLiteral("'c\r\nDim a"));
    EXPECT_EQ(control.rich()->colorAt(4), kKeyword);
}

// Whether the text on screen shows a colour somewhere.
bool showsColour(QWidget *viewport, QColor colour)
{
    const QImage image = viewport->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_F(HighlightControl, ColoursReachTheScreenAlsoAfterScrolling)
{
    useEditorSettings(control);
    control.setKeywordColor(0x0000FF); // pure red
    control.setTextFont(QFont(QStringLiteral("Monospace"), 20, QFont::Bold));
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("x = %1\r\n").arg(i);
    text += QStringLiteral("Dim Dim Dim Dim");
    control.setText(text);
    QWidget *viewport = control.rich()->viewport();
    EXPECT_FALSE(showsColour(viewport, Qt::red));
    control.setSelStart(control.Text().size()); // scrolls to the last line
    EXPECT_TRUE(showsColour(viewport, Qt::red));
}

TEST_F(HighlightControl, NoticesCarryPropertyNames)
{
    QSignalSpy spy(&control, &CodeHighlight::propertyChanged);
    control.setLanguage(1);
    control.setLanguage(1); // same value: nothing
    control.setHighlightCode(5);
    control.setKeywordColor(1);
    control.setOperatorColor(2);
    control.setDelimiterColor(3);
    control.setFunctionColor(4);
    control.setForeColor(0x123456);
    control.setBackColor(0xFFFFFF);
    control.setTextFont(QFont(QStringLiteral("Monospace"), 13));
    control.setCompareCase(0);
    EXPECT_EQ(notices(spy), (QStringList{"Language", "HighlightCode", "KeywordColor", "OperatorColor",
                                         "DelimiterColor", "FunctionColor", "ForeColor", "BackColor"}));
    EXPECT_EQ(control.ForeColor(), 0x123456u);
    EXPECT_EQ(control.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(control.Font().pointSize(), 13);
    EXPECT_EQ(control.rich()->backgroundColor(), QColor(Qt::white));
}

TEST_F(HighlightControl, SystemColoursComeFromTheApplicationPalette)
{
    QPalette palette = QGuiApplication::palette();
    const QPalette saved = palette;
    palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(250, 240, 230));
    QGuiApplication::setPalette(palette);
    control.setLanguage(1);
    control.setKeywordColor(0x80000008);
    control.setBackColor(0x80000005);
    QGuiApplication::setPalette(saved);

    EXPECT_EQ(control.engine().keywordEntry(), QStringLiteral(R"(\red1\green2\blue3;)"));
    EXPECT_EQ(control.rich()->backgroundColor(), QColor(250, 240, 230));
    control.setText(QStringLiteral("Dim"));
    EXPECT_EQ(control.rich()->colorAt(0), QColor(1, 2, 3));
    control.setFunctionColor(0x8000FFFF); // no such system colour: white
    EXPECT_EQ(control.engine().functionEntry(), QStringLiteral(R"(\red255\green255\blue255;)"));
}

TEST_F(HighlightControl, ColourChangeShowsFromNextColouring)
{
    useEditorSettings(control);
    control.setText(QStringLiteral("Dim a"));
    control.setKeywordColor(0x0000FF); // red
    EXPECT_EQ(control.rich()->colorAt(0), kKeyword);
    control.setText(control.Text());
    EXPECT_EQ(control.rich()->colorAt(0), QColor(255, 0, 0));
}

TEST_F(HighlightControl, LanguageSwitchesRecolour)
{
    useEditorSettings(control);
    control.setText(QStringLiteral("dim <b> 'x"));
    auto *rich = control.rich();
    ASSERT_EQ(rich->colorAt(0), kKeyword);

    control.setLanguage(0);
    EXPECT_EQ(control.Text(), QStringLiteral("Dim <b> 'x"));
    for (int i = 0; i < control.Text().size(); ++i)
        EXPECT_FALSE(rich->colorAt(i).isValid()) << i;

    control.setLanguage(1);
    control.setLanguage(2); // keeps the VBScript tables
    EXPECT_EQ(rich->colorAt(0), kKeyword);

    control.setLanguage(3); // only spans from "<" to ">" and separators
    EXPECT_FALSE(rich->colorAt(0).isValid());
    EXPECT_EQ(rich->colorAt(4), kDelimiter);
    EXPECT_FALSE(rich->colorAt(9).isValid());
}

TEST_F(HighlightControl, SameLanguageDoesNotRecolourAfterAddWord)
{
    useEditorSettings(control);
    control.setText(QStringLiteral("foo"));
    control.AddWord(QStringLiteral("foo"), 3);
    control.setLanguage(1);
    EXPECT_FALSE(control.rich()->colorAt(0).isValid());
    control.setLanguage(2); // the added word is kept under 2
    EXPECT_EQ(control.rich()->colorAt(0), kFunction);
}

TEST_F(HighlightControl, LanguageZeroShowsRtfLookalikeAsText)
{
    const QString text = QStringLiteral("{{\\colortbl ;}\\cf1 x}");
    control.setText(text);
    EXPECT_EQ(control.Text(), text);
}

TEST_F(HighlightControl, MissingSavedPropertiesGiveDefaults)
{
    PropertyBag bag;
    const QFont before = control.Font();
    control.readProperties(bag);
    EXPECT_EQ(bag.readOrder(), (QStringList{"Text", "Language", "BackColor", "KeywordColor", "OperatorColor",
                                            "DelimiterColor", "ForeColor", "FunctionColor", "HighlightCode",
                                            "Font"}));
    EXPECT_EQ(control.Language(), 0);
    EXPECT_EQ(control.HighlightCode(), 1);
    EXPECT_EQ(control.KeywordColor(), 0xFF0000u);
    EXPECT_EQ(control.OperatorColor(), 0xFFFFu);
    EXPECT_EQ(control.DelimiterColor(), 0xFFFF00u);
    EXPECT_EQ(control.FunctionColor(), 0xFF00FFu);
    EXPECT_EQ(control.ForeColor(), 0x80000008u);
    EXPECT_EQ(control.BackColor(), 0x80000005u);
    EXPECT_EQ(control.rich()->backgroundColor(), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(control.Font(), before);
}

TEST_F(HighlightControl, SavedPropertiesRoundTrip)
{
    useEditorSettings(control);
    control.setForeColor(0);
    control.setTextFont(QFont(QStringLiteral("Serif"), 11, QFont::Bold));
    control.setText(QStringLiteral("Dim a"));

    PropertyBag bag;
    control.writeProperties(bag);
    // HighlightCode 0 and ForeColor 0 differ from their defaults; Language 1 too.
    EXPECT_EQ(bag.keys(), (QStringList{"Text", "Language", "KeywordColor", "OperatorColor", "DelimiterColor",
                                       "ForeColor", "FunctionColor", "HighlightCode", "Font"}));

    CodeHighlight restored;
    restored.readProperties(bag);
    EXPECT_EQ(restored.Text(), QStringLiteral("Dim a"));
    EXPECT_EQ(restored.Language(), 1);
    EXPECT_EQ(restored.KeywordColor(), 0x808000u);
    EXPECT_EQ(restored.HighlightCode(), 0);
    EXPECT_EQ(restored.ForeColor(), 0u);
    EXPECT_TRUE(restored.Font().bold());
    // The text was coloured while the colour entries were still empty: the
    // keyword shows the first entry that exists, none.
    EXPECT_FALSE(restored.rich()->colorAt(0).isValid());
}

TEST_F(HighlightControl, LineQueries)
{
    useEditorSettings(control);
    control.setText(QStringLiteral("first\r\n\r\nthird line"));
    control.setSelStart(2);
    EXPECT_EQ(control.LineIndex(), 0);
    EXPECT_EQ(control.Line(0), QStringLiteral("first"));
    EXPECT_EQ(control.Line(2), QStringLiteral("first")); // the argument is not used
    EXPECT_EQ(control.LineStartPos(2), 9);
    EXPECT_EQ(control.LineStartPos(3), -1);
    EXPECT_EQ(control.LineLength(7), 0); // the empty line

    control.setLineIndex(2);
    EXPECT_EQ(control.SelStart(), 9);
    EXPECT_EQ(control.Line(), QStringLiteral("third line"));
    control.setSelStart(12);
    control.setLineIndex(-1); // the start of the caret's own line
    EXPECT_EQ(control.SelStart(), 9);
    control.setLineIndex(7); // no such line: -1, so behind the first character
    EXPECT_EQ(control.SelStart(), 1);
    control.setLineIndex(1);
    EXPECT_EQ(control.Line(), QString());
}

TEST_F(HighlightControl, MovingTheCaretByPropertyColoursTheLineLeft)
{
    useEditorSettings(control);
    // Uncoloured text, as typing leaves it.
    control.rich()->setContent(plainFragment(QStringLiteral("dim a\r\nb")));
    ASSERT_FALSE(control.rich()->colorAt(0).isValid());

    QSignalSpy selChanges(&control, &CodeHighlight::SelChange);
    control.setSelStart(1);
    control.setSelLength(3); // a selection: nothing is coloured
    EXPECT_EQ(control.Text(), QStringLiteral("dim a\r\nb"));
    control.setSelStart(8); // the caret on line 1 with no selection: line 0 is coloured
    EXPECT_EQ(control.Text(), QStringLiteral("Dim a\r\nb"));
    EXPECT_EQ(control.rich()->colorAt(0), kKeyword);
    EXPECT_EQ(control.LastLine(), 1);
    EXPECT_EQ(selChanges.count(), 3);
}

TEST_F(HighlightControl, LongLinesComeBackWhole)
{
    control.setText(QString(70000, QLatin1Char('x')));
    control.setSelStart(5);
    EXPECT_EQ(control.Line().size(), 70000);
}

TEST_F(HighlightControl, SettingSelTextInsertsColouredText)
{
    useEditorSettings(control);
    control.setText(QStringLiteral("x = 1"));
    control.setSelStart(4);
    control.setSelLength(1);
    QSignalSpy selChanges(&control, &CodeHighlight::SelChange);
    control.setSelText(QStringLiteral("len(s)"));
    EXPECT_EQ(control.Text(), QStringLiteral("x = Len(s)"));
    EXPECT_EQ(control.rich()->colorAt(4), kFunction);
    EXPECT_EQ(selChanges.count(), 0);
    EXPECT_EQ(control.SelText(), QString());
    EXPECT_FALSE(control.setSelStart(-3));
}

TEST_F(HighlightControl, ShorterTextLeavesLastLineHarmless)
{
    useEditorSettings(control);
    control.setText(QStringLiteral("a\r\nb\r\nc\r\nd"));
    control.setSelStart(9); // line 3
    ASSERT_EQ(control.LastLine(), 3);
    control.setText(QStringLiteral("x"));
    EXPECT_EQ(control.Text(), QStringLiteral("x"));
    EXPECT_EQ(control.SelStart(), 0);
    EXPECT_EQ(control.LastLine(), 0);
    EXPECT_TRUE(control.TrackSelection());
    EXPECT_TRUE(control.rich()->viewport()->updatesEnabled());
}

class HighlightControlFiles : public HighlightControl
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    void writeBytes(const char *name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readBytes(const char *name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(HighlightControlFiles, LoadColoursAndSaveKeepsBytes)
{
    useEditorSettings(control);
    const QByteArray bytes("Dim s\r\ns = \"caf\xc3\xa9 \xff\"\r\n");
    writeBytes("in.qor", bytes);
    ASSERT_TRUE(control.LoadFile(path("in.qor")));
    EXPECT_EQ(control.rich()->colorAt(0), kKeyword);
    EXPECT_EQ(control.rich()->colorAt(11), kDelimiter);
    ASSERT_TRUE(control.SaveFile(path("out.qor")));
    EXPECT_EQ(readBytes("out.qor"), bytes);
}

TEST_F(HighlightControlFiles, FailedLoadLeavesContent)
{
    control.setText(QStringLiteral("keep"));
    const FileResult missing = control.LoadFile(path("missing.qor"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
    const FileResult folder = control.LoadFile(dir.path());
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(control.Text(), QStringLiteral("keep"));
    EXPECT_TRUE(control.TrackSelection());
}

TEST_F(HighlightControlFiles, EmptyFileAndLanguageZero)
{
    writeBytes("empty.qor", QByteArray());
    writeBytes("code.qor", QByteArray("dim x"));
    control.setText(QStringLiteral("old"));
    ASSERT_TRUE(control.LoadFile(path("empty.qor")));
    EXPECT_EQ(control.Text(), QString());
    ASSERT_TRUE(control.LoadFile(path("code.qor")));
    EXPECT_EQ(control.Text(), QStringLiteral("dim x")); // Language 0: as it is, no colours
    EXPECT_FALSE(control.rich()->colorAt(0).isValid());
}

TEST_F(HighlightControlFiles, FailedSaveReportsAndKeepsOldFile)
{
    control.setText(QStringLiteral("new"));
    EXPECT_FALSE(control.SaveFile(path("no/such/folder/x.qor")).ok);
    writeBytes("old.qor", QByteArray("old"));
    ASSERT_TRUE(control.SaveFile(path("old.qor")));
    EXPECT_EQ(readBytes("old.qor"), QByteArray("new"));
}

} // namespace
