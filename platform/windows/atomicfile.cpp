#include "platform/atomicfile.h"

#include "platform/windows/widepath.h"

#include <algorithm>
#include <random>
#include <windows.h>

namespace platform {

namespace {

std::string describe(const std::string &what, const std::string &path, DWORD error)
{
    return what + " \"" + path + "\": " + windowsErrorText(error);
}

std::wstring folderOf(const std::wstring &path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator == 2 && path[1] == L':' ? 3 : separator);
}

// A new hidden file ".qor-save-XXXXXX" in `folder`, opened for writing; its
// name lands in `name`. INVALID_HANDLE_VALUE with the last error set when the
// folder refuses it.
HANDLE createTemporary(const std::wstring &folder, std::wstring &name)
{
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    const std::wstring stem = folder + (folder.back() == L'\\' || folder.back() == L'/' ? L"" : L"\\") + L".qor-save-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem;
        for (int i = 0; i < 6; ++i)
            name += kLetters[random() % (sizeof kLetters / sizeof kLetters[0] - 1)];
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), piece, &written, nullptr))
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Fills and flushes the temporary file. 0, or the error of the step that
// failed; ERROR_CANCELLED when the contents were given up.
DWORD fillTemporary(HANDLE file, const ContentSource &contents)
{
    DWORD error = 0;
    const ContentSink sink = [&](std::string_view bytes) {
        if (writeAll(file, bytes))
            return true;
        error = ::GetLastError();
        return false;
    };
    if (!contents(sink))
        return error != 0 ? error : ERROR_CANCELLED;
    return ::FlushFileBuffers(file) ? 0 : ::GetLastError();
}

// Puts the complete temporary file in the target's place. ReplaceFileW keeps
// what the old file carried (its attributes and access rules); a new target,
// or one ReplaceFileW cannot take, is renamed over with the rename written
// through to the disk before this returns.
DWORD putInPlace(const std::wstring &temporary, const std::wstring &target)
{
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES
        && ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr)) {
        return 0;
    }
    if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return ::GetLastError();
}

} // namespace

// The file mode says nothing on Windows: whether a file runs depends on its name.
WriteResult writeFileAtomically(const std::string &path, const ContentSource &contents, FileMode)
{
    WriteResult result;
    if (path.empty()) {
        result.error = "No file name was given.";
        return result;
    }
    const std::wstring target = widePath(path);
    std::wstring temporary;
    const HANDLE file = createTemporary(folderOf(target), temporary);
    if (file == INVALID_HANDLE_VALUE) {
        result.error = describe("Cannot write in the folder of", path, ::GetLastError());
        return result;
    }
    DWORD error = fillTemporary(file, contents);
    if (!::CloseHandle(file) && error == 0)
        error = ::GetLastError();
    if (error == 0)
        error = putInPlace(temporary, target);
    if (error != 0) {
        ::DeleteFileW(temporary.c_str());
        result.error = describe("Cannot write", path, error);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace platform
