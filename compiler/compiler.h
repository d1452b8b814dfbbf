#pragma once

// QOR, the compiler: turns a QOR source file into a compiled program.
//
//   QOR SOURCE     compiles SOURCE into SOURCE less its last four characters
//                  plus ".EXE", silently; problems go to standard error.
//   QOR            asks: a Yes/No question, the source, the destination.
//
// Either way the code is checked once the program is written: its syntax
// errors and a missing Sub MAIN (sourcecheck.h) go to standard error as
// "FILE(line, column) description", or into one warning box before the box
// that says the file was created. The program is written all the same, and the
// run still succeeds.
//
// A compiled program is the stub link.lkx from the compiler's own folder, the
// container marker and the source's binary digits (container/container.h). It
// is written atomically, with execute bits, or not at all: a source or stub that
// cannot be read, or a destination that would replace the source or the stub,
// writes nothing and ends the run with a non-zero status.
//
// The whole program runs through this library; main() only supplies the real
// dialogs, folder and streams, so that tests can drive every flow.

#include "platform/dialogs.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace compiler {

struct Environment {
    std::string ownFolder;      // where link.lkx is looked for, without a trailing "/"
    platform::Dialogs &dialogs; // interactive mode only
    std::ostream &out;          // --help and --version
    std::ostream &errors;       // command-line mode's messages
};

// Exit statuses.
constexpr int kSuccess = 0; // compiled, or the user chose to stop
constexpr int kFailure = 1;

// The title of boxes that have none of their own.
inline constexpr const char *kApplicationTitle = "QOR";

// Runs the compiler on its arguments (without the program name).
int run(const std::vector<std::string> &arguments, Environment &environment);

} // namespace compiler
