// Run: the code tried in the editor's engine, its errors, and the box that
// stops a runaway script.

#include "editorfixture.h"

#include "highlight/codehighlight.h"
#include "platform/qtdialogs.h"
#include "script/engine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace editortest;

namespace {

const std::string kRunawayQuestion =
    "A script of this program has been running for a long time and the editor cannot respond until it ends.\r\n"
    "Stop the script?";

std::string runawayBox()
{
    return platform::describe(platform::messageShown(kRunawayQuestion, "QOR Source Editor", platform::Buttons::YesNo,
                                                     platform::Icon::Question));
}

// A short time-out stands in for the engine's ten seconds.
class RunawayScript : public EditorFixture
{
protected:
    RunawayScript() { scriptTimeoutMs = 100; }
};

TEST_F(RunawayScript, StoppingItLeavesTheEditorUsable)
{
    start();
    const QString endless = QStringLiteral("Sub MAIN\r\nDo\r\nLoop\r\nEnd Sub");
    window->code()->setText(endless);
    dialogs.queueButton(platform::Button::Yes);
    window->run();
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{runawayBox()}); // and no error box
    EXPECT_EQ(window->code()->Text(), endless);

    // The next run starts afresh.
    window->code()->setText(QStringLiteral("Sub MAIN\r\nMsgBox 1\r\nEnd Sub\r\nSub MORE\r\nEnd Sub"));
    window->run();
    EXPECT_TRUE(window->engine().executeStatement(u"MORE"));
}

// Each No lets the script go on, and the question comes again only after
// another whole time-out: within 0.4 s and a 0.1 s time-out, at most four times.
TEST_F(RunawayScript, DecliningLetsItFinish)
{
    start();
    window->code()->setText(QStringLiteral("Dim n\r\nSub MAIN\r\nt = Timer\r\nDo While Timer - t < 0.4\r\nn = n + 1\r\n"
                                           "Loop\r\nEnd Sub"));
    for (int i = 0; i < 8; ++i)
        dialogs.queueButton(platform::Button::No);
    window->run();
    const std::vector<std::string> boxes = shownBoxes();
    EXPECT_GE(boxes.size(), 1u);
    EXPECT_LE(boxes.size(), 4u);
    for (const std::string &box : boxes)
        EXPECT_EQ(box, runawayBox());
    vbs::Variant n;
    ASSERT_TRUE(window->engine().evaluate(u"n > 0", n));
    EXPECT_TRUE(n.asBool()); // MAIN ran to its end
}

// The boxes as the user meets them: real Qt boxes, answered by clicks. The
// test answers each box as it comes up, from a timer: that timer only ticks
// while a script runs if the editor serves its events meanwhile.
class RunawayScriptBoxes : public RunawayScript
{
protected:
    RunawayScriptBoxes() { realBoxes = &qtBoxes; }

    void SetUp() override
    {
        RunawayScript::SetUp();
        // Should the script never stop, the test fails instead of hanging.
        watchdog = std::thread([this] {
            std::unique_lock<std::mutex> lock(watchdogMutex);
            if (!watchdogDone.wait_for(lock, std::chrono::seconds(10), [this] { return finished; }))
                window->engine().interrupt();
        });
    }
    void TearDown() override
    {
        {
            std::lock_guard<std::mutex> lock(watchdogMutex);
            finished = true;
        }
        watchdogDone.notify_all();
        watchdog.join();
    }

    // Calls `answer` with each box that comes up, and `meanwhile` on every
    // tick of the answering timer (every 5 ms of served events).
    void answerBoxes(std::function<void(QMessageBox &)> answer, std::function<void()> meanwhile = {})
    {
        auto *timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, [answer, meanwhile, this] {
            if (meanwhile)
                meanwhile();
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == lastBox)
                return;
            lastBox = box;
            answer(*box);
        });
        timer->start(5);
    }

    static void click(QMessageBox &box, QMessageBox::StandardButton button)
    {
        QAbstractButton *pressed = box.button(button);
        if (!pressed) {
            ADD_FAILURE() << "unexpected box: " << box.text().toStdString();
            box.reject();
            return;
        }
        QTest::mouseClick(pressed, Qt::LeftButton);
    }

    platform::QtDialogs qtBoxes;
    QPointer<QMessageBox> lastBox;
    std::thread watchdog;
    std::mutex watchdogMutex;
    std::condition_variable watchdogDone;
    bool finished = false;
};

// No, and the script goes on; the window is painted while it runs; the
// question comes again one time-out later; Yes stops it.
TEST_F(RunawayScriptBoxes, NoThenYes)
{
    start();
    const QString endless = QStringLiteral("Sub MAIN\r\nDo\r\nLoop\r\nEnd Sub");
    window->code()->setText(endless);
    QWidget *painted = window->banner()->viewport();
    int paintsBetween = 0;
    struct PaintCounter : QObject {
        int *count = nullptr;
        bool counting = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (counting && event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paintsBetween;
    painted->installEventFilter(&counter);

    std::vector<std::string> questions;
    QElapsedTimer sinceNo;
    qint64 msBetween = -1;
    answerBoxes(
        [&](QMessageBox &box) {
            questions.push_back(box.text().toStdString());
            if (questions.size() == 1) {
                counter.counting = true;
                sinceNo.start();
                click(box, QMessageBox::No);
            } else {
                counter.counting = false;
                msBetween = sinceNo.elapsed();
                click(box, QMessageBox::Yes);
            }
        },
        [&] {
            if (counter.counting)
                painted->update();
        });
    window->run();

    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], QString::fromStdString(kRunawayQuestion).replace(u"\r\n"_qs, u"\n"_qs).toStdString());
    EXPECT_EQ(questions[1], questions[0]);
    EXPECT_GE(msBetween, 100); // a whole time-out after No
    EXPECT_GT(paintsBetween, 0);
    EXPECT_EQ(window->code()->Text(), endless);
    EXPECT_FALSE(window->engine().busy());
}

} // namespace

namespace {

class RunErrors : public EditorFixture
{
};

// An error in the editor's code names its line and puts the caret there; an
// error of the statement MAIN itself (no Sub MAIN) has no line in the code.
TEST_F(RunErrors, TheBoxSaysWhatAndWhere)
{
    struct Case {
        const char *name;
        const char *code;
        std::string box;
        int caretLine; // -1: the caret stays
    };
    const Case cases[] = {
        {"no Sub MAIN", "Sub MAINX\r\nEnd Sub", "Sub or Function not defined", -1},
        {"run-time error", "Sub MAIN\r\nDim a\r\n  a = 1 / 0\r\nEnd Sub", "Division by zero\r\nLine 3: a = 1 / 0", 2},
        {"syntax error", "Sub MAIN\r\nIf Then\r\nEnd Sub", "", 1},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = platform::ScriptedDialogs();
        window->code()->setText(QString::fromLatin1(c.code));
        window->code()->setSelStart(0);
        const QString text = window->code()->Text();
        window->run();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const platform::ShownBox &box = dialogs.shown()[0];
        EXPECT_EQ(box.title, "ERROR:");
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        if (!c.box.empty()) {
            EXPECT_EQ(box.text, "ERROR: " + c.box);
        } else {
            EXPECT_EQ(box.text.rfind("ERROR: ", 0), 0u);
        }
        EXPECT_EQ(window->code()->LineIndex(), c.caretLine < 0 ? 0 : c.caretLine);
        // The line is selected, without its break.
        const QString selected = c.caretLine < 0 ? QString() : text.split(u"\r\n"_qs)[c.caretLine];
        EXPECT_EQ(window->code()->SelText(), selected);
        EXPECT_EQ(window->code()->Text(), text);
        // Nothing of the failed program stays in the engine.
        EXPECT_FALSE(window->engine().executeStatement(u"MAINX"));
    }
}

TEST_F(RunErrors, TwoRunsDoNotSeeEachOthersSubs)
{
    start();
    window->code()->setText(QStringLiteral("Dim kept\r\nSub MAIN\r\nkept = 5\r\nEnd Sub\r\nSub FIRST\r\nEnd Sub"));
    window->run();
    ASSERT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(window->engine().executeStatement(u"FIRST"));

    window->code()->setText(QStringLiteral("Sub MAIN\r\nFIRST\r\nEnd Sub"));
    window->run();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "ERROR: Sub or Function not defined\r\nLine 2: FIRST");
    vbs::Variant kept;
    ASSERT_TRUE(window->engine().evaluate(u"IsEmpty(kept)", kept));
    EXPECT_TRUE(kept.asBool());
}

TEST_F(RunErrors, ScriptBoxesAreTheEditorsBoxes)
{
    start();
    window->code()->setText(QStringLiteral("Sub MAIN\r\nMsgBox \"hi\", vbExclamation, \"T\"\r\nEnd Sub"));
    window->run();
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{platform::describe(platform::messageShown(
                                "hi", "T", platform::Buttons::Ok, platform::Icon::Exclamation))});
}

} // namespace
