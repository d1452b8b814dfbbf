#pragma once

// QOR_DC, the decompiler: takes the source back out of a compiled program.
//
// It asks a Yes/No question and the program's path, then writes two files next
// to the program, named by dropping the path's last four characters: ".QOR"
// with the decoded source and "_BIN.TXT" with the payload exactly as the
// program holds it, each followed by CR LF. Both are replaced atomically; an
// existing one whose bytes differ from the new ones is replaced only after the
// user says Yes to a question that names it. A file that cannot be read, holds
// no payload, or whose output names would replace the program itself writes
// nothing.
//
// The whole program runs through this library; main() only supplies the real
// dialogs and folder, so that tests can drive every flow.

#include "platform/dialogs.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace decompiler {

struct Environment {
    std::string ownFolder;      // proposed as the start of the program's path
    platform::Dialogs &dialogs;
    std::ostream &out;          // --help and --version
};

constexpr int kSuccess = 0; // files written, or the user chose to stop
constexpr int kFailure = 1;

// Runs the decompiler. It takes no arguments but --help and --version.
int run(const std::vector<std::string> &arguments, Environment &environment);

} // namespace decompiler
