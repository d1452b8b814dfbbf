#include "dialoghooks.h"

#include "platform/codepage.h"

namespace vbs {

static_assert(int(platform::Button::Ok) == vbOK && int(platform::Button::Cancel) == vbCancel
                  && int(platform::Button::Abort) == vbAbort && int(platform::Button::Retry) == vbRetry
                  && int(platform::Button::Ignore) == vbIgnore && int(platform::Button::Yes) == vbYes
                  && int(platform::Button::No) == vbNo,
              "platform::Button carries VBScript's MsgBox answers");

int showMessageBox(platform::Dialogs &dialogs, std::u16string_view prompt, int flags, std::u16string_view title)
{
    const platform::MessageStyle style = platform::decodeMsgBoxFlags(flags);
    const platform::Button answer = dialogs.messageBox(platform::encodeSystemText(prompt),
                                                       platform::encodeSystemText(title), style.buttons, style.icon,
                                                       style.defaultButton);
    return int(answer);
}

std::optional<std::u16string> showInputBox(platform::Dialogs &dialogs, std::u16string_view prompt,
                                           std::u16string_view title, std::u16string_view proposed)
{
    const std::optional<std::string> answer = dialogs.inputBox(
        platform::encodeSystemText(prompt), platform::encodeSystemText(title), platform::encodeSystemText(proposed));
    if (!answer)
        return std::nullopt;
    return platform::decodeSystemText(*answer);
}

void installDialogs(Engine &engine, platform::Dialogs &dialogs)
{
    engine.hooks.messageBox = [&dialogs](std::u16string_view prompt, int flags, std::u16string_view title) {
        return showMessageBox(dialogs, prompt, flags, title);
    };
    engine.hooks.inputBox = [&dialogs](std::u16string_view prompt, std::u16string_view title,
                                       std::u16string_view proposed) {
        return showInputBox(dialogs, prompt, title, proposed);
    };
}

} // namespace vbs
