#pragma once

// Replacing a file without ever leaving it half-written.
//
// The new contents go to a temporary file in the same folder, which is flushed
// and then renamed over the target. A failure at any step removes the temporary
// file and leaves the old target untouched. The temporary file has no name
// until it is complete (where the filesystem allows unnamed files), so a
// process killed while writing leaves nothing behind; elsewhere, or if killed
// between naming and renaming, a hidden ".qor-save-XXXXXX" file remains, which
// no program of ours ever opens.
//
// One case cannot be done that way: a file the user may write in a folder that
// refuses new files or renames (a read-only folder, or a sticky one where the
// file is another user's). Such a file is written in place, truncated and then
// written and flushed, since refusing would leave the user no way to save it.
//
// Saving through a symbolic link writes the file it points to. A link in a
// sticky folder that anyone may write to (/tmp), made by someone who is
// neither this user nor the folder's owner, is refused instead: it may have
// been planted to make this user's program replace a file of the user's own,
// and the kernel refuses to follow such links for the same reason.

#include "contentsource.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

enum class FileMode { Regular, Executable };

struct WriteResult {
    bool ok = false;
    std::string error; // a sentence for the user when !ok
    explicit operator bool() const { return ok; }
};

// Writes `bytes` to `path` atomically. Executable files get the execute bits that
// the process's umask allows, as a freshly linked program would.
WriteResult writeFileAtomically(const std::string &path, std::string_view bytes, FileMode mode = FileMode::Regular);

// As above, with the contents given as pieces laid end to end, so that a large
// file plus a line ending need not be copied into one string first.
WriteResult writeFileAtomically(const std::string &path, std::initializer_list<std::string_view> pieces,
                                FileMode mode = FileMode::Regular);

// As above, with contents made while they are written, so that a file of any
// size is written in the memory of one piece. A source that gives up (returns
// false) keeps the old file.
WriteResult writeFileAtomically(const std::string &path, const ContentSource &contents,
                                FileMode mode = FileMode::Regular);

} // namespace platform
