#include "platform/consoledialogs.h"
#include "platform/dialogsession.h"
#include "platform/scripteddialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

using namespace platform;

TEST(ScriptedDialogs, RecordsEveryBoxAndAnswersFromTheQueue)
{
    ScriptedDialogs dialogs;
    dialogs.queueButton(Button::No);
    dialogs.queueAnswer(std::string("typed"));
    dialogs.queueAnswer(std::nullopt);

    EXPECT_EQ(dialogs.messageBox("a\r\nb", "T", Buttons::YesNo, Icon::Question), Button::No);
    EXPECT_EQ(dialogs.inputBox("Prompt", "T2", "/proposed"), "typed");
    EXPECT_EQ(dialogs.inputBox("Again", "T2", ""), std::nullopt);
    // Nothing queued: the default button, and Cancel for an input box.
    EXPECT_EQ(dialogs.messageBox("m", "", Buttons::YesNo, Icon::None), Button::Yes);
    EXPECT_EQ(dialogs.inputBox("p", "t", "x"), std::nullopt);

    const std::vector<ShownBox> expected = {
        messageShown("a\r\nb", "T", Buttons::YesNo, Icon::Question),
        inputShown("Prompt", "T2", "/proposed"),
        inputShown("Again", "T2", ""),
        messageShown("m", "", Buttons::YesNo, Icon::None),
        inputShown("p", "t", "x"),
    };
    EXPECT_EQ(dialogs.shown(), expected);
    EXPECT_EQ(describe(expected[0]), "message \"a\\r\\nb\" title \"T\" buttons Yes/No default Yes icon question");
}

TEST(Dialogs, EveryButtonSetWithItsDefaultAndEscapeButtons)
{
    const struct {
        Buttons buttons;
        std::vector<Button> shown;
        Button escape;
    } sets[] = {
        {Buttons::Ok, {Button::Ok}, Button::Ok},
        {Buttons::OkCancel, {Button::Ok, Button::Cancel}, Button::Cancel},
        {Buttons::AbortRetryIgnore, {Button::Abort, Button::Retry, Button::Ignore}, Button::Abort},
        {Buttons::YesNoCancel, {Button::Yes, Button::No, Button::Cancel}, Button::Cancel},
        {Buttons::YesNo, {Button::Yes, Button::No}, Button::No},
        {Buttons::RetryCancel, {Button::Retry, Button::Cancel}, Button::Cancel},
    };
    for (const auto &c : sets) {
        const ButtonList list = buttonsOf(c.buttons);
        EXPECT_EQ(std::vector<Button>(list.buttons, list.buttons + list.count), c.shown) << buttonsName(c.buttons);
        EXPECT_EQ(escapeButton(c.buttons), c.escape) << buttonsName(c.buttons);
        // The default is the n-th button; past the end of a short set, its last.
        const DefaultButton which[] = {DefaultButton::First, DefaultButton::Second, DefaultButton::Third};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(defaultButton(c.buttons, which[i]), c.shown[std::min<size_t>(size_t(i), c.shown.size() - 1)])
                << buttonsName(c.buttons) << " " << i;
    }
}

TEST(Dialogs, DecodesVBScriptMsgBoxFlags)
{
    const struct {
        int flags;
        Buttons buttons;
        Icon icon;
        DefaultButton defaultButton;
    } cases[] = {
        {0, Buttons::Ok, Icon::None, DefaultButton::First},
        {1 + 16, Buttons::OkCancel, Icon::Critical, DefaultButton::First},
        {2 + 32 + 256, Buttons::AbortRetryIgnore, Icon::Question, DefaultButton::Second},
        {3 + 48 + 512, Buttons::YesNoCancel, Icon::Exclamation, DefaultButton::Third},
        {4 + 64 + 4096, Buttons::YesNo, Icon::Information, DefaultButton::First}, // system modal
        {5 + 768, Buttons::RetryCancel, Icon::None, DefaultButton::First},        // a fourth (Help) button
        {6, Buttons::Ok, Icon::None, DefaultButton::First},                       // no such set
        {4 + 16384 + 524288, Buttons::YesNo, Icon::None, DefaultButton::First},   // help button, right-aligned
    };
    for (const auto &c : cases) {
        const MessageStyle style = decodeMsgBoxFlags(c.flags);
        EXPECT_EQ(style.buttons, c.buttons) << c.flags;
        EXPECT_EQ(style.icon, c.icon) << c.flags;
        EXPECT_EQ(style.defaultButton, c.defaultButton) << c.flags;
    }
}

TEST(ConsoleDialogs, PrintsBoxesAndReadsAnswersLineByLine)
{
    std::istringstream in("typed answer\n\n");
    std::ostringstream out;
    ConsoleDialogs dialogs(in, out);

    EXPECT_EQ(dialogs.messageBox("line one\r\nline two", "ERROR:", Buttons::Ok, Icon::Critical), Button::Ok);
    EXPECT_EQ(dialogs.messageBox("Go?", "Q", Buttons::YesNo, Icon::Question), Button::Yes);
    EXPECT_EQ(dialogs.messageBox("Again?", "Q", Buttons::AbortRetryIgnore, Icon::None, DefaultButton::Second),
              Button::Retry);
    EXPECT_EQ(dialogs.messageBox("Failed", "E", Buttons::Ok, Icon::Critical, DefaultButton::First,
                                 "Division by zero\r\nLine 3: x = 1 / 0"),
              Button::Ok);
    EXPECT_EQ(dialogs.inputBox("Name:", "T", "/home/"), "typed answer");
    EXPECT_EQ(dialogs.inputBox("Name:", "T", "/home/"), "/home/"); // empty line keeps the proposal
    EXPECT_EQ(dialogs.inputBox("Name:", "T", "/home/"), std::nullopt); // end of input cancels

    const std::string printed = out.str();
    EXPECT_NE(printed.find("[ERROR:] (critical)\nline one\nline two\n[OK] -> OK\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[Abort/Retry/Ignore] -> Retry\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[E] (critical)\nFailed\nDivision by zero\nLine 3: x = 1 / 0\n[OK] -> OK\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Name: [/home/]"), std::string::npos) << printed;
}

TEST(DialogSession, ChoosesTheKindOfBoxFromTheEnvironment)
{
    using Env = std::map<std::string, std::string>;
    const struct {
        Env environment;
        DialogKind kind;
    } cases[] = {
        {{}, DialogKind::Console},
        {{{"DISPLAY", ":0"}}, DialogKind::Qt},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, DialogKind::Qt},
        {{{"DISPLAY", ""}}, DialogKind::Console},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, DialogKind::Console},
        {{{"QT_QPA_PLATFORM", "minimal"}}, DialogKind::Console},
        {{{"QT_QPA_PLATFORM", "xcb"}}, DialogKind::Qt},
        {{{"DISPLAY", ":0"}, {"QOR_DIALOGS", "stderr"}}, DialogKind::Console},
        {{{"QOR_DIALOGS", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}}, DialogKind::Qt},
        {{{"DISPLAY", ":0"}, {"QOR_DIALOGS", "bogus"}}, DialogKind::Qt},
    };
    for (const auto &c : cases) {
        const auto lookUp = [&](const char *name) -> const char * {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(chooseDialogKind(lookUp), c.kind) << c.environment.size();
    }
}
