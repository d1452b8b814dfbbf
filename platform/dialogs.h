#pragma once

// Message boxes and input boxes, the only way the toolchain's programs talk to
// their user.
//
// The programs' logic asks through this interface and never touches a widget,
// so the same flow runs with real Qt boxes (qtdialogs.h), printed on a terminal
// (consoledialogs.h) or answered by a test (scripteddialogs.h). Texts are bytes
// in the system code page, exactly as the programs build them; an implementation
// that shows them decodes them losslessly (codepage.h).

#include <optional>
#include <string>

namespace platform {

// The button sets a message box can offer, each in the order its buttons are
// shown; the values are VBScript's MsgBox button-set numbers.
enum class Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

enum class Icon { None, Critical, Question, Exclamation, Information };

// Which button of the set Enter presses: the first, second or third as shown.
// One past the end of a smaller set means its last button.
enum class DefaultButton { First, Second, Third };

// The button that closed a message box; the values are VBScript's MsgBox
// answers (vbOK 1 to vbNo 7). Closing the box any other way (Escape, the
// window's close button) answers escapeButton().
enum class Button { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// A message box as VBScript's MsgBox describes it in one number: the button
// set (0 to 5), the icon (16 critical, 32 question, 48 exclamation,
// 64 information) and the default button (0, 256, 512; 768 for a fourth, Help,
// which these boxes do not offer, means the first). Modality, help and
// alignment bits are ignored; an unknown button set means OK alone.
struct MessageStyle {
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;
};
MessageStyle decodeMsgBoxFlags(int flags);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows `text` under `title` and waits for one of `buttons`, with
    // `defaultButton` focused for Enter. A non-empty `detail` is what a reader
    // who wants more can open (Qt's detail area; printed after the text on a
    // terminal): the box's own text stays as short as it is.
    virtual Button messageBox(const std::string &text, const std::string &title, Buttons buttons, Icon icon,
                              DefaultButton defaultButton = DefaultButton::First,
                              const std::string &detail = std::string()) = 0;

    // Asks for one line of text, offering `proposed` as the answer. Cancel gives
    // nothing; OK gives what the field holds, which may be empty.
    virtual std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                                const std::string &proposed) = 0;
};

// Display names, for boxes printed as text and for test messages.
const char *buttonsName(Buttons buttons);
const char *iconName(Icon icon);
const char *buttonName(Button button);

// The buttons of a set, in the order they are shown (one to three).
struct ButtonList {
    Button buttons[3];
    int count;
};
ButtonList buttonsOf(Buttons buttons);

// The button Enter presses: the default one, which a box answers with when
// nobody is there to choose.
Button defaultButton(Buttons buttons, DefaultButton which = DefaultButton::First);

// What closing a box without pressing a button answers: Cancel when the set has
// it, otherwise the button that gives up (OK alone, No, Abort).
Button escapeButton(Buttons buttons);

} // namespace platform
