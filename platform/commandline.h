#pragma once

// The path that a program's first command-line argument names.
//
// A file manager passes a path as it is; a user or an old launcher may wrap it
// in double quotes, which are removed when both are there. Nothing else is
// changed: file names are case-sensitive here, so changing the case or
// cutting characters would name another file.

#include <string>

namespace platform {

std::string pathFromArgument(const std::string &argument);

} // namespace platform
