#include "atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string describe(const std::string &what, const std::string &path, int error)
{
    return what + " \"" + path + "\": " + std::strerror(error);
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Saving through a symbolic link replaces the file it points to, as writing in
// place would; renaming over the link itself would cut it off from its target.
std::string resolveLink(const std::string &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// Fills a fresh temporary file and makes it durable: contents, permissions and
// owner. Returns 0 or the errno of the step that failed.
int fillTemporary(int fd, std::initializer_list<std::string_view> pieces, mode_t permissions,
                  const struct stat *existing)
{
    if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
        [[maybe_unused]] const int ignored = ::fchown(fd, existing->st_uid, existing->st_gid);
    }
    for (const std::string_view bytes : pieces) {
        if (!writeAll(fd, bytes))
            return errno;
    }
    if (::fchmod(fd, permissions) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

constexpr const char *kTemporaryPrefix = "/.qor-save-";

// An unnamed file in `folder`: a process killed while writing it leaves nothing
// behind. -1 where the filesystem has no unnamed files.
int openUnnamed(const std::string &folder)
{
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Gives a complete unnamed file a hidden name in `folder`, so that it can be
// renamed over the target. Returns the name, or an empty string with errno set.
std::string nameUnnamed(int fd, const std::string &folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    const std::string handle = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + kTemporaryPrefix;
        for (int i = 0; i < 6; ++i)
            name += kLetters[random() % (sizeof kLetters - 1)];
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

WriteResult writeFileAtomically(const std::string &path, std::string_view bytes, FileMode mode)
{
    return writeFileAtomically(path, {bytes}, mode);
}

WriteResult writeFileAtomically(const std::string &givenPath, std::initializer_list<std::string_view> pieces,
                                FileMode mode)
{
    WriteResult result;
    if (givenPath.empty()) {
        result.error = "No file name was given.";
        return result;
    }
    const std::string path = resolveLink(givenPath);
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));

    // Keep the permissions of a file that is being replaced, and its owner and
    // group as far as this process may set them (root saving a user's file);
    // new files get the usual defaults.
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    mode_t permissions = (mode == FileMode::Executable ? 0777 : 0666) & ~currentUmask();
    if (replacing) {
        permissions = existing.st_mode & 07777;
        if (mode == FileMode::Executable)
            permissions |= (0111 & ~currentUmask());
    }

    // The contents are written to an unnamed file where the filesystem allows
    // it, and named only once complete; elsewhere to a hidden named file from
    // the start. Either way nothing but a hidden ".qor-save-" file can be left
    // if the process dies, and an unnamed one is never left incomplete.
    std::string temporary;
    int error = 0;
    if (const int fd = openUnnamed(folder); fd >= 0) {
        error = fillTemporary(fd, pieces, permissions, replacing ? &existing : nullptr);
        if (error == 0)
            temporary = nameUnnamed(fd, folder); // empty without /proc: the named route below
        ::close(fd);
        if (error != 0) {
            result.error = describe("Cannot write", givenPath, error);
            return result;
        }
    }
    if (temporary.empty()) {
        temporary = folder + kTemporaryPrefix + "XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) {
            result.error = describe("Cannot write in the folder of", givenPath, errno);
            return result;
        }
        error = fillTemporary(fd, pieces, permissions, replacing ? &existing : nullptr);
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        result.error = describe("Cannot write", givenPath, error);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace platform
