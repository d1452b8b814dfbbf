#pragma once

// What a script asks of its host beyond the objects it was given: message and
// input boxes, a line of output, and pictures for LoadPicture. The engine knows
// nothing of windows; each host fills in what it can show:
//
//   - a windowed program installs platform dialogs with one line
//     (vbs::installDialogs in dialoghooks.h) and its own picture loader;
//   - the console host writes boxes to standard output and reads answers from
//     standard input;
//   - a test records what was asked and answers from a list.
//
// A hook left empty has a quiet fallback, so that an engine without a host still
// runs: MsgBox writes its prompt through `output` (when set) and answers with the
// box's default button; InputBox writes its prompt the same way and answers as
// Cancel does (Empty); LoadPicture raises error 481 ("Invalid picture"), naming
// the missing host in the description.

#include "value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vbs {

// VBScript's MsgBox answers.
enum MsgBoxAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct EngineHooks {
    // MsgBox(prompt, flags, title): `flags` is VBScript's Buttons argument as the
    // script gave it (button set + icon + default button + modality, decoded by
    // platform::decodeMsgBoxFlags); the answer is one of MsgBoxAnswer.
    std::function<int(std::u16string_view prompt, int flags, std::u16string_view title)> messageBox;
    // InputBox(prompt, title, default): the text entered (possibly empty), or
    // nothing when the user cancelled; the script then gets Empty, not "".
    std::function<std::optional<std::u16string>(std::u16string_view prompt, std::u16string_view title,
                                                std::u16string_view proposed)>
        inputBox;
    // One line of output, without its line break.
    std::function<void(std::u16string_view line)> output;
    // LoadPicture(fileName): sets `picture` to the host's picture object (an
    // Object a picture property accepts) and returns 0, or returns the VBScript
    // error number to raise: 53 (file not found), 481 (invalid picture).
    std::function<int(std::u16string_view fileName, Variant &picture)> loadPicture;
};

} // namespace vbs
