#include "pathnames.h"

#include "platform/codepage.h"

#include <cerrno>
#include <random>
#include <unistd.h>
#include <vector>

namespace vbs {

namespace {

constexpr char16_t kSeparator = u'/';

// The path without trailing separators, except that a path of separators only
// keeps one.
std::u16string_view trimTrailingSeparators(std::u16string_view path)
{
    while (path.size() > 1 && path.back() == kSeparator)
        path.remove_suffix(1);
    return path;
}

std::u16string currentFolder()
{
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()))
            return scriptPath(buffer.data());
        if (errno != ERANGE)
            return u"/";
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::u16string portablePath(std::u16string_view path)
{
    std::u16string portable(path);
    for (char16_t &c : portable) {
        if (c == u'\\')
            c = kSeparator;
    }
    return portable;
}

bool hasDrive(std::u16string_view path)
{
    const auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    return path.size() >= 2 && isLetter(path[0]) && path[1] == u':'
           && (path.size() == 2 || path[2] == kSeparator || path[2] == u'\\');
}

std::string nativePath(std::u16string_view path)
{
    if (hasDrive(path))
        return {};
    return platform::encodeSystemText(path);
}

std::u16string scriptPath(std::string_view nativeBytes)
{
    return platform::decodeSystemText(nativeBytes);
}

std::u16string buildPath(std::u16string_view path, std::u16string_view name)
{
    if (path.empty())
        return std::u16string(name);
    std::u16string joined(path);
    const bool pathEnds = path.back() == kSeparator;
    const bool nameStarts = !name.empty() && name.front() == kSeparator;
    if (pathEnds && nameStarts)
        name.remove_prefix(1);
    else if (!pathEnds && !nameStarts)
        joined.push_back(kSeparator); // even before an empty name: "a" and "" give "a/"
    joined += name;
    return joined;
}

std::u16string fileName(std::u16string_view path)
{
    path = trimTrailingSeparators(path);
    if (path == u"/" || (path.size() == 2 && hasDrive(path)))
        return u"";
    const size_t slash = path.rfind(kSeparator);
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string baseName(std::u16string_view path)
{
    const std::u16string name = fileName(path);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string extensionName(std::u16string_view path)
{
    const std::u16string name = fileName(path);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
}

std::u16string parentFolderName(std::u16string_view path)
{
    path = trimTrailingSeparators(path);
    if (path == u"/")
        return u"";
    const size_t slash = path.rfind(kSeparator);
    if (slash == std::u16string_view::npos)
        return u"";
    const std::u16string_view parent = path.substr(0, slash + 1);
    if (slash == 2 && hasDrive(parent))
        return std::u16string(parent); // the drive's root keeps its separator
    return std::u16string(trimTrailingSeparators(parent));
}

std::u16string absolutePathName(std::u16string_view path)
{
    if (hasDrive(path)) {
        // Resolved after the drive, which stays in front: "C:" is "C:/".
        const std::u16string_view rest = path.size() > 2 ? path.substr(2) : std::u16string_view(u"/");
        return std::u16string(path.substr(0, 2)) + absolutePathName(rest);
    }
    std::u16string full = (!path.empty() && path.front() == kSeparator) ? std::u16string(path)
                                                                         : buildPath(currentFolder(), path);
    // Resolve "." and ".." component by component; ".." at the root stays there.
    std::vector<std::u16string_view> parts;
    const std::u16string_view text(full);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kSeparator, start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view part = text.substr(start, end - start);
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::u16string result;
    for (const std::u16string_view part : parts) {
        result.push_back(kSeparator);
        result += part;
    }
    return result.empty() ? u"/" : result;
}

std::u16string tempName()
{
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFF);
    const unsigned value = digits(generator);
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    std::u16string name = u"rad";
    for (int shift = 16; shift >= 0; shift -= 4)
        name.push_back(hex[(value >> shift) & 0xF]);
    name += u".tmp";
    return name;
}

std::u16string driveName(std::u16string_view path)
{
    return hasDrive(path) ? std::u16string(path.substr(0, 2)) : std::u16string();
}

bool hasWildcards(std::u16string_view path)
{
    const std::u16string name = fileName(path);
    return name.find_first_of(u"*?") != std::u16string::npos;
}

bool wildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    if (pattern == u"*.*")
        pattern = u"*";
    // Greedy matching with one remembered star: linear in practice, and never
    // exponential, however many stars the pattern has.
    size_t p = 0, n = 0;
    size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace vbs
