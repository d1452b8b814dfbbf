#include "regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>

namespace platform {

namespace {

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
