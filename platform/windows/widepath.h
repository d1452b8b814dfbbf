#pragma once

// Windows takes file names as UTF-16; the toolchain holds them as UTF-8, as
// it does on Linux. These convert at the boundary.

#include <string>
#include <string_view>

namespace platform {

std::wstring widePath(std::string_view utf8);
std::string narrowPath(std::wstring_view wide);

// The text of a Windows error code (GetLastError), without the trailing line break.
std::string windowsErrorText(unsigned long code);

} // namespace platform
