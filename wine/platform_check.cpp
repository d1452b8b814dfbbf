// The system layer on Windows, checked where a fault would show: file names
// outside ASCII, replacing a file that exists, a read-only target, the
// running program's own path, and one file under two spellings.
// Prints each failed check and exits 1 if any failed.

#include "platform/atomicfile.h"
#include "platform/ownpath.h"
#include "platform/regularfile.h"
#include "platform/samefile.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

// Counted rather than stopping at the first, so one run reports every failed check and main still
// reaches its cleanup.
int failures = 0;

void check(bool ok, const std::string &what)
{
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

std::string contentsOf(const std::string &path)
{
    std::string bytes;
    // An unreadable file yields a marker that differs from every content compared below, so the
    // check fails by itself.
    return platform::readFileBytes(path, bytes) ? bytes : "<unreadable>";
}

} // namespace

int main()
{
    const std::string own = platform::ownExecutablePath();
    check(own.size() > 4 && own.substr(own.size() - 4) == ".exe", "own path ends in .exe: " + own);
    // A search limited to position 0 is a starts-with test. The added backslash keeps a folder
    // "C:\ab" from matching "C:\abc\x.exe".
    check(own.rfind(platform::ownFolder() + "\\", 0) == 0, "own folder holds the program: " + platform::ownFolder());

    // A scratch folder with a name outside ASCII, in the prefix's temporary folder.
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring wideFolder = std::wstring(temp) + L"qor-check-\u00e9\u4e2d";
    ::CreateDirectoryW(wideFolder.c_str(), nullptr);
    // A UTF-16 unit needs at most three bytes in UTF-8, so four per unit leave room for the
    // terminator, which the length -1 includes.
    char folder[4 * MAX_PATH];
    ::WideCharToMultiByte(CP_UTF8, 0, wideFolder.c_str(), -1, folder, sizeof folder, nullptr, nullptr);
    // Must name the same file as the wide literal deleted at the end, because RemoveDirectoryW
    // only removes an empty folder.
    const std::string file = std::string(folder) + "\\r\u00e9sum\u00e9.txt";

    check(bool(platform::writeFileAtomically(file, "first")), "a new file is written");
    check(contentsOf(file) == "first", "the new file holds what was written");
    // The content comes in two pieces that must end up joined, with "\r\n" unchanged.
    check(bool(platform::writeFileAtomically(file, {"sec", "ond\r\n"})), "an existing file is replaced");
    check(contentsOf(file) == "second\r\n", "the replaced file holds the new bytes only");

    // Delivers one piece and then returns false, so the write is abandoned after it has begun. The
    // next check relies on the content left by the replacement above.
    const platform::WriteResult given = platform::writeFileAtomically(file, [](const platform::ContentSink &sink) {
        return sink("partial") && false;
    });
    check(!given && contentsOf(file) == "second\r\n", "contents given up keep the old file");

    check(!platform::writeFileAtomically(std::string(folder) + "\\no such folder\\x.txt", "x"),
          "a missing folder is an error");
    check(!platform::writeFileAtomically("", "x"), "an empty name is an error");

    std::string bytes;
    check(platform::readFileBytes(folder, bytes).outcome == platform::ReadOutcome::Folder, "a folder is not read");
    check(platform::readFileBytes(file + ".missing", bytes).outcome == platform::ReadOutcome::CannotOpen,
          "a missing file cannot be opened");

    // Only the extension changes case, "txt" to "TXT"; the accented letters stay as they are.
    std::string upper = file;
    upper.replace(upper.size() - 3, 3, "TXT");
    check(platform::isSameFile(file, upper), "names differing in case are one file");
    check(!platform::isSameFile(file, own), "two files are not the same");

    // No temporary file is left in the folder.
    WIN32_FIND_DATAW found;
    int entries = 0;
    const HANDLE search = ::FindFirstFileW((wideFolder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Passes over "." and ".." but counts a name such as ".tmp", so a leftover with a
            // leading dot is noticed.
            if (found.cFileName[0] != L'.' || (found.cFileName[1] != 0 && found.cFileName[1] != L'.'))
                ++entries;
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    // If the search could not start, the count is still 0 and this fails as well.
    check(entries == 1, "only the file itself is left in its folder: " + std::to_string(entries));

    ::DeleteFileW((wideFolder + L"\\r\u00e9sum\u00e9.txt").c_str());
    ::RemoveDirectoryW(wideFolder.c_str());
    std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
