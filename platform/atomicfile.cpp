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

std::string folderOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Whether following the link `info` found in `folder` is something the kernel
// refuses under its protected_symlinks rule: a link in a sticky folder that
// anyone may write to, owned neither by this user nor by the folder's owner,
// may have been planted there to redirect the write.
bool isPlantedLink(const struct stat &info, const std::string &folder)
{
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        return false;
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    return shared && info.st_uid != ::geteuid() && info.st_uid != folderInfo.st_uid;
}

// Saving through a symbolic link replaces the file it points to, as writing in
// place would; renaming over the link itself would cut it off from its target.
// The links are followed one by one, so that each is judged where it lies; a
// chain that ends nowhere leaves the given path, which the new file replaces.
// Returns the path to replace, or an empty string and an error.
std::string resolveLink(const std::string &path, std::string &error)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0)
            return path;
        if (!S_ISLNK(info.st_mode))
            return current;
        const std::string folder = folderOf(current);
        if (isPlantedLink(info, folder)) {
            error = "Will not write \"" + path + "\": \"" + current
                + "\" is a symbolic link that another user made in a folder open to everyone";
            return {};
        }
        std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4095) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<size_t>(length));
        current = target.front() == '/' ? target : folder + "/" + target;
    }
    error = describe("Cannot write", path, ELOOP);
    return {};
}

// Fills a fresh temporary file and makes it durable: contents, permissions and
// owner. Returns 0 or the errno of the step that failed.
// Writes the contents to `fd`. Returns 0, the errno of a failed write, or
// ECANCELED when the contents were given up.
int writeContents(int fd, const ContentSource &contents)
{
    int error = 0;
    const ContentSink sink = [&](std::string_view bytes) {
        if (writeAll(fd, bytes))
            return true;
        error = errno;
        return false;
    };
    if (!contents(sink))
        return error != 0 ? error : ECANCELED;
    return 0;
}

int fillTemporary(int fd, const ContentSource &contents, mode_t permissions, const struct stat *existing)
{
    if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
        [[maybe_unused]] const int ignored = ::fchown(fd, existing->st_uid, existing->st_gid);
    }
    if (const int error = writeContents(fd, contents); error != 0)
        return error;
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

// Whether a failure to create or rename the replacement file is the folder
// refusing it to this user, where writing the file itself may still be allowed.
bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM;
}

// Writes over the file itself: truncated, written, flushed. The way for a file
// the user may write in a folder that refuses a replacement file; unlike the
// atomic way, a failure half-way leaves the file half-written. Permissions the
// file must gain (a program's execute bits) are set first, so a file that
// cannot take them is left as it was. Returns 0 or the errno of the failure.
int writeInPlace(const std::string &path, const struct stat &existing, const ContentSource &contents,
                 mode_t permissions)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode) || info.st_dev != existing.st_dev || info.st_ino != existing.st_ino)
        error = EBUSY; // not the file that was looked at a moment ago
    else if ((info.st_mode & 07777) != permissions && ::fchmod(fd, permissions) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    if (::ftruncate(fd, 0) != 0)
        error = errno;
    if (error == 0)
        error = writeContents(fd, contents);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

WriteResult writeFileAtomically(const std::string &givenPath, const ContentSource &contents, FileMode mode)
{
    WriteResult result;
    if (givenPath.empty()) {
        result.error = "No file name was given.";
        return result;
    }
    const std::string path = resolveLink(givenPath, result.error);
    if (path.empty())
        return result;
    const std::string folder = folderOf(path);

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
    // When the folder refuses the replacement (read-only to this user, or a
    // sticky folder where the file is another user's), a regular file that the
    // user may write is written in place instead.
    auto inPlaceOr = [&](const char *what, int refusal) {
        int error = refusal;
        if (replacing && S_ISREG(existing.st_mode) && folderRefuses(refusal)) {
            const int inPlace = writeInPlace(path, existing, contents, permissions);
            if (inPlace == 0) {
                result.ok = true;
                return result;
            }
            // The file refusing too says no more than the folder did; a
            // failure while writing it does.
            if (!folderRefuses(inPlace) && inPlace != EROFS) {
                what = "Cannot write";
                error = inPlace;
            }
        }
        result.error = describe(what, givenPath, error);
        return result;
    };

    // The contents are written to an unnamed file where the filesystem allows
    // it, and named only once complete; elsewhere to a hidden named file from
    // the start. Either way nothing but a hidden ".qor-save-" file can be left
    // if the process dies, and an unnamed one is never left incomplete.
    std::string temporary;
    int error = 0;
    if (const int fd = openUnnamed(folder); fd >= 0) {
        error = fillTemporary(fd, contents, permissions, replacing ? &existing : nullptr);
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
        if (fd < 0)
            return inPlaceOr("Cannot write in the folder of", errno);
        error = fillTemporary(fd, contents, permissions, replacing ? &existing : nullptr);
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        if (folderRefuses(error))
            return inPlaceOr("Cannot write", error);
        result.error = describe("Cannot write", givenPath, error);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace platform
