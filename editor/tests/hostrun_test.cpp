// Run with the host window: what a program run from the editor shows, its
// events running its subs in the editor's engine, and the drag toggle.

#include "editorfixture.h"

#include "highlight/codehighlight.h"
#include "host/controlarray.h"
#include "host/element.h"
#include "host/host.h"
#include "host/hostwindow.h"
#include "script/object.h"

#include <QAction>
#include <QTest>

using namespace editortest;
using editor::EditorWindow;
using host::DragMode;
using host::ElementKind;

namespace {

// A button bound to CLICKED, which says so in a box.
const QString kButtonProgram = QStringLiteral(
    "Sub MAIN\r\nQOR.visible = true\r\nQOR.show\r\nQOR.LoadObjectX QOR.Button, 1\r\n"
    "QOR.ObjectSub \"ButtonS\", \"CLICKED\", 1\r\nQOR.Button(1).visible = true\r\nEnd Sub\r\n"
    "Sub CLICKED\r\nMsgBox \"clicked\"\r\nEnd Sub\r\n");

std::string clickedBox()
{
    return platform::describe(platform::messageShown("clicked", "", platform::Buttons::Ok, platform::Icon::None));
}

class HostRun : public EditorFixture
{
protected:
    host::HostWindow *hostWindow() const { return window->host().loadedWindow(); }
    host::Element *element(ElementKind kind, int index) const
    {
        return hostWindow() ? hostWindow()->array(kind).element(index) : nullptr;
    }
    void clickButton(int index)
    {
        host::Element *button = element(ElementKind::Button, index);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button->widget(), Qt::LeftButton);
    }
};

TEST_F(HostRun, TheSkeletonShowsTheHostWindow)
{
    start();
    EXPECT_EQ(window->host().loadedWindow(), nullptr);
    window->run();
    EXPECT_TRUE(dialogs.shown().empty()) << shownBoxes().front();
    ASSERT_NE(hostWindow(), nullptr);
    EXPECT_TRUE(hostWindow()->isVisible());
    // It stays after MAIN returned, and keeps its elements for the next run.
    window->code()->setText(kButtonProgram);
    window->run();
    window->code()->setText(EditorWindow::newSkeleton());
    window->run();
    EXPECT_NE(element(ElementKind::Button, 1), nullptr);
}

TEST_F(HostRun, ABoundButtonRunsItsSubInTheEditor)
{
    start();
    window->toggleDrag(); // clicks, not drags
    window->code()->setText(kButtonProgram);
    window->run();
    ASSERT_TRUE(dialogs.shown().empty());
    clickButton(1);
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{clickedBox()});
}

TEST_F(HostRun, AfterXendOrAFailedRunEventsRunNothing)
{
    start();
    window->toggleDrag();
    window->code()->setText(kButtonProgram + QStringLiteral("Sub STOPIT\r\nQOR.XEND\r\nEnd Sub\r\n"));
    window->run();
    window->engine().executeStatement(u"STOPIT"); // XEND resets the engine under it
    clickButton(1);
    EXPECT_TRUE(dialogs.shown().empty());

    window->run();
    clickButton(1);
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // A run that fails leaves events nothing to run.
    window->code()->setText(QStringLiteral("Sub CLICKED\r\nMsgBox 2\r\nEnd Sub\r\nSub MAIN\r\nx = 1 / 0\r\nEnd Sub"));
    window->run();
    ASSERT_EQ(dialogs.shown().size(), 2u); // the error box
    clickButton(1);
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// The box keeps its one line and tells what failed and where in its detail;
// the line is selected in the code.
TEST_F(HostRun, ABoundSubThatFailsSaysWhereAndSelectsItsLine)
{
    start();
    window->toggleDrag();
    window->code()->setText(QStringLiteral(
        "Sub MAIN\r\nQOR.LoadObjectX QOR.Button, 1\r\nQOR.ObjectSub \"ButtonS\", \"CLICKED\", 1\r\n"
        "QOR.Button(1).visible = true\r\nQOR.show\r\nEnd Sub\r\nSub CLICKED\r\n  x = 1 / 0\r\nEnd Sub"));
    window->run();
    window->code()->setSelStart(0);
    clickButton(1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(describe(dialogs.shown()[0]),
              describe(platform::messageShown("ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX", "ERROR:", platform::Buttons::Ok,
                                              platform::Icon::Critical, platform::DefaultButton::First,
                                              "Division by zero\r\nLine 8: x = 1 / 0")));
    EXPECT_EQ(window->code()->LineIndex(), 7);
    EXPECT_EQ(window->code()->SelText(), QStringLiteral("  x = 1 / 0"));
    // The host window was unloaded; the next run builds it afresh.
    EXPECT_EQ(hostWindow(), nullptr);
    window->run();
    ASSERT_NE(hostWindow(), nullptr);
    EXPECT_TRUE(hostWindow()->isVisible());
}

TEST_F(HostRun, AThousandRunsLeaveNothingBehind)
{
    // Runs that build the window, make script objects and handle a click, and
    // every tenth a run that fails and unloads the window: each run starts
    // afresh, and leaves no more objects alive than the run before it did
    // (the sanitizer build's leak check at exit finds nothing left either).
    start();
    window->toggleDrag();
    const QString working = kButtonProgram
                            + QStringLiteral("Class Item\r\nPublic Other\r\nEnd Class\r\n"
                                             "Dim kept\r\nSub KEEP\r\nSet kept = New Item\r\n"
                                             "Set kept.Other = New Item\r\nSet kept.Other.Other = kept\r\nEnd Sub\r\n");
    const QString failing = QStringLiteral("Sub MAIN\r\nQOR.show\r\nx = 1 / 0\r\nEnd Sub\r\n");
    size_t boxes = 0;
    // The objects alive after the first working runs (the engine's Err, the
    // host's window objects), which later runs must come back to.
    long liveAfterWarmUp = 0;
    for (int i = 0; i < 1000; ++i) {
        const bool fails = i % 10 == 9;
        window->code()->setText(fails ? failing : working);
        window->run();
        if (fails) {
            ASSERT_EQ(dialogs.shown().size(), ++boxes) << "run " << i;
            continue;
        }
        ASSERT_TRUE(window->engine().executeStatement(u"KEEP")) << "run " << i;
        clickButton(1);
        boxes += 1;
        ASSERT_EQ(dialogs.shown().size(), boxes) << "run " << i;
        if (i == 10) {
            liveAfterWarmUp = vbs::Object::liveCount();
        } else if (i > 10 && i % 10 == 0) {
            ASSERT_EQ(vbs::Object::liveCount(), liveAfterWarmUp) << "run " << i;
        }
    }
}

// The ten arrays the toggle changes, and their element 0's initial mode.
struct DragArray {
    ElementKind kind;
    DragMode initial;
};
const DragArray kToggled[] = {
    {ElementKind::Button, DragMode::Automatic},   {ElementKind::PictureBox, DragMode::Automatic},
    {ElementKind::List, DragMode::Automatic},     {ElementKind::TextBox, DragMode::Automatic},
    {ElementKind::Label, DragMode::Automatic},    {ElementKind::OptionButton, DragMode::Automatic},
    {ElementKind::File, DragMode::Manual},        {ElementKind::Drive, DragMode::Manual},
    {ElementKind::Dir, DragMode::Manual},         {ElementKind::CheckBox, DragMode::Automatic},
};

TEST_F(HostRun, TheDragToggle)
{
    start();
    QAction *check = window->dragCheck();
    ASSERT_TRUE(check->isChecked());
    ASSERT_EQ(hostWindow(), nullptr);
    for (const DragArray &array : kToggled)
        EXPECT_EQ(window->host().window().array(array.kind).model().dragMode(), array.initial);
    window->host().unloadWindow();

    // First choice: the mark clears, element 0 of the ten arrays is manual, and
    // the host window was created for it, hidden.
    check->trigger();
    EXPECT_FALSE(check->isChecked());
    ASSERT_NE(hostWindow(), nullptr);
    EXPECT_FALSE(hostWindow()->isVisible());
    for (const DragArray &array : kToggled)
        EXPECT_EQ(element(array.kind, 0)->dragMode(), DragMode::Manual);
    EXPECT_EQ(element(ElementKind::Image, 0)->dragMode(), DragMode::Automatic); // images stay draggable

    // Elements a program loads take element 0's mode; index 150 is out of reach.
    window->code()->setText(QStringLiteral("Sub MAIN\r\nQOR.LoadObjectX QOR.Button, 5\r\n"
                                           "QOR.LoadObjectX QOR.Button, 150\r\nQOR.LoadObjectX QOR.Image, 2\r\n"
                                           "End Sub"));
    window->run();
    ASSERT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(element(ElementKind::Button, 5)->dragMode(), DragMode::Manual);

    // Second choice: automatic everywhere in reach, File, Drive and Dir included.
    check->trigger();
    EXPECT_TRUE(check->isChecked());
    for (const DragArray &array : kToggled)
        EXPECT_EQ(element(array.kind, 0)->dragMode(), DragMode::Automatic);
    EXPECT_EQ(element(ElementKind::Button, 5)->dragMode(), DragMode::Automatic);
    EXPECT_EQ(element(ElementKind::Button, 150)->dragMode(), DragMode::Manual);
    EXPECT_FALSE(hostWindow()->isVisible());

    // Unloaded and loaded again, the window starts from its design; the mark
    // is not consulted.
    check->trigger();
    window->host().unloadWindow();
    EXPECT_EQ(window->host().window().array(ElementKind::Button).model().dragMode(), DragMode::Automatic);
    EXPECT_FALSE(check->isChecked());
}

} // namespace
