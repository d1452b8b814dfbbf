#include "atomicfile.h"

// The forms of the atomic write that take their contents whole or in pieces,
// over the one that takes them as they are made (system by system).

namespace platform {

WriteResult writeFileAtomically(const std::string &path, std::string_view bytes, FileMode mode)
{
    return writeFileAtomically(path, {bytes}, mode);
}

WriteResult writeFileAtomically(const std::string &path, std::initializer_list<std::string_view> pieces, FileMode mode)
{
    return writeFileAtomically(
        path,
        [pieces](const ContentSink &sink) {
            for (const std::string_view bytes : pieces) {
                if (!sink(bytes))
                    return false;
            }
            return true;
        },
        mode);
}

} // namespace platform
