#pragma once

// Reading files whole, as the toolchain's programs read sources, stubs and
// compiled programs.
//
// Only a regular file, or a link to one, is ever opened. Anything else is
// refused before it is opened: open() of a named pipe with no writer blocks for
// good, a device such as /dev/zero or /dev/urandom never ends, and a folder
// holds no bytes. A file too large to be held in memory is refused too, with a
// reason the user can act on, rather than ending the process when the memory
// runs out.

#include "contentsource.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

enum class ReadOutcome { Read, CannotOpen, Folder, NotRegular, CannotRead, TooLarge };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Read;
    int error = 0; // errno, for CannotOpen and CannotRead

    explicit operator bool() const { return outcome == ReadOutcome::Read; }
    // Why the file could not be read, in a few words ("it is a folder").
    std::string reason() const;
};

// A regular file opened for reading, closed when this goes.
class RegularFile {
public:
    explicit RegularFile(const std::string &path);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    off_t size() const { return m_size; }
    // How opening went: Read when it is open.
    const ReadResult &opening() const { return m_opening; }

private:
    int m_fd = -1;
    off_t m_size = 0;
    ReadResult m_opening;
};

// Whether a file of `size` bytes is larger than this machine could hold at
// all (its memory and swap): such a file is refused, as it is no file any of
// our programs can have made or could make use of.
bool tooLargeToHold(off_t size);

// Reads a whole regular file as bytes. On failure `bytes` is left empty.
ReadResult readFileBytes(const std::string &path, std::string &bytes);

// Whether `path` is a regular file that holds exactly `pieces` laid end to end.
// It is read piece by piece, never held whole.
bool fileHolds(const std::string &path, std::initializer_list<std::string_view> pieces);
// The same for contents made as they are compared.
bool fileHolds(const std::string &path, const ContentSource &contents);

} // namespace platform
