#pragma once

// Script boxes shown as the platform's dialogs (platform/dialogs.h): one call
// connects an engine's MsgBox and InputBox hooks to a Dialogs implementation, so
// that a compiled program and the editor show real Qt boxes, the console shows
// printed ones and tests answer from a list, all with the same translation of
// VBScript's MsgBox flags (button set, icon, default button) and answers.
//
//   platform::DialogSession dialogs(argc, argv);
//   vbs::installDialogs(engine, dialogs);
//
// The dialogs must outlive the engine's use of the hooks. Texts cross as the
// system code page, which the dialogs decode losslessly.

#include "engine.h"

#include "platform/dialogs.h"

namespace vbs {

// MsgBox(prompt, flags, title) on `dialogs`: the answer as VBScript's value.
int showMessageBox(platform::Dialogs &dialogs, std::u16string_view prompt, int flags, std::u16string_view title);
// InputBox(prompt, title, proposed) on `dialogs`: nothing when cancelled.
std::optional<std::u16string> showInputBox(platform::Dialogs &dialogs, std::u16string_view prompt,
                                           std::u16string_view title, std::u16string_view proposed);

// Sets the engine's messageBox and inputBox hooks to the two above.
void installDialogs(Engine &engine, platform::Dialogs &dialogs);

} // namespace vbs
