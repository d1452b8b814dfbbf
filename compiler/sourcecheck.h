#pragma once

// The compiler's look at the code it compiles. A program is compiled whatever
// its code, but a source the engine cannot parse, or one without the Sub MAIN
// every program starts with, makes a program that fails as soon as it is
// started; the compiler says so at once, as compilers do, and still writes it.

#include <string>
#include <vector>

namespace compiler {

// What would stop the program, one line each: "FILE(line, column) description"
// for each syntax error the engine's parser finds, or "FILE: ..." when the code
// parses but has no Sub MAIN. Empty for code that parses and has one, and for
// a source of more than a megabyte, which is not checked. `source` is the text
// the program will run, in the system code page, so positions are those the
// running program would report.
std::vector<std::string> sourceProblems(const std::string &fileName, const std::string &source);

} // namespace compiler
