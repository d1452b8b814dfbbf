// Start-up, New, Open and Save: the boxes, the current file path, and what
// reaches the disk.

#include "editorfixture.h"

#include "editor/sourcefile.h"
#include "highlight/codehighlight.h"
#include "highlight/linebreaks.h"

#include <QTest>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace editortest;
using editor::EditorWindow;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class EditorFiles : public EditorFixture
{
protected:
    QString text() const { return window->code()->Text(); }

    std::string saveBox(const std::string &proposed) const
    {
        return platform::describe(platform::inputShown("Enter FileName To Save", "Save QOR Source", proposed));
    }
    std::string openBox() const
    {
        return platform::describe(
            platform::inputShown("Enter QOR Source FileName:", "Open QOR Source", folder.path() + "/"));
    }
};

TEST_F(EditorFiles, StartWithoutArgumentKeepsTheSkeleton)
{
    EXPECT_EQ(EditorWindow::newSkeleton(), QStringLiteral("Sub MAIN\r\nQOR.visible = true\r\nQOR.show\r\n\r\nEnd Sub"));
    start();
    EXPECT_EQ(text(), shownSkeleton());
    EXPECT_TRUE(window->currentFilePath().isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(EditorFiles, StartLoadsTheNamedFileAndSaveProposesIt)
{
    writeFile(path("Demo.txt"), "MsgBox 1\r\n");
    start(qpath("Demo.txt"));
    EXPECT_EQ(text(), QStringLiteral("MsgBox 1\r\n"));
    EXPECT_EQ(window->currentFilePath(), qpath("Demo.txt")); // neither upper-cased nor cut
    window->saveSource();
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{saveBox(path("Demo.txt"))});
}

TEST_F(EditorFiles, StartWithAFailingPathShowsTheErrorAndKeepsTheSkeleton)
{
    start(qpath("missing.qor"));
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{errorBox("File not found")});
    EXPECT_EQ(text(), shownSkeleton());
    EXPECT_EQ(window->currentFilePath(), qpath("missing.qor"));
    EXPECT_FALSE(std::filesystem::exists(path("missing.qor")));

    // A later Open of an existing file succeeds.
    writeFile(path("there.qor"), "Sub MAIN\r\nEnd Sub");
    dialogs.queueAnswer(path("there.qor"));
    window->openSource();
    EXPECT_EQ(text(), QStringLiteral("Sub MAIN\r\nEnd Sub"));
    EXPECT_EQ(window->currentFilePath(), qpath("there.qor")); // a successful Open sets it
}

// Ctrl+S after Ctrl+O proposes the opened file, so Enter writes that file and
// not the one shown before it; an Open that fails changes nothing.
TEST_F(EditorFiles, SaveAfterOpenProposesTheOpenedFile)
{
    writeFile(path("a.qor"), "MsgBox \"a\"");
    writeFile(path("b.qor"), "MsgBox \"b\"");
    start(qpath("a.qor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget *keys = window->code()->rich();

    dialogs.queueAnswer(path("b.qor"));
    QTest::keyClick(keys, Qt::Key_O, Qt::ControlModifier);
    dialogs.queueAnswer(path("missing.qor"));
    QTest::keyClick(keys, Qt::Key_O, Qt::ControlModifier);
    dialogs.queueAnswer(std::nullopt); // Cancel
    QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown().size(), 4u); // Open, Open, its error box, Save
    EXPECT_EQ(describe(dialogs.shown()[3]), saveBox(path("b.qor")));

    window->code()->setText(QStringLiteral("MsgBox \"b, edited\""));
    dialogs.queueAnswer(dialogs.shown()[3].proposed); // Enter takes the proposal
    QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFile(path("b.qor")), "MsgBox \"b, edited\"");
    EXPECT_EQ(readFile(path("a.qor")), "MsgBox \"a\"");
}

TEST_F(EditorFiles, LoadTrimsSpacesOnlyAndKeepsBytes)
{
    struct Case {
        const char *name;
        std::string bytes;
        QString shown;
    };
    const Case cases[] = {
        {"spaces at both ends", "   Dim a   ", QStringLiteral("Dim a")},
        {"CR LF at the end keeps the spaces before it", "  Dim a  \r\n", QStringLiteral("Dim a  \r\n")},
        {"tabs stay", "\tDim a\t", QStringLiteral("\tDim a\t")},
        {"LF lines", "Dim a\nDim b\n", QStringLiteral("Dim a\r\nDim b\r\n")},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("in.qor"), c.bytes);
        dialogs.queueAnswer(path("in.qor"));
        window->openSource();
        EXPECT_EQ(text(), c.shown);
    }
    EXPECT_TRUE(dialogs.shown().size() == std::size(cases));
}

TEST_F(EditorFiles, OpenRefusesMissingAndEmptyFilesAndKeepsTheText)
{
    start();
    window->code()->setText(QStringLiteral("kept"));
    writeFile(path("empty.qor"), "");
    dialogs.queueAnswer(path("empty.qor"));
    window->openSource();
    dialogs.queueAnswer(path("nothing.qor"));
    window->openSource();
    dialogs.queueAnswer(folder.path());
    window->openSource();
    dialogs.queueAnswer(std::nullopt); // Cancel
    window->openSource();
    dialogs.queueAnswer(std::string()); // an empty answer
    window->openSource();
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{openBox(), errorBox("Input past end of file"), openBox(),
                                                       errorBox("File not found"), openBox(),
                                                       errorBox("Path/File access error"), openBox(), openBox()}));
    EXPECT_EQ(text(), QStringLiteral("kept"));
    EXPECT_FALSE(std::filesystem::exists(path("nothing.qor")));
}

TEST_F(EditorFiles, NewReplacesWithoutAskingAndKeepsThePath)
{
    writeFile(path("a.qor"), "MsgBox 2");
    start(qpath("a.qor"));
    window->code()->setText(QStringLiteral("changed"));
    window->newSource();
    EXPECT_EQ(text(), shownSkeleton());
    window->saveSource(); // cancelled
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{saveBox(path("a.qor"))});
    EXPECT_EQ(readFile(path("a.qor")), "MsgBox 2");
}

TEST_F(EditorFiles, SaveWritesExactlyTheTextOverALongerFile)
{
    start();
    writeFile(path("out.qor"), std::string(5000, 'x'));
    dialogs.queueAnswer(path("out.qor"));
    window->saveSource();
    EXPECT_EQ(readFile(path("out.qor")), shownSkeleton().toStdString());
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{saveBox(folder.path() + "/")});
    EXPECT_EQ(window->currentFilePath(), qpath("out.qor"));
}

TEST_F(EditorFiles, CancelledSaveWritesNothingAndForgetsThePath)
{
    writeFile(path("a.qor"), "MsgBox 2");
    start(qpath("a.qor"));
    dialogs.queueAnswer(std::nullopt);
    window->saveSource();
    EXPECT_TRUE(window->currentFilePath().isEmpty());
    dialogs.queueAnswer(std::string());
    window->saveSource();
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{saveBox(path("a.qor")), saveBox(folder.path() + "/")}));
    EXPECT_EQ(readFile(path("a.qor")), "MsgBox 2");
    EXPECT_EQ(folder.entries(), 1u);
}

// A write that fails shows the error box and leaves what was there.
TEST_F(EditorFiles, FailedSaveShowsTheError)
{
    start();
    std::filesystem::create_directory(path("sub"));
    writeFile(path("sub/old.qor"), "old");
    writeFile(path("plain"), "a file, not a folder");
    for (const std::string &target : {path("sub"), path("plain/a.qor")}) {
        SCOPED_TRACE(target);
        dialogs.queueAnswer(target);
        window->saveSource();
        ASSERT_FALSE(dialogs.shown().empty());
        const platform::ShownBox &box = dialogs.shown().back();
        EXPECT_EQ(box.title, "ERROR:");
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        EXPECT_EQ(box.text.rfind("ERROR: ", 0), 0u);
        EXPECT_GT(box.text.size(), 7u);
    }
    EXPECT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(readFile(path("sub/old.qor")), "old");
    EXPECT_EQ(readFile(path("plain")), "a file, not a folder");
}

// Binary garbage: every byte value, NUL and the line-break bytes included,
// twice over in a shuffled order.
std::string allByteValues()
{
    std::string bytes;
    for (int round = 0; round < 2; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes += static_cast<char>((value * 97 + round * 31) % 256);
    }
    return bytes;
}

std::string highBytes()
{
    std::string bytes;
    for (int value = 0x80; value <= 0xff; ++value)
        bytes += static_cast<char>(value);
    return bytes;
}

// A file opened and saved without a change comes back byte for byte, whatever
// its line breaks and whatever bytes it holds (but for the spaces at its ends,
// which Open drops, and the words the editor writes in their own case).
TEST_F(EditorFiles, OpenAndSaveGiveBackTheBytes)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::string saved = {}; // when not the bytes themselves
    };
    const Case cases[] = {
        {"CR LF", "Sub MAIN\r\n' note\r\nMsgBox 1\r\nEnd Sub\r\n"},
        {"LF", "Sub MAIN\n' note\nMsgBox 1\nEnd Sub\n"},
        {"CR", "Sub MAIN\r' note\rMsgBox 1\rEnd Sub\r"},
        {"mixed, LF first", "Sub MAIN\nMsgBox 1\r\nMsgBox 2\rEnd Sub\r\n"},
        {"mixed, CR LF first", "Sub MAIN\r\nMsgBox 1\nMsgBox 2\rEnd Sub\n"},
        {"CR CR LF and LF CR", "a\r\r\nb\n\rc\n\n\r\r"},
        {"no final break", "Sub MAIN\nEnd Sub"},
        {"no break at all", "MsgBox 1"},
        {"only breaks", "\n\r\n\r"},
        {"words the editor writes in its own case", "sub main\nmsgbox true\rend sub\r\n",
         "Sub main\nMsgBox True\rEnd Sub\r\n"},
        {"a string left open on its line",
         "Sub MAIN\r\nMsgBox \"Hello\r\nMsgBox \"press end to quit, or if not then call me\"\r\nend sub\r\n",
         "Sub MAIN\r\nMsgBox \"Hello\r\nMsgBox \"press end to quit, or if not then call me\"\r\nEnd Sub\r\n"},
        {"NUL bytes", std::string("x = \"a\0b\"\n\0\n\0", 14)},
        {"invalid UTF-8", "caf\xc3\xa9 \xff\xfe \xc3 \xe2\x82 \xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf\r\n\x80"},
        {"bytes 0x80 to 0xFF", highBytes()},
        {"characters with a meaning to text widgets",
         "\xe2\x80\xa8 \xe2\x80\xa9 \xef\xb7\x90 \xef\xb7\x91 \xef\xbb\xbf \xef\xbf\xbc\t\f\v\x1b\x7f"},
        {"byte order mark first", "\xef\xbb\xbfMsgBox 1\n"},
        {"every byte value", allByteValues()},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("in.qor"), c.bytes);
        dialogs.queueAnswer(path("in.qor"));
        window->openSource();
        dialogs.queueAnswer(path("in.qor"));
        window->saveSource();
        EXPECT_EQ(readFile(path("in.qor")), c.saved.empty() ? c.bytes : c.saved);
    }
    EXPECT_EQ(dialogs.shown().size(), 2 * std::size(cases)); // no error box
    // New text is written with CR LF.
    window->newSource();
    dialogs.queueAnswer(path("in.qor"));
    window->saveSource();
    EXPECT_EQ(readFile(path("in.qor")), shownSkeleton().toStdString());
}

// After an edit the lines the user did not touch keep their breaks; breaks
// among changed lines take the file's convention, its first break.
TEST(SourceFile, EditedTextKeepsTheBreaksOfUntouchedLines)
{
    struct Case {
        const char *name;
        QString file;
        QString edited; // as the editor holds it, CR LF
        QString saved;
    };
    const Case cases[] = {
        {"unchanged", u"a\nb\r\nc\rd"_qs, u"a\r\nb\r\nc\r\nd"_qs, u"a\nb\r\nc\rd"_qs},
        {"a line changed", u"a\nb\r\nc\rd"_qs, u"a\r\nB\r\nc\r\nd"_qs, u"a\nB\r\nc\rd"_qs},
        {"a line inserted", u"a\rb\r\nc"_qs, u"a\r\nx\r\nb\r\nc"_qs, u"a\rx\rb\r\nc"_qs},
        {"a line deleted", u"a\nb\rc\r\nd"_qs, u"a\r\nc\r\nd"_qs, u"a\nc\r\nd"_qs},
        {"lines added at the end", u"a\rb"_qs, u"a\r\nb\r\nc\r\nd"_qs, u"a\rb\rc\rd"_qs},
        {"lines added at the start", u"a\nb"_qs, u"x\r\ny\r\na\r\nb"_qs, u"x\ny\na\nb"_qs},
        {"everything replaced", u"a\rb\nc"_qs, u"x\r\ny"_qs, u"x\ry"_qs},
        {"down to one line", u"a\nb\nc"_qs, u"a"_qs, u"a"_qs},
        {"a file without breaks", u"a"_qs, u"a\r\nb"_qs, u"a\r\nb"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = highlight::withCrLfLineBreaks(c.file);
        EXPECT_EQ(editor::FileLineBreaks(c.file, shown).applyTo(c.edited), c.saved);
    }
    EXPECT_EQ(editor::FileLineBreaks().applyTo(u"a\r\nb"_qs), u"a\r\nb"_qs);
}

} // namespace

// Open and the command line read regular files only: a named pipe (whose open
// would block the window for good), a device or a link to either shows the
// error box and keeps the text. The alarm ends a run that blocks.
TEST_F(EditorFiles, OpenRefusesWhatIsNoRegularFileWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(path("pipe.qor").c_str(), 0600), 0);
    std::filesystem::create_symlink(path("pipe.qor"), path("link.qor"));
    ::alarm(30);
    start(qpath("pipe.qor"));
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{errorBox("Path/File access error")});
    EXPECT_EQ(text(), shownSkeleton());

    window->code()->setText(QStringLiteral("kept"));
    for (const std::string &file : {path("pipe.qor"), path("link.qor"), std::string("/dev/zero")}) {
        SCOPED_TRACE(file);
        dialogs.queueAnswer(file);
        window->openSource();
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(platform::describe(dialogs.shown().back()), errorBox("Path/File access error"));
        EXPECT_EQ(text(), QStringLiteral("kept"));
    }
    ::alarm(0);
}
