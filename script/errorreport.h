#pragma once

// How a script error reads on a terminal: "FILE(line, column) description", the
// form compilers use, so that editors and people find the place. The console
// host writes it for the script file it ran; a compiled program writes it with
// its own name and adds the failing source line, since its source is not beside
// it to look at. The line and column count in the text the error's origin names
// (EngineError::origin): for an error in a statement a host ran, the source line
// shown is that statement.

#include "engine.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace vbs {

enum class SourceLine { Omit, Show };

// "FILE(line, column) description", without a line break.
std::u16string errorLocationText(std::u16string_view file, const EngineError &error);

// The error for a box, in lines joined by CR LF: the description, then where
// it happened when the error has a place. An error in the program's code gives
// "Line 3: y = x / 0"; in a statement the host ran (a bound event), that
// statement ("Statement: Missing 2"); in code the script ran itself
// (Execute, ExecuteGlobal, Eval), the line of that text.
std::u16string errorDetailText(const EngineError &error);

// Writes errorLocationText and a line break to `stream` (standard error by
// default) in the system code page; with SourceLine::Show, the source line
// follows on a line of its own when the error has one.
void writeErrorReport(std::u16string_view file, const EngineError &error, SourceLine sourceLine,
                      std::FILE *stream = stderr);

} // namespace vbs
