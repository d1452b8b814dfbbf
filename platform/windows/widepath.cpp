/*
 * Converts between UTF-8 and UTF-16 by calling the Windows converter twice, first to measure and
 * then to fill, and words system errors through the same conversion.
 */
#include "widepath.h"

#include <windows.h>

namespace platform {

std::wstring widePath(std::string_view utf8)
{
    // The converter treats a zero size as an error, so empty text never reaches it.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With an explicit size no terminating null is counted: "C:\é" is 5 bytes and gives 4 units.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string narrowPath(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string windowsErrorText(unsigned long code)
{
    wchar_t *text = nullptr;
    // The system allocates the buffer, which LocalFree must release; inserts like %1 stay as
    // written, since no arguments are passed.
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string message = length > 0 ? narrowPath(std::wstring_view(text, length)) : std::string();
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    // Without a system text the number still shows, as in "error 70000".
    return message.empty() ? "error " + std::to_string(code) : message;
}

} // namespace platform
