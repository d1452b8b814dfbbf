#pragma once

// Text on the standard streams, in the system code page (codepage.h): what the
// console host prints and reads, and what every program writes to standard
// error when a script fails.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Writes text to a standard stream in the system code page.
void writeText(std::FILE *stream, std::u16string_view text);
// Reads one line from standard input (without its line end, LF or CR LF);
// false at the end of input.
bool readTextLine(std::u16string &line);

} // namespace platform
