// The editor window's own host methods, reached by a script that holds the
// window.

#include "editorfixture.h"

#include "editor/printsurface.h"
#include "highlight/codehighlight.h"
#include "script/engine.h"

using namespace editortest;

namespace {

class EditorObjectTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        start();
        script.addObject(u"QOR", window->scriptObject());
    }
    // Runs `statement` in an engine that holds the editor window as QOR.
    bool run(std::u16string_view statement) { return script.executeStatement(statement); }

    vbs::Engine script;
};

TEST_F(EditorObjectTest, BoxesOfGetCodeAndAbout)
{
    window->code()->setText(QStringLiteral("MsgBox 1"));
    ASSERT_TRUE(run(u"QOR.GetCode"));
    ASSERT_TRUE(run(u"QOR.About"));
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{
                                platform::describe(platform::messageShown("QOR CODE Of This Program:\r\nMsgBox 1", "QOR",
                                                                          platform::Buttons::Ok,
                                                                          platform::Icon::Exclamation)),
                                platform::describe(platform::messageShown(
                                    "This Function Locked In QOR Source Editor!!!\r\n", "QOR About",
                                    platform::Buttons::Ok, platform::Icon::Information)),
                            }));
}

TEST_F(EditorObjectTest, OpenxAndOpenx2)
{
    testsupport::writeFile(path("a b; $(x)"), "x");
    testsupport::writeFile(path("doc.txt"), "x");
    ASSERT_TRUE(run(u"QOR.OPENX \"\": QOR.OPENX2 \"\""));
    ASSERT_TRUE(script.executeStatement(u"QOR.OPENX \"" + qpath("a b; $(x)").toStdU16String()
                                        + u"\": QOR.OPENX2 \"doc.txt\""));
    EXPECT_EQ(opener.opened, (std::vector<QString>{qpath("a b; $(x)"), qpath("doc.txt")}));
    // Only a wrong argument reaches the script.
    EXPECT_FALSE(run(u"QOR.OPENX"));
    EXPECT_EQ(script.error().number, 450);
}

TEST_F(EditorObjectTest, PrintxPrintsOnTheWindowsOwnSurface)
{
    ASSERT_TRUE(run(u"QOR.PRINTX \"first\": QOR.PRINTX 42"));
    EXPECT_EQ(window->printSurface()->printedLines(), (QStringList{QStringLiteral("first"), QStringLiteral("42")}));
}

TEST_F(EditorObjectTest, XendRegistersTheWindowInTheEditorsEngine)
{
    window->engine().addCode(u"Sub Leftover\r\nEnd Sub");
    ASSERT_TRUE(run(u"QOR.XEND"));
    // The editor's engine now holds the window as QOR, and nothing else.
    EXPECT_FALSE(window->engine().executeStatement(u"Leftover"));
    ASSERT_TRUE(window->engine().executeStatement(u"QOR.About"));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

} // namespace
