// The editor window's design, menus, shortcuts and help catalogue.

#include "editorfixture.h"

#include "editor/helpcatalogue.h"
#include "highlight/codehighlight.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace editortest;
using editor::EditorWindow;

namespace {

// Adds nothing to EditorFixture; it only gives these tests a suite name. The window, the scripted
// dialogs, the folder and the ends counter come from the base, and each test calls start() before
// it touches the window.
class EditorWindowTest : public EditorFixture
{
};

TEST_F(EditorWindowTest, DesignOfTheWindow)
{
    start();
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("QOR Source Editor 1.5 PRO")));
    // Together with the prefix check this requires some text after the product name, without
    // fixing what it is.
    EXPECT_GT(window->windowTitle().size(), QStringLiteral("QOR Source Editor 1.5 PRO").size());
    EXPECT_FALSE(window->windowIcon().isNull());
    // The children below fill this width exactly: 145 for the left column plus 436 for the code
    // makes 581. A change to one width has to be matched in the others.
    EXPECT_EQ(window->centralWidget()->size(), QSize(581, 381));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // fixed border
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(window->font().bold());
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 11.25);

    QPlainTextEdit *banner = window->banner();
    EXPECT_EQ(banner->objectName(), QStringLiteral("XT"));
    EXPECT_EQ(banner->geometry(), QRect(0, 0, 145, 41));
    EXPECT_TRUE(banner->isReadOnly());
    EXPECT_EQ(banner->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(banner->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(banner->palette().color(QPalette::Text), QColor(192, 192, 255));
    EXPECT_EQ(banner->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(banner->font().pointSizeF(), 8.25);
    // The line feed at the end is part of the expected text, so the banner starts with an empty
    // second line.
    EXPECT_EQ(banner->toPlainText(), QStringLiteral("QOR Source Ed 1.5 PRO\n"));

    QListWidget *list = window->helpList();
    EXPECT_EQ(list->objectName(), QStringLiteral("LX"));
    // The banner covers rows 0 to 40 and the list starts at row 40, so the two overlap by one row.
    // The list ends at row 379, one short of the code's last row, 380.
    EXPECT_EQ(list->geometry(), QRect(0, 40, 145, 340));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(192, 255, 255));
    // One row for each catalogue entry; HelpCatalogue below expects the same 89, and rows serve as
    // catalogue positions.
    EXPECT_EQ(list->count(), 89);

    highlight::CodeHighlight *code = window->code();
    EXPECT_EQ(code->objectName(), QStringLiteral("Code"));
    EXPECT_EQ(code->geometry(), QRect(145, 0, 436, 381));
    EXPECT_EQ(code->Language(), 1);
    EXPECT_EQ(code->KeywordColor(), 8421376u);
    EXPECT_EQ(code->OperatorColor(), 16744576u);
    EXPECT_EQ(code->DelimiterColor(), 32768u);
    EXPECT_EQ(code->ForeColor(), 0u);
    EXPECT_EQ(code->FunctionColor(), 255u);
    EXPECT_EQ(code->HighlightCode(), 0);
    EXPECT_TRUE(code->Font().bold());

    // Laid out in this order: XT, LX, Code.
    const QObjectList children = window->centralWidget()->children();
    QStringList order;
    // children() can also hold objects that are not widgets, so only widgets are named. Qt stacks
    // siblings in this order, later ones on top, which decides who shows in the row that banner
    // and list share.
    for (QObject *child : children) {
        if (child->isWidgetType())
            order.append(child->objectName());
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("XT"), QStringLiteral("LX"), QStringLiteral("Code")}));
}

TEST_F(EditorWindowTest, MenuBar)
{
    start();
    const QList<QAction *> bar = window->menuBar()->actions();
    // Stops the test here on a wrong count, since the lines below index the bar directly.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("File"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("RUN QOR CODE"));
    EXPECT_EQ(bar[1]->objectName(), QStringLiteral("RX"));
    // Without a menu of its own, a click on this entry triggers the action instead of opening a
    // list.
    EXPECT_EQ(bar[1]->menu(), nullptr);
    EXPECT_EQ(bar[2]->text(), QStringLiteral("Drag Drop"));

    struct Item {
        const char *name;
        const char *text; // "" for a separator
        QKeySequence shortcut;
    };
    // In menu order: four commands with a separator between neighbours, seven actions in all. The
    // separators have object names too, so those are compared for every row.
    const Item items[] = {
        {"NXS", "New QOR Source", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"p1", "", {}},
        {"OXS", "Open QOR Source", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"p2", "", {}},
        {"SXS", "Save QOR Source", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"p3", "", {}},
        {"QBX", "Exit", QKeySequence(QStringLiteral("Ctrl+Q"))},
    };
    const QList<QAction *> file = bar[0]->menu()->actions();
    // The loop indexes items by the menu's size, so a longer menu would read past the array if
    // this did not end the test.
    ASSERT_EQ(file.size(), int(std::size(items)));
    for (int i = 0; i < file.size(); ++i) {
        SCOPED_TRACE(items[i].name);
        EXPECT_EQ(file[i]->objectName(), QString::fromLatin1(items[i].name));
        // An empty text has the terminator as its first character, which marks the row as a
        // separator.
        EXPECT_EQ(file[i]->isSeparator(), *items[i].text == '\0');
        if (!file[i]->isSeparator()) {
            EXPECT_EQ(file[i]->text(), QString::fromLatin1(items[i].text));
        }
        // Separators are checked as well: their {} is an empty key sequence, so they must have no
        // shortcut.
        EXPECT_EQ(file[i]->shortcut(), items[i].shortcut);
    }

    const QList<QAction *> drag = bar[2]->menu()->actions();
    ASSERT_EQ(drag.size(), 1);
    EXPECT_EQ(drag[0]->objectName(), QStringLiteral("DDXCheck"));
    EXPECT_EQ(drag[0]->text(), QStringLiteral("Enabled\\Disabled"));
    EXPECT_TRUE(drag[0]->isCheckable());
    EXPECT_TRUE(drag[0]->isChecked());
    EXPECT_TRUE(drag[0]->shortcut().isEmpty());
}

TEST_F(EditorWindowTest, ShortcutsReachTheirCommands)
{
    start();
    window->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so the key presses must
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->code()->setFocus();
    // Differs from the skeleton, so that the check after Ctrl+N can only pass if the text was
    // replaced.
    window->code()->setText(QStringLiteral("edited"));

    // Keys go to the inner text widget, where a user's typing arrives, so the shortcut has to work
    // from inside the editor.
    QTest::keyClick(window->code()->rich(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->code()->Text(), shownSkeleton());

    QTest::keyClick(window->code()->rich(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(window->code()->rich(), Qt::Key_S, Qt::ControlModifier);
    const std::string folderSlash = folder.path() + "/";
    // The list is complete: exactly one box for Open and one for Save, in that order, and none for
    // New although the text had been replaced.
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{
                                platform::describe(platform::inputShown("Enter QOR Source FileName:",
                                                                        "Open QOR Source", folderSlash)),
                                platform::describe(platform::inputShown("Enter FileName To Save",
                                                                        "Save QOR Source", folderSlash)),
                            }));

    // Shows that New, Open and Save did not end the editor, so the 1 below is due to Ctrl+Q alone.
    EXPECT_EQ(ends, 0);
    QTest::keyClick(window->code()->rich(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ends, 1);
}

TEST_F(EditorWindowTest, ClosingTheWindowIsExit)
{
    start();
    window->close();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(dialogs.shown().empty()); // nothing asked
}

// ----- the help catalogue ------------------------------------------------------

TEST(HelpCatalogue, EntriesAndSections)
{
    const QStringList &entries = editor::catalogueEntries();
    ASSERT_EQ(entries.size(), 89);
    // Positions of the "***" marks; each heading stands right after its mark. The first section,
    // for example, has its mark at 0, its heading at 1 and its entries at 2 to 10, before the next
    // mark at 11.
    const int separators[] = {0, 11, 23, 41, 57, 67, 78, 82};
    const char *headings[] = {"QOR Comm.\\Proc.", "Objects Names", "Objects Proporties", "Strings",
                              "Colors", "Short Objects Name", "VB Commands", "MsgBox Parameters"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(entries[separators[i]], QStringLiteral("***"));
        EXPECT_EQ(entries[separators[i] + 1], QString::fromLatin1(headings[i]));
    }
    // The loop proves the eight marks are in place; this proves there are no others.
    EXPECT_EQ(entries.count(QStringLiteral("***")), 8);
    // The last entries of the first section, of Strings and of the whole list, so a shift inside a
    // section shows.
    EXPECT_EQ(entries[10], QStringLiteral("CreateObject"));
    EXPECT_EQ(entries[56], QStringLiteral("Rnd"));
    EXPECT_EQ(entries[88], QStringLiteral("vbOkOnly"));
}

TEST(HelpCatalogue, HintsByPosition)
{
    struct Case {
        int position;
        const char *shown;
    };
    // Marks, headings and entries without a hint of their own, such as 65, give back the entry's
    // text; the others give their hint.
    const Case cases[] = {
        {0, "***"},
        {1, "QOR Comm.\\Proc."},
        {2, "Return AppPath String"},
        {6, "QOR.ObjectSub ShortOName,SubName,ONumber - Set Object Code To Sub"},
        {8, "QOR.OPENX2 FileName - Open File\\Folder In AppPath"},
        {10, "Set OCX = CreateObject(\"ActiveXName\") - Load ActiveX"},
        {13, "QOR.label(I)"},
        {30, "As Font"},
        {40, "As String"},
        {51, "Left String,Length () As String -  Returns Number Of Characters From The Left Side"},
        {55, "Right String,Length () As String - Returns Number Of Characters From The Right Side"},
        {56, "Int(Rnd * Number) - Returns Rnd"},
        {65, "vbRed"},
        {69, "DirS"},
        {80, "InputBox Text,[Title],[Default] As String"},
        {81, "MsgBox Text,[Parameters],[Title]"},
        {82, "***"},
        {88, "vbOkOnly"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editor::catalogueHint(c.position), QString::fromLatin1(c.shown)) << c.position;
    // 41 entries have a hint of their own.
    int hinted = 0;
    // Adds 1 for each position whose hint differs from its entry, so the remaining 48 must repeat
    // the entry.
    for (int i = 0; i < 89; ++i)
        hinted += editor::catalogueHint(i) != editor::catalogueEntries()[i];
    EXPECT_EQ(hinted, 41);
    // One past the last position, 88, gives an empty text.
    EXPECT_TRUE(editor::catalogueHint(89).isEmpty());
}

TEST_F(EditorWindowTest, ChoosingEntriesShowsHintsAndLeavesTheCodeAlone)
{
    start();
    highlight::CodeHighlight *code = window->code();
    // A caret away from 0, so that a reset of the code box would be noticed at the end.
    code->setSelStart(12);
    const QString text = code->Text();
    QListWidget *list = window->helpList();

    // Row 30 must be in view first: the click is aimed at the item's rectangle in viewport
    // coordinates.
    list->scrollToItem(list->item(30));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(30)).center());
    EXPECT_EQ(window->banner()->toPlainText(), QStringLiteral("As Font"));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down); // 31: QOR.O(I).FontBold
    EXPECT_EQ(window->banner()->toPlainText(), QStringLiteral("As Boolean"));
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up); // 29: Enabled
    EXPECT_EQ(window->banner()->toPlainText(), QStringLiteral("As Boolean"));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(window->banner()->toPlainText(), QStringLiteral("***"));

    // A long hint stays on one line; the banner scrolls sideways.
    list->setCurrentRow(53);
    // One block means the hint holds no line break, and a scroll range above 0 means it is wider
    // than the banner.
    EXPECT_EQ(window->banner()->document()->blockCount(), 1);
    EXPECT_GT(window->banner()->horizontalScrollBar()->maximum(), 0);

    EXPECT_EQ(code->Text(), text);
    EXPECT_EQ(code->SelStart(), 12);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
