#pragma once

// Starting the programs WScript.Shell's Run and Exec name.
//
// A command is split as Windows splits a command line (CommandLineToArgvW):
// blanks separate arguments, double quotes group them, a backslash escapes a
// quote only (2n backslashes and a quote are n backslashes and a grouping
// quote, 2n + 1 are n and a literal quote). The first word is the program,
// looked up in PATH; a name ending in ".exe" that is not found is tried without
// it. The program starts directly (posix_spawn), never through a shell, except
// when the command itself asks for one: "cmd /c ...", "cmd.exe /c ..." or
// "%COMSPEC% /c ..." run the rest through /bin/sh -c, as the script asked.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vbs {

// The words of a command line, as a started program gets them.
std::vector<std::u16string> commandLineWords(std::u16string_view command);

struct ChildProcess {
    pid_t pid = -1;
    // The parent's ends of the child's standard streams, when asked for (-1: none).
    int input = -1, output = -1, error = -1;
};

enum class ChildStreams { Inherited, Piped };

// Starts `command`, its %NAME%s expanded (after the "cmd /c" is recognised);
// 0, or the errno of the failure (ENOENT: no such program).
int startCommand(std::u16string_view command, ChildStreams streams, ChildProcess &child);

// The exit code of a child that ended, 128 + the signal for one killed; false
// while it runs (when not waiting for it).
bool childExitCode(pid_t pid, bool wait, int &code);

} // namespace vbs
