#pragma once

// The error numbers the file system work reports (VBScript's own, named in
// support/errornumbers.h). Every operation returns 0 on success or one of these, so that the engine can raise
// them into the running script without C++ exceptions.

#include "script/support/errornumbers.h"

namespace vbs {

namespace file_errors {
constexpr int None = 0;
using err::InvalidCall;
using err::OutOfMemory;
using err::BadFileName;
using err::FileNotFound;
using err::BadFileMode;
using err::DeviceIoError;
using err::FileAlreadyExists;
using err::DiskFull;
using err::InputPastEnd;
using err::TooManyFiles;
using err::PermissionDenied;
using err::PathFileAccessError;
using err::PathNotFound;
} // namespace file_errors

// The VBScript error for a failed system call. `missing` is what a missing
// entry means to the caller: "File not found" or "Path not found".
int errorFromErrno(int error, int missing);

} // namespace vbs
