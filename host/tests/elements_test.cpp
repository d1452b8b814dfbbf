// Elements as scripts read them back after real clicks and keys: the values a
// script tests against, the lists the file system fills, the texts it sets.

#include "hostfixture.h"

#include "host/colors.h"
#include "platform/testing/scratchfolder.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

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

// Option buttons and check boxes fill their place with their BackColor, as
// the platform's do, so that their captions read on the black window of the
// design; a copy made by LoadObjectX does too.
TEST_F(Elements, OptionAndCheckCaptionsSitOnTheirOwnBackground)
{
    ASSERT_TRUE(start(QStringLiteral("Sub MAIN\r\n  QOR.show\r\n  QOR.CheckBox(0).Top = 0\r\n"
                                     "  QOR.OptionButton(0).Visible = True\r\n  QOR.CheckBox(0).Visible = True\r\n"
                                     "  QOR.LoadObjectX QOR.OptionButton, 1\r\n  QOR.OptionButton(1).Top = 2.5\r\n"
                                     "  QOR.OptionButton(1).Visible = True\r\nEnd Sub\r\n")));
    const QImage drawn = window().grab().toImage();
    const QColor face = host::colorFromOle(0x8000000Fu);
    ASSERT_NE(face, QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::black)) << "the window itself";
    for (const auto &[kind, index] : {std::pair{ElementKind::OptionButton, 0}, std::pair{ElementKind::CheckBox, 0},
                                      std::pair{ElementKind::OptionButton, 1}}) {
        QWidget *w = widget(kind, index);
        ASSERT_NE(w, nullptr);
        // The right end of the element, past its caption.
        const QPoint inside = w->geometry().topRight() + QPoint(-3, w->height() / 2);
        EXPECT_EQ(drawn.pixelColor(inside), face) << int(kind) << "," << index;
        EXPECT_EQ(eval(QStringLiteral("QOR.%1(%2).BackColor").arg(kind == ElementKind::CheckBox ? "CheckBox" : "OptionButton").arg(index)),
                  QString::number(qint32(0x8000000Fu)));
    }
}

// ---- file lists ----

// Collects what Qt would print on standard error while it lives.
class QtMessages {
public:
    QtMessages() { s_seen = &m_seen; m_previous = qInstallMessageHandler(&QtMessages::note); }
    ~QtMessages()
    {
        qInstallMessageHandler(m_previous);
        s_seen = nullptr;
    }
    const QStringList &seen() const { return m_seen; }

private:
    static void note(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (s_seen)
            *s_seen << message.left(200);
    }
    static inline QStringList *s_seen = nullptr;
    QStringList m_seen;
    QtMessageHandler m_previous;
};

// A file list shows the files its Pattern names, without regard to case; a
// pattern that names nothing a wildcard can say shows nothing and prints
// nothing, however large it is.
TEST_F(Elements, FileListShowsWhatItsPatternMatchesAndNothingForAPatternThatDoesNotTranslate)
{
    testsupport::ScratchFolder scratch("qor-files");
    for (const char *name : {"a.txt", "B.TXT", "c.doc", "notes"})
        testsupport::writeFile(scratch.path(name), "x");
    ASSERT_TRUE(start(QStringLiteral("Sub MAIN\r\n  QOR.File(0).Path = \"%1\"\r\nEnd Sub\r\n")
                          .arg(QString::fromStdString(scratch.path()))));
    auto *list = qobject_cast<QListWidget *>(widget(ElementKind::File, 0));
    ASSERT_NE(list, nullptr);
    const auto shown = [list] {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names.join(QLatin1Char(';'));
    };

    const struct {
        const char *statement;
        const char *shown;
    } cases[] = {
        {R"q(QOR.File(0).Pattern = "*.*")q", "a.txt;B.TXT;c.doc;notes"},
        {R"q(QOR.File(0).Pattern = "*.TXT")q", "a.txt;B.TXT"},
        {R"q(QOR.File(0).Pattern = " *.doc ; ?.txt")q", "a.txt;B.TXT;c.doc"},
        {R"q(QOR.File(0).Pattern = "[")q", ""},
        {R"q(QOR.File(0).Pattern = "*.doc;[abc")q", "c.doc"},
        {R"q(QOR.File(0).Pattern = String(100000, "*") & "x")q", ""},
        {R"q(QOR.File(0).Pattern = String(100000, "?"))q", ""},
        {R"q(QOR.File(0).Pattern = String(100000, "[") & ";*.doc")q", "c.doc"},
        {R"q(QOR.File(0).FileName = "[*")q", ""},
        {R"q(QOR.File(0).FileName = "*s")q", "notes"},
        {R"q(QOR.File(0).Pattern = "")q", "a.txt;B.TXT;c.doc;notes"},
    };
    for (const auto &c : cases) {
        QtMessages messages;
        ASSERT_TRUE(run(QString::fromUtf8(c.statement))) << c.statement;
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown)) << c.statement;
        // The list reads the folder again on Refresh and when it changes folder.
        ASSERT_TRUE(run(QStringLiteral("QOR.File(0).Refresh : QOR.File(0).Path = QOR.File(0).Path")));
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown)) << c.statement;
        EXPECT_EQ(eval(QStringLiteral("QOR.File(0).ListCount")), QString::number(list->count()));
        EXPECT_TRUE(messages.seen().isEmpty()) << c.statement << ": " << messages.seen().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(errors.empty());
}

// ---- text boxes ----

// A text box gives back the very characters a script gave it, whatever the
// widget makes of them: every kind of line break, and the characters the
// widget would take for breaks or spaces. XB is a text box too.
TEST_F(Elements, TextBoxesGiveBackTheTextAsSet)
{
    ASSERT_TRUE(start(QStringLiteral("Sub MAIN\r\nEnd Sub\r\n")));
    ASSERT_TRUE(run(QStringLiteral(
        "Dim t : t = \"one\" & vbCrLf & \"two\" & vbLf & \"three\" & vbCr & \"four\" & vbCrLf & vbCrLf & ChrW(&H2029) & "
        "ChrW(&HA0) & ChrW(&HFDD0) & vbTab & \"end\" & vbCrLf")));
    for (const char *box : {"XB", "QOR.TextBox(0)", "QOR.XB"}) {
        ASSERT_TRUE(run(QStringLiteral("%1.Text = t").arg(QString::fromLatin1(box))));
        EXPECT_EQ(eval(QStringLiteral("%1.Text = t").arg(QString::fromLatin1(box))), "True") << box;
        EXPECT_EQ(eval(QStringLiteral("Len(%1.Text) & \" \" & Len(%1)").arg(QString::fromLatin1(box))), "32 32") << box;
    }
    EXPECT_EQ(eval(QStringLiteral("QOR.GetCode = t")), "True");
    // A hidden box lays no text out; shown, it shows lines, broken at U+2029
    // and U+FDD0 as well.
    auto *edit = qobject_cast<QPlainTextEdit *>(widget(ElementKind::TextBox, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->document()->isEmpty());
    ASSERT_TRUE(run(QStringLiteral("QOR.TextBox(0).Visible = True")));
    EXPECT_EQ(eval(QStringLiteral("QOR.TextBox(0).Text = t")), "True");
    EXPECT_EQ(edit->blockCount(), 9);
    EXPECT_EQ(edit->document()->findBlockByNumber(1).text(), "two");
    EXPECT_TRUE(errors.empty());
}

// The selection of a hidden box, which has not laid its text out, is taken in
// that text all the same.
TEST_F(Elements, AHiddenBoxSelectsInItsText)
{
    ASSERT_TRUE(start(QStringLiteral("Sub MAIN\r\nEnd Sub\r\n")));
    ASSERT_TRUE(run(QStringLiteral("XB.Text = \"abcdef\" : XB.SelStart = 2 : XB.SelLength = 3")));
    EXPECT_EQ(eval(QStringLiteral("XB.SelText & \",\" & XB.SelStart & \",\" & XB.SelLength")), "cde,2,3");
    ASSERT_TRUE(run(QStringLiteral("XB.Text = \"xyz\" : XB.SelText = \"Q\"")));
    EXPECT_EQ(eval(QStringLiteral("XB.Text")), "Qxyz");
    EXPECT_TRUE(errors.empty());
}

// What the user types joins the text, each typed line break as CR LF; MaxLength
// holds against typing and against the script.
TEST_F(Elements, TypedTextJoinsTheTextWithCrLfBreaks)
{
    ASSERT_TRUE(start(QStringLiteral("Sub MAIN\r\n  QOR.show\r\n  QOR.TextBox(0).Visible = True\r\n"
                                     "  QOR.TextBox(0).Text = \"ab\" & vbCrLf & \"cd\"\r\nEnd Sub\r\n")));
    auto *edit = qobject_cast<QPlainTextEdit *>(widget(ElementKind::TextBox, 0));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("ef"));
    EXPECT_EQ(eval(QStringLiteral("QOR.TextBox(0).Text = \"ab\" & vbCrLf & \"cd\" & vbCrLf & \"ef\"")), "True");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(eval(QStringLiteral("QOR.TextBox(0).Text = \"ab\" & vbCrLf & \"cd\"")), "True");

    ASSERT_TRUE(run(QStringLiteral("QOR.TextBox(0).MaxLength = 5")));
    EXPECT_EQ(eval(QStringLiteral("QOR.TextBox(0).Text = \"ab\" & vbCrLf & \"c\"")), "True");
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    EXPECT_EQ(eval(QStringLiteral("Len(QOR.TextBox(0).Text)")), "5");
    ASSERT_TRUE(run(QStringLiteral("QOR.TextBox(0).Text = \"123456789\"")));
    EXPECT_EQ(eval(QStringLiteral("QOR.TextBox(0).Text")), "12345");
    EXPECT_TRUE(errors.empty());
}

} // namespace
