// The Qt boxes on the offscreen platform: each test arranges for a timer to
// inspect the modal box once it is up and to press one of its buttons.

#include "platform/qtdialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace platform;

namespace {

// Runs `inspect` on the modal widget as soon as one is shown.
void whenModal(std::function<void(QWidget *)> inspect)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, inspect]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        inspect(modal);
    });
    timer->start(5);
}

} // namespace

TEST(QtDialogs, MessageBoxShowsTextTitleButtonsAndIcon)
{
    const struct {
        Buttons buttons;
        Icon icon;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButtons offered;
        QMessageBox::Icon qtIcon;
        Button answer;
    } cases[] = {
        {Buttons::YesNo, Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, Button::Yes},
        {Buttons::YesNo, Icon::Question, QMessageBox::No, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, Button::No},
        {Buttons::Ok, Icon::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical, Button::Ok},
        {Buttons::Ok, Icon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning, Button::Ok},
        {Buttons::OkCancel, Icon::Information, QMessageBox::Cancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Information, Button::Cancel},
    };
    for (const auto &c : cases) {
        bool inspected = false;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_TRUE(box);
            inspected = true;
            EXPECT_EQ(box->text(), QStringLiteral("First line\nsecond line \u00e9"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("ERROR:"));
            EXPECT_EQ(box->standardButtons(), c.offered);
            EXPECT_EQ(box->icon(), c.qtIcon);
            EXPECT_TRUE(box->detailedText().isEmpty());
            box->button(c.press)->click();
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.messageBox("First line\r\nsecond line \xc3\xa9", "ERROR:", c.buttons, c.icon), c.answer);
        EXPECT_TRUE(inspected);
    }
}

TEST(QtDialogs, EveryButtonSetWithItsDefaultButtonAndEscape)
{
    const struct {
        Buttons buttons;
        DefaultButton which;
        QMessageBox::StandardButtons offered;
        QMessageBox::StandardButton focused;
        QMessageBox::StandardButton press; // NoButton: Escape
        Button answer;
    } cases[] = {
        {Buttons::AbortRetryIgnore, DefaultButton::Second, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Retry, QMessageBox::Ignore, Button::Ignore},
        {Buttons::AbortRetryIgnore, DefaultButton::First, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Abort, QMessageBox::NoButton, Button::Abort},
        {Buttons::RetryCancel, DefaultButton::First, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
         QMessageBox::Retry, Button::Retry},
        {Buttons::RetryCancel, DefaultButton::Third, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel,
         QMessageBox::NoButton, Button::Cancel},
        {Buttons::YesNoCancel, DefaultButton::Third, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::No, Button::No},
        {Buttons::YesNo, DefaultButton::Second, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::NoButton, Button::No},
        {Buttons::Ok, DefaultButton::Second, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton, Button::Ok},
    };
    for (const auto &c : cases) {
        bool inspected = false;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_TRUE(box);
            inspected = true;
            EXPECT_EQ(box->standardButtons(), c.offered);
            EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()), box->button(c.focused));
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.messageBox("Disk not ready", "T", c.buttons, Icon::Exclamation, c.which), c.answer)
            << buttonsName(c.buttons);
        EXPECT_TRUE(inspected);
    }
}

// The detail goes in the box's detail area, its lines broken at LF; the text
// stays as it was given.
TEST(QtDialogs, DetailGoesInTheDetailArea)
{
    bool inspected = false;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_TRUE(box);
        inspected = true;
        EXPECT_EQ(box->text(), QStringLiteral("ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX"));
        EXPECT_EQ(box->detailedText(), QStringLiteral("Division by zero\nLine 3: x = 1 / 0 \u00e9"));
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.messageBox("ERROR: IN QOR CODE OR IN ACTIVEX OBJECTX", "ERROR:", Buttons::Ok, Icon::Critical,
                                 DefaultButton::First, "Division by zero\r\nLine 3: x = 1 / 0 \xc3\xa9"),
              Button::Ok);
    EXPECT_TRUE(inspected);
}

TEST(QtDialogs, InputBoxProposesAnAnswerAndReportsCancel)
{
    whenModal([](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->labelText(), QStringLiteral("Enter Destination File:"));
        EXPECT_EQ(input->windowTitle(), QStringLiteral("QOR_Compiler"));
        EXPECT_EQ(input->textValue(), QStringLiteral("/home/user/demo.EXE"));
        input->setTextValue(QStringLiteral("/tmp/other \u00e9.EXE"));
        input->accept();
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.inputBox("Enter Destination File:", "QOR_Compiler", "/home/user/demo.EXE"),
              "/tmp/other \xc3\xa9.EXE");

    whenModal([](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        ASSERT_TRUE(input);
        input->setTextValue(QString());
        input->accept();
    });
    EXPECT_EQ(dialogs.inputBox("p", "t", "x"), std::string());

    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    EXPECT_EQ(dialogs.inputBox("p", "t", "x"), std::nullopt);
}

int main(int argc, char **argv)
{
    // Test discovery runs this program without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
