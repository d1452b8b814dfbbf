#pragma once

// A file's bytes without the space bytes at either end, read in pieces: what
// tryReadWholeFile returns, for files too large to want in memory at once (a
// compiled program is eight bytes per source byte). The bounds are found once,
// from the two ends; the bytes between are read again on each pass.

#include "platform/regularfile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace container {

class TrimmedFile {
public:
    explicit TrimmedFile(const std::string &path);

    // Read when the file is open and its ends were read.
    const platform::ReadResult &opening() const { return m_opening; }
    explicit operator bool() const { return bool(m_opening); }

    // The number of bytes between the spaces at the two ends.
    size_t size() const { return size_t(m_end - m_begin); }

    // Hands the bytes from `from` on to `piece` in order, in pieces of at most
    // 64 KB. Returns false when `piece` did, or when reading failed or the file
    // ended early (readError() then says why).
    bool read(size_t from, const std::function<bool(std::string_view)> &piece) const;
    // Where `text` first starts among the bytes, if it does.
    std::optional<size_t> find(std::string_view text) const;
    const platform::ReadResult &readError() const { return m_readError; }

private:
    platform::RegularFile m_file;
    platform::ReadResult m_opening;
    mutable platform::ReadResult m_readError;
    off_t m_begin = 0;
    off_t m_end = 0;
};

} // namespace container
