#pragma once

// Path texts as the FileSystemObject's helpers see them, on a system whose
// separator is "/". These functions only look at the text (apart from
// absolutePathName, which needs the current folder): they never touch a file.
//
// Scripts written for Windows build their paths with "\" (".\docs\out.txt",
// ScriptFullName & "\x.txt"), so every path the FileSystemObject is given
// passes through portablePath() first and "\" separates as "/" does. (A Linux
// file name may hold a backslash; such a file cannot be named from a script.)
// A path that starts with a drive ("C:", "C:\Temp") names nothing here: the
// text functions keep the drive as the path's first part, and nativePath()
// maps it to no file at all, so that every operation on it fails as on a
// missing item ("Path not found", FileExists False) and nothing is ever
// created in a folder called "C:".

#include <string>
#include <string_view>

namespace vbs {

// A path as a script wrote it, with every "\" made "/".
std::u16string portablePath(std::u16string_view path);

// Whether the path starts with a drive: a letter and ':' alone or before a
// separator.
bool hasDrive(std::u16string_view path);

// Name (and folder) texts to and from the bytes the system calls take, in the
// system code page, losslessly. A path with a drive gives "", which no system
// call finds.
std::string nativePath(std::u16string_view path);
std::u16string scriptPath(std::string_view nativeBytes);

// BuildPath: `path` and `name` joined by exactly one separator (an empty
// path gives the name as it is).
std::u16string buildPath(std::u16string_view path, std::u16string_view name);

// GetFileName: the last component; trailing separators are ignored.
std::u16string fileName(std::u16string_view path);

// GetBaseName: the last component without its extension.
std::u16string baseName(std::u16string_view path);

// GetExtensionName: what follows the last '.' of the last component, or "".
std::u16string extensionName(std::u16string_view path);

// GetParentFolderName: the path without its last component ("" when there is
// no folder part; "/" for a component right under the root, "C:/" right under
// a drive).
std::u16string parentFolderName(std::u16string_view path);

// GetAbsolutePathName: the path made absolute against the current folder, with
// "." and ".." resolved in the text (symbolic links are not followed) and no
// trailing separator. An empty path is the current folder; a path with a drive
// is absolute already ("C:/Temp").
std::u16string absolutePathName(std::u16string_view path);

// GetTempName: a random name of the form "radXXXXX.tmp" (five hex digits).
std::u16string tempName();

// GetDriveName: the drive of a Windows-style path ("C:"), else "", as Linux
// paths have no drive part.
std::u16string driveName(std::u16string_view path);

// Whether the last component holds '*' or '?'.
bool hasWildcards(std::u16string_view path);

// Whether `name` matches the wildcard pattern: '*' any run of characters, '?'
// exactly one. "*.*" matches every name, with or without a dot. Case matters,
// as it does for Linux file names.
bool wildcardMatch(std::u16string_view pattern, std::u16string_view name);

} // namespace vbs
