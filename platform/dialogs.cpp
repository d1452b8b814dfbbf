#include "dialogs.h"

namespace platform {

const char *buttonsName(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OK/Cancel";
    case Buttons::AbortRetryIgnore: return "Abort/Retry/Ignore";
    case Buttons::YesNoCancel: return "Yes/No/Cancel";
    case Buttons::YesNo: return "Yes/No";
    case Buttons::RetryCancel: return "Retry/Cancel";
    }
    return "?";
}

const char *iconName(Icon icon)
{
    switch (icon) {
    case Icon::None: return "none";
    case Icon::Critical: return "critical";
    case Icon::Question: return "question";
    case Icon::Exclamation: return "exclamation";
    case Icon::Information: return "information";
    }
    return "?";
}

const char *buttonName(Button button)
{
    switch (button) {
    case Button::Ok: return "OK";
    case Button::Cancel: return "Cancel";
    case Button::Abort: return "Abort";
    case Button::Retry: return "Retry";
    case Button::Ignore: return "Ignore";
    case Button::Yes: return "Yes";
    case Button::No: return "No";
    }
    return "?";
}

MessageStyle decodeMsgBoxFlags(int flags)
{
    MessageStyle style;
    const int set = flags & 0xF;
    style.buttons = set <= 5 ? Buttons(set) : Buttons::Ok;
    switch (flags & 0x70) {
    case 0x10: style.icon = Icon::Critical; break;
    case 0x20: style.icon = Icon::Question; break;
    case 0x30: style.icon = Icon::Exclamation; break;
    case 0x40: style.icon = Icon::Information; break;
    default: style.icon = Icon::None; break;
    }
    switch (flags & 0x300) {
    case 0x100: style.defaultButton = DefaultButton::Second; break;
    case 0x200: style.defaultButton = DefaultButton::Third; break;
    default: style.defaultButton = DefaultButton::First; break;
    }
    return style;
}

ButtonList buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {{Button::Ok}, 1};
    case Buttons::OkCancel: return {{Button::Ok, Button::Cancel}, 2};
    case Buttons::AbortRetryIgnore: return {{Button::Abort, Button::Retry, Button::Ignore}, 3};
    case Buttons::YesNoCancel: return {{Button::Yes, Button::No, Button::Cancel}, 3};
    case Buttons::YesNo: return {{Button::Yes, Button::No}, 2};
    case Buttons::RetryCancel: return {{Button::Retry, Button::Cancel}, 2};
    }
    return {{Button::Ok}, 1};
}

Button defaultButton(Buttons buttons, DefaultButton which)
{
    const ButtonList list = buttonsOf(buttons);
    const int index = int(which) < list.count ? int(which) : list.count - 1;
    return list.buttons[index];
}

Button escapeButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Button::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel: return Button::Cancel;
    case Buttons::AbortRetryIgnore: return Button::Abort;
    case Buttons::YesNo: return Button::No;
    }
    return Button::Cancel;
}

} // namespace platform
