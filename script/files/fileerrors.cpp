#include "fileerrors.h"

#include <cerrno>

namespace vbs {

int errorFromErrno(int error, int missing)
{
    using namespace file_errors;
    switch (error) {
    case 0: return None;
    case ENOENT: return missing;
    case ENOTDIR: return PathNotFound;
    case EEXIST:
    case ENOTEMPTY: return FileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EINVAL: return PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    case ENAMETOOLONG:
    case ELOOP: return BadFileName;
    case ENOMEM: return OutOfMemory;
    case EIO: return DeviceIoError;
    default: return PathFileAccessError;
    }
}

} // namespace vbs
