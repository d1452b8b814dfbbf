#include "regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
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

// Reads into `buffer` what is there, retrying interrupted reads.
ssize_t readSome(int fd, char *buffer, size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

constexpr size_t kChunk = 1 << 16;

} // namespace

std::string ReadResult::reason() const
{
    switch (outcome) {
    case ReadOutcome::Read:
        break;
    case ReadOutcome::CannotOpen:
    case ReadOutcome::CannotRead:
        return std::strerror(error);
    case ReadOutcome::Folder:
        return "it is a folder";
    case ReadOutcome::NotRegular:
        return "it is not a regular file";
    case ReadOutcome::TooLarge:
        return "it is too large to be held in memory";
    }
    return {};
}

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

ReadResult readFileBytes(const std::string &path, std::string &bytes)
{
    bytes.clear();
    const RegularFile file(path);
    if (!file.isOpen())
        return file.opening();
    if (tooLargeToHold(file.size()))
        return {ReadOutcome::TooLarge, 0};
    try {
        bytes.reserve(static_cast<size_t>(file.size()));
        char buffer[kChunk];
        for (;;) {
            const ssize_t got = readSome(file.descriptor(), buffer, sizeof buffer);
            if (got < 0) {
                const int error = errno;
                bytes.clear();
                return {ReadOutcome::CannotRead, error};
            }
            if (got == 0)
                return {};
            bytes.append(buffer, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc &) {
    }
    std::string().swap(bytes);
    return {ReadOutcome::TooLarge, 0};
}

bool fileHolds(const std::string &path, std::initializer_list<std::string_view> pieces)
{
    return fileHolds(path, [pieces](const ContentSink &sink) {
        for (const std::string_view piece : pieces) {
            if (!sink(piece))
                return false;
        }
        return true;
    });
}

bool fileHolds(const std::string &path, const ContentSource &contents)
{
    const RegularFile file(path);
    if (!file.isOpen())
        return false;
    char buffer[kChunk];
    const bool same = contents([&](std::string_view piece) {
        while (!piece.empty()) {
            const ssize_t got = readSome(file.descriptor(), buffer, std::min(piece.size(), sizeof buffer));
            if (got <= 0 || std::memcmp(buffer, piece.data(), static_cast<size_t>(got)) != 0)
                return false;
            piece.remove_prefix(static_cast<size_t>(got));
        }
        return true;
    });
    // Nothing more in the file.
    return same && readSome(file.descriptor(), buffer, 1) == 0;
}

} // namespace platform
