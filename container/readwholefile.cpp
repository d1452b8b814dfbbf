#include "container.h"

#include "platform/regularfile.h"

namespace container {

void trimSpaces(std::string &bytes)
{
    const size_t last = bytes.find_last_not_of(' ');
    if (last == std::string::npos) {
        bytes.clear();
        return;
    }
    bytes.erase(last + 1);
    const size_t first = bytes.find_first_not_of(' ');
    bytes.erase(0, first);
}

std::optional<std::string> tryReadWholeFile(const std::string &path)
{
    std::string bytes;
    if (!platform::readFileBytes(path, bytes))
        return std::nullopt;
    trimSpaces(bytes);
    return bytes;
}

std::string readWholeFile(const std::string &path)
{
    return tryReadWholeFile(path).value_or(std::string());
}

} // namespace container
