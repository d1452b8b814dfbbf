#include "trimmedfile.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace container {

namespace {

constexpr size_t kPiece = 1 << 16;

// Reads `size` bytes at `offset`, retrying interrupted and short reads; the
// bytes read, fewer at the end of the file, or -1 with errno set.
ssize_t readAt(int fd, char *buffer, size_t size, off_t offset)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, buffer + done, size - done, offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

} // namespace

TrimmedFile::TrimmedFile(const std::string &path) : m_file(path), m_opening(m_file.opening())
{
    if (!m_file.isOpen())
        return;
    if (platform::tooLargeToHold(m_file.size())) {
        m_opening = {platform::ReadOutcome::TooLarge, 0};
        return;
    }
    std::vector<char> buffer(kPiece);
    const int fd = m_file.descriptor();
    // The first byte that is not a space, then the last one.
    off_t at = 0;
    const off_t size = m_file.size();
    m_begin = m_end = size;
    while (at < size) {
        const ssize_t got = readAt(fd, buffer.data(), kPiece, at);
        if (got <= 0) {
            m_opening = {platform::ReadOutcome::CannotRead, got < 0 ? errno : EIO};
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[size_t(i)] != ' ') {
                m_begin = at + i;
                break;
            }
        }
        if (m_begin < size)
            break;
        at += got;
    }
    if (m_begin == size)
        return; // spaces only, or nothing: no bytes
    off_t end = size;
    while (end > m_begin) {
        const off_t from = end - off_t(kPiece) > m_begin ? end - off_t(kPiece) : m_begin;
        const ssize_t got = readAt(fd, buffer.data(), size_t(end - from), from);
        if (got != end - from) {
            m_opening = {platform::ReadOutcome::CannotRead, got < 0 ? errno : EIO};
            return;
        }
        for (ssize_t i = got - 1; i >= 0; --i) {
            if (buffer[size_t(i)] != ' ') {
                m_end = from + i + 1;
                return;
            }
        }
        end = from;
    }
}

bool TrimmedFile::read(size_t from, const std::function<bool(std::string_view)> &piece) const
{
    if (!m_opening)
        return false;
    std::vector<char> buffer(kPiece);
    for (off_t at = m_begin + off_t(std::min(from, size())); at < m_end;) {
        const size_t wanted = size_t(m_end - at) < kPiece ? size_t(m_end - at) : kPiece;
        const ssize_t got = readAt(m_file.descriptor(), buffer.data(), wanted, at);
        if (got != ssize_t(wanted)) {
            // A read error, or the file got shorter since its ends were read.
            m_readError = {platform::ReadOutcome::CannotRead, got < 0 ? errno : EIO};
            return false;
        }
        if (!piece(std::string_view(buffer.data(), wanted)))
            return false;
        at += off_t(wanted);
    }
    return true;
}

} // namespace container

namespace container {

std::optional<size_t> TrimmedFile::find(std::string_view text) const
{
    if (text.empty())
        return size_t(0);
    // The last text.size() - 1 bytes of each piece go on with the next one, so
    // that a text across two pieces is found too.
    std::string window;
    size_t windowAt = 0; // where window starts among the bytes
    std::optional<size_t> found;
    read(0, [&](std::string_view piece) {
        window.append(piece);
        const size_t at = window.find(text);
        if (at != std::string::npos) {
            found = windowAt + at;
            return false;
        }
        const size_t keep = std::min(window.size(), text.size() - 1);
        windowAt += window.size() - keep;
        window.erase(0, window.size() - keep);
        return true;
    });
    return found;
}

} // namespace container
