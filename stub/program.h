#pragma once

// Running a compiled program's source in the stub's host.
//
// The host window's engine gets QOR and XB, the source as code, XB the source
// as text, then MAIN runs. The program then lives in its window's event loop
// until XEND, the user closing the window, or a script error (the error box,
// the error and its line on standard error, a failure status). A program that
// never shows its window and never ends keeps running.

#include "platform/dialogs.h"

#include <string>

namespace stub {

// Runs `source` (bytes in the system code page); returns the exit status.
// `argc` and `argv` must outlive the call, as QApplication requires.
int runProgram(const std::string &source, int &argc, char **argv, platform::Dialogs &dialogs);

} // namespace stub
