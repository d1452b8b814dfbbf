// Elements as scripts read them back after real clicks and keys: the values a
// script tests against, the lists the file system fills, the texts it sets.

#include "hostfixture.h"

#include "platform/testing/scratchfolder.h"

#include <QCheckBox>
#include <QListWidget>

using namespace hosttest;
using host::ElementKind;

namespace {

class Elements : public HostFixture {
protected:
    // Runs `statement` on the program's engine; false when it failed.
    bool run(const QString &statement) { return m_host.run(statement); }
};

// ---- check boxes ----

// A shown check box at the top of the window, with a given Value.
class CheckBoxes : public Elements {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(QStringLiteral("Sub MAIN\r\n  QOR.show\r\n  QOR.CheckBox(0).Top = 0\r\n"
                                         "  QOR.CheckBox(0).Visible = True\r\nEnd Sub\r\n")));
        box = qobject_cast<QCheckBox *>(widget(ElementKind::CheckBox, 0));
        ASSERT_NE(box, nullptr);
    }
    void setValue(int value) { ASSERT_TRUE(run(QStringLiteral("QOR.CheckBox(0).Value = %1").arg(value))); }
    QString value() { return eval(QStringLiteral("QOR.CheckBox(0).Value")); }

    QCheckBox *box = nullptr;
};

// 0 unchecked, 1 checked, 2 grayed, read back as set and drawn as such.
TEST_F(CheckBoxes, ValueNumbersTheStatesAsScriptsTestThem)
{
    const struct {
        int value;
        Qt::CheckState drawn;
    } cases[] = {{1, Qt::Checked}, {2, Qt::PartiallyChecked}, {0, Qt::Unchecked}, {1, Qt::Checked}};
    for (const auto &c : cases) {
        setValue(c.value);
        EXPECT_EQ(value(), QString::number(c.value));
        EXPECT_EQ(box->checkState(), c.drawn) << c.value;
        EXPECT_EQ(eval(QStringLiteral("QOR.CheckBox(0) = %1").arg(c.value)), "True") << "the default member is Value";
    }
    ASSERT_TRUE(run(QStringLiteral("Dim n : On Error Resume Next : QOR.CheckBox(0).Value = 3 : n = Err.Number")));
    EXPECT_EQ(eval(QStringLiteral("n")), "380");
    EXPECT_EQ(value(), "1");
    EXPECT_TRUE(errors.empty());
}

// A click or the space bar ticks and clears; from grey it ticks, and it never
// greys the box again.
TEST_F(CheckBoxes, ClicksAndKeysToggleBetweenUncheckedAndChecked)
{
    const struct {
        int from;
        const char *afterEach; // the Value after each of four presses
    } cases[] = {{0, "1010"}, {1, "0101"}, {2, "1010"}};
    for (const auto &c : cases) {
        for (bool byKey : {false, true}) {
            setValue(c.from);
            QString seen;
            for (int press = 0; press < 4; ++press) {
                if (byKey) {
                    box->setFocus();
                    QTest::keyClick(box, Qt::Key_Space);
                } else {
                    click(ElementKind::CheckBox, 0);
                }
                seen += value();
            }
            EXPECT_EQ(seen, QString::fromLatin1(c.afterEach)) << "from " << c.from << (byKey ? " by key" : " by click");
            EXPECT_FALSE(box->isTristate());
        }
    }
}

} // namespace
