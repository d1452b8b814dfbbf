#include "platform/ownpath.h"

#include "platform/windows/widepath.h"

#include <windows.h>

namespace platform {

std::string ownExecutablePath()
{
    // The buffer grows until the whole path fits: long paths exceed MAX_PATH.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return narrowPath(std::wstring_view(buffer.data(), length));
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string ownFolder()
{
    const std::string path = ownExecutablePath();
    const size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return ".";
    // A drive's root keeps its separator ("C:\").
    return separator == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, separator);
}

} // namespace platform
