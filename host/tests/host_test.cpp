// The host as programs use it: QOR's methods, the control arrays, bindings
// driven by real clicks, events while a statement runs, and errors.

#include "hostfixture.h"

#include "host/bindings.h"
#include "host/members.h"
#include "host/pictures/tests/samplemetafiles.h"


#include "platform/testing/scratchfolder.h"
#include "script/object.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>

using namespace hosttest;
using host::ElementKind;

namespace {

QString lines(std::initializer_list<const char *> parts)
{
    QString text;
    for (const char *part : parts)
        text += QString::fromUtf8(part) + QStringLiteral("\r\n");
    return text;
}

// A program whose MAIN is `body` and which keeps a global log of what ran.
QString program(const QString &body)
{
    return QStringLiteral("Dim log\r\nSub Note(x)\r\n  log = log & x & \";\"\r\nEnd Sub\r\nSub MAIN\r\n") + body
           + QStringLiteral("\r\nEnd Sub\r\n");
}

class Stub : public HostFixture {};

class Editor : public HostFixture {
protected:
    Editor() : HostFixture(host::HostVariant::Editor) {}
};

// ---- binding ----

TEST_F(Stub, ClicksRunTheStatementBoundToTheirIndex)
{
    ASSERT_TRUE(start(program(lines({
        "QOR.show",
        "QOR.ObjectSub \"ButtonS\", \"Note 3\", 3",  // bound before the element exists
        "QOR.LoadObjectX QOR.Button, 3",
        "QOR.Button(3).Visible = True",
        "QOR.LoadObjectX QOR.Button, 4",
        "QOR.Button(4).Visible = True",              // never bound: runs nothing
    }))));
    click(ElementKind::Button, 3);
    click(ElementKind::Button, 4);
    click(ElementKind::Button, 3);
    EXPECT_EQ(eval("log"), "3;3;");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Stub, ObjectSubMatchesShortNamesExactlyAndIndexesUpTo999)
{
    ASSERT_TRUE(start(program(lines({
        "QOR.show",
        "QOR.ObjectSub \"buttonS\", \"Note 1\", 1",
        "QOR.ObjectSub \"ButtonS \", \"Note 1\", 1",
        "QOR.ObjectSub \"ButtonS\", \"Note 999\", 999",
        "QOR.ObjectSub \"ButtonS\", \"Note 1000\", 1000",
        "QOR.ObjectSub \"ButtonS\", \"Note -1\", -1",
        "QOR.ObjectSub \"ButtonS\", \"Note 5\", 5",
        "QOR.ObjectSub \"ButtonS\", \"Note 55\", 5",   // replaces
        "QOR.ObjectSub \"ButtonS\", \"Note 6\", 6",
        "QOR.ObjectSub \"ButtonS\", \"\", 6",          // unbinds
        "For Each i In Array(1, 5, 6, 999, 1000)",
        "  QOR.LoadObjectX QOR.Button, i",
        "  QOR.Button(i).Visible = True",
        "Next",
    }))));
    for (int index : {1, 5, 6, 999, 1000})
        click(ElementKind::Button, index);
    EXPECT_EQ(eval("log"), "55;999;");
    EXPECT_TRUE(dialogs.shown().empty());
}

// Double-clicks an item of a list-like element.
void doubleClickItem(QWidget *widget, int row)
{
    auto *list = qobject_cast<QListWidget *>(widget);
    ASSERT_NE(list, nullptr);
    list->doItemsLayout();
    const QRect rect = list->visualItemRect(list->item(row));
    // A double-click is a click followed by a second press that the platform
    // reports as a double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

TEST_F(Stub, EachKindRoutesItsOwnEvent)
{
    testsupport::ScratchFolder scratch("qor-host");
    testsupport::writeFile((scratch.root() / "a.txt").string(), "a");
    std::filesystem::create_directory(scratch.root() / "sub");
    const QString folder = QString::fromStdString(scratch.root().string());
    ASSERT_TRUE(start(program(QStringLiteral(
        "QOR.show\r\n"
        "QOR.Image(0).Visible = True\r\n"
        "QOR.PictureBox(0).Visible = True\r\n"
        "QOR.OptionButton(0).Visible = True\r\n"
        "QOR.CheckBox(0).Visible = True\r\n"
        "QOR.CheckBox(0).Top = 0\r\n"
        "QOR.List(0).Visible = True\r\n"
        "QOR.List(0).AddItem \"one\"\r\n"
        "QOR.File(0).Visible = True\r\n"
        "QOR.File(0).Path = \"%1\"\r\n"
        "QOR.Dir(0).Visible = True\r\n"
        "QOR.ObjectSub \"ImageS\", \"Note \"\"image\"\"\", 0\r\n"
        "QOR.ObjectSub \"PictureS\", \"Note \"\"picture\"\"\", 0\r\n"
        "QOR.ObjectSub \"OptionS\", \"Note \"\"option\"\"\", 0\r\n"
        "QOR.ObjectSub \"CheckS\", \"Note \"\"check\"\"\", 0\r\n"
        "QOR.ObjectSub \"ListS\", \"Note \"\"list\"\"\", 0\r\n"
        "QOR.ObjectSub \"FileS\", \"Note QOR.File(0).FileName\", 0\r\n"
        "QOR.ObjectSub \"DirS\", \"Note \"\"dir\"\"\", 0\r\n"
        "QOR.ObjectSub \"DriveS\", \"Note QOR.Drive(0).Drive\", 0\r\n").arg(folder))));
    click(ElementKind::Image, 0);
    click(ElementKind::PictureBox, 0);
    click(ElementKind::OptionButton, 0);
    click(ElementKind::CheckBox, 0);
    doubleClickItem(widget(ElementKind::List, 0), 0);
    doubleClickItem(widget(ElementKind::File, 0), 0);
    EXPECT_EQ(eval("log"), "image;picture;option;list;a.txt;");

    // A folder list changes when a script sets its path and when the user opens a folder.
    ASSERT_TRUE(m_host.run(QStringLiteral("log = \"\" : QOR.Dir(0).Path = \"%1\"").arg(folder)));
    EXPECT_EQ(eval("log"), "dir;");
    auto *dirList = qobject_cast<QListWidget *>(widget(ElementKind::Dir, 0));
    const int subRow = dirList->count() - 1;
    EXPECT_TRUE(dirList->item(subRow)->text().trimmed() == "sub");
    doubleClickItem(dirList, subRow);
    EXPECT_EQ(eval("log"), "dir;dir;");
    EXPECT_EQ(eval("QOR.Dir(0).Path"), folder + "/sub");

    auto *drives = qobject_cast<QComboBox *>(widget(ElementKind::Drive, 0));
    ASSERT_GE(drives->count(), 2); // the root and the home folder at least
    drives->setCurrentIndex(1);
    EXPECT_EQ(eval("log"), "dir;dir;" + drives->itemText(1) + ";");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Stub, TimerTicksOnlyOnceItHasAnInterval)
{
    ASSERT_TRUE(start(program(lines({
        "QOR.ObjectSub \"TimerS\", \"Note 0\", 0",
        "QOR.LoadObjectX QOR.Timer, 1",
        "QOR.ObjectSub \"TimerS\", \"Note 1 : QOR.Timer(1).Enabled = False\", 1",
        "QOR.Timer(1).Interval = 5",
    }))));
    QTest::qWait(60);
    EXPECT_EQ(eval("log"), "1;");
}

// ---- events while a statement runs ----

TEST_F(Stub, EventsWaitForTheRunningStatementAndTicksCountOnce)
{
    // The box a statement shows lets the event loop run: a click and many ticks
    // of a 1 ms timer arrive while it is open.
    m_host.engine().hooks.messageBox = [this](std::u16string_view, int, std::u16string_view) {
        click(ElementKind::Button, 1);
        // A 1 ms timer of our own ticking ten times means the program's has ticked too.
        int ticks = 0;
        QTimer beside;
        QObject::connect(&beside, &QTimer::timeout, [&ticks] { ++ticks; });
        beside.start(1);
        EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 10; }, 5000));
        return 1;
    };
    ASSERT_TRUE(start(program(lines({
        "QOR.show",
        "QOR.LoadObjectX QOR.Button, 1",
        "QOR.Button(1).Visible = True",
        "QOR.ObjectSub \"ButtonS\", \"Note \"\"click\"\"\", 1",
        "QOR.ObjectSub \"TimerS\", \"Note \"\"tick\"\"\", 0",
        "QOR.Timer(0).Interval = 1",
        "MsgBox \"wait\"",
        "Note \"after\"",
    }))));
    EXPECT_EQ(eval("log"), "after;click;tick;");
}

TEST_F(Stub, SlowHandlerOnAMillisecondTimerLeavesRoomForOtherEvents)
{
    // The timer asks for a tick every millisecond and its handler takes about
    // 20 ms. Clicks must still get through, ticks must not pile up behind the
    // handler (each one ran is at least one handler's time after the last), and
    // a click that ends the program ends it.
    ASSERT_TRUE(start(program(lines({
                                  "QOR.show",
                                  "QOR.LoadObjectX QOR.Button, 1",
                                  "QOR.Button(1).Visible = True",
                                  "QOR.ObjectSub \"ButtonS\", \"Note \"\"click\"\"\", 1",
                                  "QOR.LoadObjectX QOR.Button, 2",
                                  "QOR.Button(2).Visible = True",
                                  "QOR.Button(2).Left = 5",
                                  "QOR.ObjectSub \"ButtonS\", \"QOR.XEND\", 2",
                                  "QOR.ObjectSub \"TimerS\", \"Slow\", 0",
                                  "QOR.Timer(0).Interval = 1",
                              }))
                      + lines({"Dim ticks", "Sub Slow", "  Dim t", "  ticks = ticks + 1", "  t = Timer",
                               "  Do While Timer - t < 0.02 And Timer >= t", "  Loop", "End Sub"})));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return eval("ticks").toInt() >= 3; }, 5000));
    click(ElementKind::Button, 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return eval("log") == "click;"; }, 5000)) << eval("log").toStdString();
    const int ticks = eval("ticks").toInt();
    const qint64 elapsed = clock.elapsed();
    // Timer counts in steps of a few milliseconds, so a handler lasts 15 ms at least.
    EXPECT_LE(ticks, elapsed / 15 + 2) << ticks << " ticks in " << elapsed << " ms";
    click(ElementKind::Button, 2);
    EXPECT_TRUE(QTest::qWaitFor([this] { return endStatus == 0; }, 5000));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Stub, ManyBoundEventsLeaveNothingBehind)
{
    // 100,000 events through the window's routing, each making and dropping
    // script objects: every one runs, and leaves alive only the one object it
    // adds to a dictionary (the sanitizer build's leak check at exit finds
    // nothing they left either).
    ASSERT_TRUE(start(program(lines({
                                  "QOR.LoadObjectX QOR.Button, 1",
                                  "QOR.ObjectSub \"ButtonS\", \"Bump\", 1",
                              }))
                      + lines({"Dim count, keep", "Class Item", "  Public Other", "End Class", "Sub Bump",
                               "  Dim a, b", "  Set a = New Item", "  Set b = New Item", "  Set a.Other = b",
                               "  Set keep = CreateObject(\"Scripting.Dictionary\")", "  keep.Add count, a",
                               "  count = count + 1", "End Sub"})));
    host::Element *button = element(ElementKind::Button, 1);
    ASSERT_NE(button, nullptr);
    button->fire();
    const long liveAfterOne = vbs::Object::liveCount();
    for (int i = 1; i < 100000; ++i)
        button->fire();
    EXPECT_EQ(eval("count"), "100000");
    // Each later event replaced the dictionary, so the same objects are alive.
    EXPECT_EQ(vbs::Object::liveCount(), liveAfterOne);
    EXPECT_TRUE(errors.empty());
}

// ---- elements ----

TEST_F(Stub, LoadObjectXCopiesElementZeroAsItIsNow)
{
    ASSERT_TRUE(start(program(lines({
        "QOR.Button(0).Caption = \"Go\"",
        "QOR.Button(0).Left = 2.5",
        "QOR.Button(0).BackColor = &HFF&",
        "QOR.Button(0).Visible = True",
        "QOR.LoadObjectX QOR.Button, 7",           // gaps are allowed
        "QOR.Button(0).Caption = \"Later\"",
        "QOR.LoadObjectX QOR.Button, 7",           // exists: nothing happens
        "QOR.LoadObjectX QOR.Button, 0",
        "QOR.LoadObjectX QOR.Button, -2",
        "QOR.LoadObjectX QOR.CheckBox, 1",
        "Note QOR.Button(7).Caption & \",\" & QOR.Button(7).Left & \",\" & QOR.Button(7).BackColor",
        "Note QOR.Button(7).Visible & \",\" & QOR.Button(7).Index & \",\" & QOR.Button.Count",
        "Note QOR.CheckBox(1).Top > QOR.ScaleHeight",  // below the client area until moved
    }))));
    EXPECT_EQ(eval("log"), "Go,2.5,255;False,7,2;True;");
    EXPECT_EQ(window().array(ElementKind::Button).count(), 2u);
}

TEST_F(Stub, LoadedLabelsFitTheTemplatesCaptionInItsFontAndTakeItsColours)
{
    ASSERT_TRUE(start(program(lines({
        "QOR.Label(0).Caption = \"A caption much longer than Label1\"",
        "QOR.Label(0).FontSize = 20",
        "QOR.Label(0).ForeColor = &HFF00&",
        "QOR.Label(0).Width = 0.5",                // the template narrowed: a copy fits itself again
        "QOR.LoadObjectX QOR.Label, 1",
        "QOR.LoadObjectX QOR.Label, 2",
        "QOR.Label(2).Caption = \"x\"",
    }))));
    auto *model = qobject_cast<QLabel *>(widget(ElementKind::Label, 0));
    auto *copy = qobject_cast<QLabel *>(widget(ElementKind::Label, 1));
    auto *changed = qobject_cast<QLabel *>(widget(ElementKind::Label, 2));
    ASSERT_TRUE(model && copy && changed);
    EXPECT_EQ(copy->size(), copy->sizeHint()) << "fitted to its caption in its font";
    EXPECT_LT(model->width(), copy->width());
    EXPECT_EQ(changed->size(), changed->sizeHint());
    EXPECT_LT(changed->width(), copy->width());
    EXPECT_EQ(copy->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(eval("QOR.Label(1).ForeColor"), "65280");
}

TEST_F(Stub, TemplatesFollowTheVariantsDesign)
{
    ASSERT_TRUE(start(program(lines({"QOR.show"}))));
    EXPECT_TRUE(widget(ElementKind::PictureBox, 0)->isVisible());
    EXPECT_TRUE(widget(ElementKind::Image, 0)->isVisible());
    EXPECT_FALSE(widget(ElementKind::Button, 0)->isVisible());
    EXPECT_EQ(eval("QOR.Button(0).Caption & QOR.TextBox(0).Text & QOR.Label(0).Caption & QOR.OptionButton(0).Caption & QOR.CheckBox(0).Caption"),
              "ButtonTextLabel1OptionCheck");
    EXPECT_EQ(eval("QOR.Label(0).ForeColor"), "255");
    EXPECT_EQ(eval("QOR.Dir(0).FontSize & \",\" & QOR.Button(0).FontSize & \",\" & QOR.Button(0).FontBold"), "8.25,11.25,True");
    // The stub's client area is 4800 x 4455 twips: one unit is 320 twips across.
    EXPECT_EQ(window().size(), QSize(320, 297));
    EXPECT_EQ(eval("QOR.Image(0).Left"), "2.625");
    EXPECT_EQ(eval("QOR.ScaleWidth"), "15");
    EXPECT_EQ(eval("QOR.About"), "QOR LINK VERSION 1.5 PRO BIN ENX");
}

TEST_F(Editor, TemplatesFollowTheVariantsDesign)
{
    window().show();
    EXPECT_FALSE(widget(ElementKind::PictureBox, 0)->isVisible());
    EXPECT_EQ(window().size(), QSize(166, 151));
    EXPECT_EQ(element(ElementKind::Button, 0)->dragMode(), host::DragMode::Automatic);
    EXPECT_EQ(element(ElementKind::Dir, 0)->dragMode(), host::DragMode::Manual);
}

TEST_F(Stub, PicturesLoadKeepOrClearByKind)
{
    testsupport::ScratchFolder scratch("qor-host");
    const QString png = QString::fromStdString((scratch.root() / "dot.png").string());
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    ASSERT_TRUE(start(program(QStringLiteral(
        "QOR.LoadPictureX QOR.Image, 0, \"%1\"\r\n"
        "Note QOR.Image(0).Width * 320 / 15 & \"x\" & QOR.Image(0).Height\r\n"
        "QOR.LoadPictureX QOR.Image, 0, \"%1.missing\"\r\n"
        "Note QOR.Image(0).Picture.Type\r\n"
        "QOR.LoadPictureX QOR.Image, 0, \"\"\r\n"
        "Note QOR.Image(0).Picture.Type\r\n"
        "QOR.LoadPictureX QOR.Label, 0, \"%1\"\r\n"
        "QOR.LoadPictureX QOR.Button, 9, \"%1\"\r\n"
        "QOR.LoadQORpicture \"%1\"\r\n").arg(png))));
    const QStringList notes = eval("log").split(';');
    ASSERT_GE(notes.size(), 3);
    EXPECT_TRUE(notes[0].startsWith("30x")) << notes[0].toStdString(); // the image takes the picture's size
    EXPECT_EQ(notes[1], "1");   // a missing file keeps the picture
    EXPECT_EQ(notes[2], "0");   // the empty name clears it
    EXPECT_EQ(window().picture().image.size(), QSize(30, 20));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Stub, MetafilesLoadLikeAnyPicture)
{
    // The sample metafiles are 100 x 80 pixels; a file named .bmp is read by
    // its content.
    testsupport::ScratchFolder scratch("qor-host");
    const std::string wmf = (scratch.root() / "clip.wmf").string();
    const std::string emf = (scratch.root() / "clip.bmp").string();
    testsupport::writeFile(wmf, picturetest::samplePlaceableWmf().toStdString());
    testsupport::writeFile(emf, picturetest::sampleEmf().toStdString());
    ASSERT_TRUE(start(program(QStringLiteral(
        "QOR.LoadPictureX QOR.Image, 0, \"%1\"\r\n"
        "Note QOR.Image(0).Width * 320 / 15 & \"x\" & QOR.Image(0).Height\r\n"
        "Set p = LoadPicture(\"%2\")\r\n"
        "QOR.LoadQORpicture \"%2\"\r\n"
        // Type tells the kind the file held: 2 a metafile, 4 an enhanced one;
        // it travels with the picture when a script passes it on.
        "Note QOR.Image(0).Picture.Type & \",\" & p.Type & \",\" & QOR.Picture.Type\r\n"
        "Set QOR.Image(0).Picture = p\r\n"
        "Note QOR.Image(0).Picture.Type\r\n")
                                  .arg(QString::fromStdString(wmf), QString::fromStdString(emf)))));
    const QStringList notes = eval("log").split(';');
    ASSERT_GE(notes.size(), 3);
    EXPECT_TRUE(notes[0].startsWith("100x")) << notes[0].toStdString();
    EXPECT_EQ(notes[1], "2,4,4");
    EXPECT_EQ(notes[2], "4");
    EXPECT_EQ(window().picture().image.size(), QSize(100, 80));
    EXPECT_TRUE(dialogs.shown().empty());
}

// ---- QOR's methods ----

TEST_F(Stub, MethodsAnswerInAnyCase)
{
    ASSERT_TRUE(start(program(lines({
        "Note qor.about = QOR.ABOUT",
        "Note QOR.GetCode = XB.Text",
        "XB.Text = \"changed\"",
        "Note QOR.getcode",
        "QOR.printx \"one\"",
        "QOR.PRINTX \"two\"",
        "QOR.OPENX \"\"",
        "QOR.OPENX2 \"\"",
    }))));
    EXPECT_EQ(eval("log"), "True;True;changed;");
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(Stub, OpenNamesAreTakenLiterally)
{
    testsupport::ScratchFolder scratch("qor-host");
    const std::string odd = (scratch.root() / "a b \"q\"; $(touch x) About").string();
    testsupport::writeFile(odd, "x");
    ASSERT_TRUE(start(program(QStringLiteral("QOR.OPENX \"%1\"\r\nQOR.OPENX2 \"\\x.txt\"")
                                  .arg(QString::fromStdString(odd).replace("\"", "\"\"")))));
    ASSERT_EQ(opener.opened.size(), 1u); // AppPath/\x.txt does not exist: nothing opens
    EXPECT_EQ(opener.opened[0].way, host::OpenWay::OpenFile);
    EXPECT_EQ(opener.opened[0].target.toStdString(), odd);
    EXPECT_FALSE(std::filesystem::exists(scratch.root() / "x"));
    EXPECT_EQ(host::decideOpen("https://example.org/a b").way, host::OpenWay::OpenAddress);
    EXPECT_EQ(host::decideOpen("/bin/true").way, host::OpenWay::StartProgram);
    EXPECT_EQ(host::decideOpen("no such file; rm -rf").way, host::OpenWay::Nothing);
}

TEST_F(Stub, WrongArgumentTypesAreScriptErrors)
{
    const std::pair<const char16_t *, int> cases[] = {
        {u"QOR.LoadObjectX QOR.Button, \"abc\"", 13}, {u"QOR.LoadObjectX QOR.Button, 40000", 6},
        {u"QOR.LoadObjectX \"Button\", 1", 13},     {u"QOR.ObjectSub \"ButtonS\", \"x\", 70000", 6},
        {u"QOR.LoadPictureX QOR.Image, -40000, \"\"", 6},
        // Null is no text, as VBScript converts for a string (CStr).
        {u"QOR.Button(0).Caption = Null", 94}, {u"QOR.OPENX Null", 94},
    };
    for (const auto &[call, number] : cases) {
        EXPECT_FALSE(m_host.engine().executeStatement(call));
        EXPECT_EQ(m_host.engine().error().number, number);
    }
    // The same error from a statement the host runs shows the box.
    EXPECT_FALSE(m_host.run(QStringLiteral("QOR.LoadObjectX QOR.Button, \"abc\"")));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Stub, FailingStatementShowsTheBoxAndEndsTheProgram)
{
    ASSERT_TRUE(start(program(lines({
        "QOR.LoadObjectX QOR.Button, 1",
        "QOR.Button(1).Visible = True",
        "QOR.ObjectSub \"ButtonS\", \"Note 1 : Missing : Note 2\", 1",
        "QOR.show",
    }))));
    click(ElementKind::Button, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(describe(dialogs.shown()[0]),
              describe(platform::messageShown("ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX", "ERROR:", platform::Buttons::Ok,
                                              platform::Icon::Critical, platform::DefaultButton::First,
                                              "Sub or Function not defined\r\nStatement: Note 1 : Missing : Note 2")));
    EXPECT_EQ(endStatus, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, 35); // Sub or Function not defined
    EXPECT_FALSE(m_host.run(QStringLiteral("Note 3"))); // nothing runs after the end
}

TEST_F(Stub, XendEndsAtOnce)
{
    EXPECT_FALSE(start(program(lines({"Note 1", "QOR.XEND", "Note 2"}))));
    EXPECT_EQ(endStatus, 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(m_host.ended());
}

TEST_F(Stub, ClosingTheWindowEndsTheProgram)
{
    ASSERT_TRUE(start(program(lines({"QOR.show"}))));
    window().close();
    EXPECT_EQ(endStatus, 0);
}

TEST_F(Stub, AWindowGoingDeletesEveryElementsWidgetAndKeptElementsFailSafely)
{
    // Every kind, some shown and one with the focus, their events bound: the
    // window's widget tree deletes the widgets after the elements are gone.
    ASSERT_TRUE(start(program(lines({
        "For Each k In Array(QOR.Button, QOR.Label, QOR.TextBox, QOR.List, QOR.CheckBox, QOR.OptionButton, "
        "QOR.PictureBox, QOR.Image, QOR.Dir, QOR.Drive, QOR.File, QOR.Timer)",
        "  For i = 1 To 3",
        "    QOR.LoadObjectX k, i",
        "  Next",
        "Next",
        "QOR.TextBox(2).Visible = True",
        "QOR.List(1).AddItem \"one\"",
        "QOR.ObjectSub \"TextS\", \"Note 1\", 2",
        "QOR.show"}))));
    ASSERT_TRUE(m_host.engine().executeStatement(u"Set kept = QOR.TextBox(2)"));
    std::vector<QPointer<QWidget>> widgets;
    for (int k = 0; k < host::kKindCount; ++k)
        for (int i = 0; i <= 3; ++i)
            if (QWidget *w = widget(ElementKind(k), i))
                widgets.emplace_back(w);
    ASSERT_GE(widgets.size(), 11u * 4u);
    widget(ElementKind::TextBox, 2)->setFocus();

    delete &window();
    for (const QPointer<QWidget> &w : widgets)
        EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(m_host.engine().executeStatement(u"kept.Text = \"x\""));
    EXPECT_EQ(m_host.engine().error().number, host::kObjectUnloaded);
}

// ---- the editor's host ----

TEST_F(Editor, ErrorUnloadsTheWindowAndKeptElementsFailSafely)
{
    vbs::Engine editorEngine;
    editorEngine.addObject(u"QOR", m_host.qorObject());
    m_host.setEventEngine(&editorEngine);
    ASSERT_TRUE(editorEngine.addCode(u"Dim b\r\nSub MAIN\r\n  QOR.LoadObjectX QOR.Button, 1\r\n"
                                     u"  Set b = QOR.Button(1)\r\n  QOR.ObjectSub \"ButtonS\", \"Missing\", 1\r\n"
                                     u"  b.Visible = True\r\n  b.DragMode = 0\r\n  QOR.show\r\nEnd Sub\r\n"));
    ASSERT_TRUE(editorEngine.executeStatement(u"MAIN"));
    click(ElementKind::Button, 1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(m_host.loadedWindow(), nullptr);
    EXPECT_EQ(endStatus, -1);
    // The kept element now answers with a script error, not a crash.
    EXPECT_FALSE(editorEngine.executeStatement(u"b.Caption = \"x\""));
    EXPECT_EQ(editorEngine.error().number, host::kObjectUnloaded);
    // QOR itself builds a new window from its design.
    ASSERT_TRUE(editorEngine.executeStatement(u"QOR.Caption = QOR.Button.Count"));
    EXPECT_EQ(window().windowTitle(), "1");
    EXPECT_EQ(eval("QOR.About"), "");
}

TEST_F(Editor, XendResetsBothEnginesAndKeepsTheWindow)
{
    vbs::Engine editorEngine;
    editorEngine.addObject(u"QOR", m_host.qorObject());
    m_host.setEventEngine(&editorEngine);
    ASSERT_TRUE(editorEngine.addCode(u"Dim x\r\nSub MAIN\r\n  x = 1\r\n  QOR.show\r\n  QOR.XEND\r\n  x = 2\r\nEnd Sub\r\n"));
    editorEngine.executeStatement(u"MAIN");
    EXPECT_NE(m_host.loadedWindow(), nullptr);
    EXPECT_EQ(m_host.eventEngine(), nullptr);
    EXPECT_FALSE(editorEngine.executeStatement(u"MAIN")); // the code is gone
    EXPECT_EQ(eval("QOR.GetCode"), "<error 424>");         // and so is QOR in the host's engine
}

TEST_F(Editor, DraggingMovesTheElementAndShowsWhereOverFreeSurfaceOnly)
{
    window().show();
    EXPECT_TRUE(window().windowTitle().startsWith("W:")) << window().windowTitle().toStdString();
    host::Element *button = element(ElementKind::Button, 0);
    button->setShown(true);
    button->setPlace(QRectF(0, 0, 3, 1));
    QWidget *face = button->widget();
    const QPoint target = window().toPixels(QRectF(2, 1, 0, 0)).topLeft();
    // Positions in the face's own coordinates, taken before each step: the face
    // moves under the pointer as it is dragged.
    auto at = [&](const QPoint &inWindow) { return face->mapFrom(&window(), inWindow); };
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(face, at(target + QPoint(5, 5)));
    QTest::mouseRelease(face, Qt::LeftButton, {}, at(target));
    // The pointer lands on whole pixels: 22 pixels are 330 twips, 1.987952 units of 166.
    const QPointF drop = window().toGrid(target);
    const QString caption = "L:" + host::HostWindow::captionNumber(drop.x()) + " T:" + host::HostWindow::captionNumber(drop.y());
    EXPECT_EQ(window().windowTitle(), caption);
    EXPECT_NEAR(drop.x(), 2, 0.05);
    EXPECT_EQ(face->geometry().topLeft(), target);

    // Dropped onto another element: nothing moves and the caption stays.
    host::Element *label = element(ElementKind::Label, 0);
    label->setShown(true);
    label->setPlace(QRectF(8, 2, 3, 1));
    const QPoint onLabel = window().toPixels(QRectF(9, 2.5, 0, 0)).topLeft();
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(face, Qt::LeftButton, {}, at(onLabel));
    EXPECT_EQ(window().windowTitle(), caption);
    EXPECT_EQ(face->geometry().topLeft(), target);
}

TEST(CaptionNumbers, FollowTheEnginesNumberText)
{
    const std::pair<double, const char *> cases[] = {{3.5, " 3.5"}, {0.25, " .25"}, {0, " 0"}, {-2, "-2"},
                                                     {-0.5, "-.5"}, {2610, " 2610"}, {1.0 / 3, " .3333333"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(host::HostWindow::captionNumber(value), QString::fromUtf8(text)) << value;
}

TEST(BindingTables, DriveListsHaveTheirOwnShortName)
{
    host::Bindings bindings;
    bindings.bind("DriveS", "x", 4);
    bindings.bind("CheckS", "y", 4);
    EXPECT_EQ(bindings.statement(host::BindingTable::Drive, 4), "x");
    EXPECT_EQ(bindings.statement(host::BindingTable::Check, 4), "y");
    EXPECT_EQ(bindings.statement(host::BindingTable::Check, 1000), "");
}

} // namespace
