#include "platform/samefile.h"

#include "platform/windows/widepath.h"

#include <windows.h>

namespace platform {

namespace {

// The volume and file number of `path`, which name one file whatever the
// spelling of its path (case, short names, links).
bool identify(const std::string &path, BY_HANDLE_FILE_INFORMATION &info)
{
    const HANDLE file = ::CreateFileW(widePath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return ok;
}

} // namespace

bool isSameFile(const std::string &first, const std::string &second)
{
    if (first == second)
        return true;
    BY_HANDLE_FILE_INFORMATION a {};
    BY_HANDLE_FILE_INFORMATION b {};
    if (!identify(first, a) || !identify(second, b))
        return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
        && a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace platform
