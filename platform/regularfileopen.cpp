#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace platform {

namespace {

// The most bytes this machine could hold at all: its memory and swap. A file
// larger than that cannot be read whole, whatever else is running.
unsigned long long memoryOfTheMachine()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return ~0ull;
    return (static_cast<unsigned long long>(info.totalram) + info.totalswap) * info.mem_unit;
}

} // namespace

RegularFile::RegularFile(const std::string &path)
{
    // The kind is checked before opening, since opening a pipe or a device can
    // block or act on it; and again on what was opened, in case the name was
    // given to something else meanwhile. O_NONBLOCK keeps that second open from
    // blocking; it means nothing to a regular file.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        m_opening = {ReadOutcome::CannotOpen, errno};
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        m_opening = {ReadOutcome::Folder, 0};
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_opening = {ReadOutcome::NotRegular, 0};
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        m_opening = {ReadOutcome::CannotOpen, errno};
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_opening = {S_ISDIR(info.st_mode) ? ReadOutcome::Folder : ReadOutcome::NotRegular, 0};
        return;
    }
    m_fd = fd;
    m_size = info.st_size;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool tooLargeToHold(off_t size)
{
    return static_cast<unsigned long long>(size) > memoryOfTheMachine();
}

} // namespace platform
