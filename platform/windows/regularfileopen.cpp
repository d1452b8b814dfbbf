#include "platform/regularfile.h"

#include "platform/windows/widepath.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace platform {

namespace {

// The most bytes this machine could hold at all: its memory and page file.
unsigned long long memoryOfTheMachine()
{
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return ~0ull;
    return status.ullTotalPageFile;
}

} // namespace

RegularFile::RegularFile(const std::string &path)
{
    // Windows has no named pipes or devices among ordinary file names, so one
    // look before opening and one at what was opened are enough.
    const std::wstring wide = widePath(path);
    struct _stat64 info {};
    if (::_wstat64(wide.c_str(), &info) != 0) {
        m_opening = {ReadOutcome::CannotOpen, errno};
        return;
    }
    if (info.st_mode & _S_IFDIR) {
        m_opening = {ReadOutcome::Folder, 0};
        return;
    }
    if (!(info.st_mode & _S_IFREG)) {
        m_opening = {ReadOutcome::NotRegular, 0};
        return;
    }
    const int fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        m_opening = {ReadOutcome::CannotOpen, errno};
        return;
    }
    if (::_fstat64(fd, &info) != 0 || !(info.st_mode & _S_IFREG)) {
        ::_close(fd);
        m_opening = {ReadOutcome::NotRegular, 0};
        return;
    }
    m_fd = fd;
    m_size = static_cast<off_t>(info.st_size);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::_close(m_fd);
}

bool tooLargeToHold(off_t size)
{
    return static_cast<unsigned long long>(size) > memoryOfTheMachine();
}

} // namespace platform
