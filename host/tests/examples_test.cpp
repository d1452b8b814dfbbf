// The example programs, run in a stub's host and driven as a person would.

#include "hostfixture.h"

#include "host/colors.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <filesystem>

using namespace hosttest;
using host::ElementKind;

namespace {

QString example(const char *name)
{
    QFile file(QStringLiteral(QOR_EXAMPLES_DIR "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

class Examples : public HostFixture {};

TEST_F(Examples, CalculatorAddsAndDivides)
{
    ASSERT_TRUE(start(example("calculator.qor")));
    auto *display = qobject_cast<QLabel *>(widget(ElementKind::Label, 0));
    ASSERT_NE(display, nullptr);
    // Keys by index: 7 8 9 / | 4 5 6 * | 1 2 3 - | 0 C = +
    for (int key : {9, 10, 16, 11, 15})  // 1 2 + 3 =
        click(ElementKind::Button, key);
    EXPECT_EQ(display->text(), "15");
    for (int key : {4, 10, 15})  // / 2 =
        click(ElementKind::Button, key);
    EXPECT_EQ(display->text(), "7.5");
    for (int key : {4, 13, 15})  // / 0 =
        click(ElementKind::Button, key);
    EXPECT_EQ(display->text(), "Cannot divide by zero");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Examples, FileBrowserListsFollowOneAnother)
{
    ASSERT_TRUE(start(example("filebrowser.qor")));
    auto *folders = qobject_cast<QListWidget *>(widget(ElementKind::Dir, 0));
    auto *files = qobject_cast<QListWidget *>(widget(ElementKind::File, 0));
    // Open the folder of the examples themselves.
    ASSERT_TRUE(m_host.run(QStringLiteral("QOR.Dir(0).Path = \"" QOR_EXAMPLES_DIR "\"")));
    EXPECT_FALSE(files->findItems("calculator.qor", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral(QOR_EXAMPLES_DIR));
    // Double-clicking a file opens it.
    const QList<QListWidgetItem *> found = files->findItems("ball.png", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    files->scrollToItem(found[0]);
    files->doItemsLayout();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].target, QStringLiteral(QOR_EXAMPLES_DIR "/ball.png"));
    // Choosing a drive opens its root folder, and the files follow.
    auto *drives = qobject_cast<QComboBox *>(widget(ElementKind::Drive, 0));
    drives->setCurrentIndex(drives->findText(QDir::homePath()));
    EXPECT_EQ(eval("QOR.File(0).Path"), QDir::homePath());
    drives->setCurrentIndex(drives->findText("/"));
    EXPECT_EQ(eval("QOR.Dir(0).Path & \"|\" & QOR.File(0).Path"), "/|/");
    EXPECT_GT(folders->count(), 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Examples, AnimationMovesTheBallWithTheTimer)
{
    ASSERT_TRUE(start(example("animation.qor")));
    const QPoint before = widget(ElementKind::PictureBox, 0)->pos();
    QTest::qWait(200);
    EXPECT_NE(widget(ElementKind::PictureBox, 0)->pos(), before);
    click(ElementKind::Button, 1);  // Pause
    EXPECT_EQ(eval("QOR.Button(1).Caption"), "Go on");
    const QPoint paused = widget(ElementKind::PictureBox, 0)->pos();
    QTest::qWait(100);
    EXPECT_EQ(widget(ElementKind::PictureBox, 0)->pos(), paused);
    EXPECT_TRUE(dialogs.shown().empty());
}

// ---- readable on their windows ----

// How far apart two OLE colours are in lightness, 0 to 1.
double contrast(quint32 a, quint32 b)
{
    return std::abs(host::colorFromOle(a).lightnessF() - host::colorFromOle(b).lightnessF());
}

constexpr double kReadable = 0.4;

class ExampleTexts : public HostFixture, public testing::WithParamInterface<const char *> {};

// Labels are transparent: their text must stand out from the window behind it.
TEST_P(ExampleTexts, LabelsReadOnTheWindow)
{
    ASSERT_TRUE(start(example(GetParam())));
    window().array(ElementKind::Label).forEach([this](const host::Element &label) {
        if (label.isShown()) {
            EXPECT_GE(contrast(label.foreColor(), window().backColor()), kReadable) << GetParam() << " label " << label.index();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTexts,
                         testing::Values("hello.qor", "calculator.qor", "filebrowser.qor", "animation.qor"));

// The greeting prints in a colour that reads on the window, on free surface:
// the window starts black and prints in black, and the button starts at 0, 0.
TEST_F(Examples, HelloPrintsItsGreetingReadably)
{
    ASSERT_TRUE(start(example("hello.qor")));
    EXPECT_GE(contrast(window().foreColor(), window().backColor()), kReadable);
    const QImage drawn = window().grab().toImage();
    const QColor ink = host::colorFromOle(window().foreColor());
    const int lineHeight = QFontMetrics(window().font()).height();
    int inked = 0;
    for (int y = 0; y < lineHeight; ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += drawn.pixelColor(x, y) == ink;
    EXPECT_GT(inked, 20) << "the greeting is drawn";
    const QRect line(0, 0, window().width(), lineHeight);
    EXPECT_FALSE(widget(ElementKind::Button, 1)->geometry().intersects(line));
    click(ElementKind::Button, 1);
    EXPECT_EQ(endStatus, 0);
}

} // namespace
