#pragma once

// Whether a stub image can become a program.
//
// A compiled program starts as its stub, so a stub that is no executable, or
// one cut short (a copy that stopped half-way), would give a program that
// crashes at its first instruction. The image is checked as the loader will
// read it: the ELF header, then the extent of every table and of every segment
// and section it declares, each of which must lie within the image.

#include <optional>
#include <string>
#include <string_view>

namespace compiler {

// Nothing when `image` is a whole executable image; otherwise why it is not,
// in a few words for the user.
std::optional<std::string> stubImageDefect(std::string_view image);

} // namespace compiler
