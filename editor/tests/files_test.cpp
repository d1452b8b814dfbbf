// Start-up, New, Open and Save: the boxes, the current file path, and what
// reaches the disk.

#include "editorfixture.h"

#include "editor/sourcefile.h"
#include "highlight/codehighlight.h"

#include <filesystem>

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
    EXPECT_EQ(window->currentFilePath(), qpath("missing.qor")); // Open does not change it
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

// Binary garbage: every byte value but CR, NUL included, twice over in a
// shuffled order. (A CR LF pair in a file whose first line break is a lone LF
// is written back as LF: the file's convention wins.)
std::string allByteValues()
{
    std::string bytes;
    for (int round = 0; round < 2; ++round) {
        for (int value = 0; value < 256; ++value) {
            const char byte = static_cast<char>((value * 97 + round * 31) % 256);
            if (byte != '\r')
                bytes += byte;
        }
    }
    return bytes;
}

// A file keeps its own line breaks through Open and Save: CR LF, LF alone,
// and a file without breaks (written as it came).
TEST_F(EditorFiles, SaveKeepsTheFilesLineBreaks)
{
    const std::string sources[] = {
        "Sub MAIN\r\n' note\r\nMsgBox 1\r\nEnd Sub\r\n",
        "Sub MAIN\n' note\nMsgBox 1\nEnd Sub\n",
        "MsgBox 1",
        "caf\xc3\xa9 \xff\xfe bytes\n",
        allByteValues(),
    };
    start();
    for (const std::string &source : sources) {
        SCOPED_TRACE(source);
        writeFile(path("in.qor"), source);
        dialogs.queueAnswer(path("in.qor"));
        window->openSource();
        dialogs.queueAnswer(path("in.qor"));
        window->saveSource();
        EXPECT_EQ(readFile(path("in.qor")), source);
    }
    // New text is written with CR LF.
    window->newSource();
    dialogs.queueAnswer(path("in.qor"));
    window->saveSource();
    EXPECT_EQ(readFile(path("in.qor")), shownSkeleton().toStdString());
}

TEST(SourceFile, LineBreakConvention)
{
    using editor::LineBreaks;
    using editor::lineBreaksOf;
    EXPECT_EQ(lineBreaksOf(QStringLiteral("a")), LineBreaks::CrLf);
    EXPECT_EQ(lineBreaksOf(QStringLiteral("a\nb\r\n")), LineBreaks::Lf);
    EXPECT_EQ(lineBreaksOf(QStringLiteral("a\r\nb\n")), LineBreaks::CrLf);
    EXPECT_EQ(lineBreaksOf(QStringLiteral("\nb")), LineBreaks::Lf);
}

} // namespace
