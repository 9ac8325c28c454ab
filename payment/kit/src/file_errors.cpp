// errno to file causes to result codes; directory creation along a path.
#include "kit/file_errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace paykit {

FileErrorCause FileCauseFromErrno(int error_number) {
  switch (error_number) {
    case 0: return FileErrorCause::kNone;
    case ENOENT: return FileErrorCause::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileErrorCause::kBadPath;
    case EMFILE:
    case ENFILE: return FileErrorCause::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileErrorCause::kAccessDenied;
    case EBADF: return FileErrorCause::kInvalidFile;
    case EMLINK: return FileErrorCause::kDirectoryFull;
    case ESPIPE: return FileErrorCause::kBadSeek;
    case EIO: return FileErrorCause::kHardIO;
    case EBUSY:
    case ETXTBSY: return FileErrorCause::kSharingViolation;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK: return FileErrorCause::kLockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileErrorCause::kDiskFull;
    default: return FileErrorCause::kGeneric;
  }
}

TgxResult ResultFromFileCause(FileErrorCause cause) {
  switch (cause) {
    case FileErrorCause::kNone: return TGX_S_OK;
    case FileErrorCause::kFileNotFound: return TGX_E_FILE_NOT_FOUND;
    case FileErrorCause::kBadPath: return TGX_E_BAD_FILE_PATH;
    case FileErrorCause::kTooManyOpenFiles: return TGX_E_TOO_MANY_OPEN_FILES;
    case FileErrorCause::kAccessDenied: return TGX_E_FILE_ACCESS_DENIED;
    case FileErrorCause::kInvalidFile: return TGX_E_INVALID_FILE;
    case FileErrorCause::kRemoveCurrentDir: return TGX_E_CURRENT_DIR_REMOVED;
    case FileErrorCause::kDirectoryFull: return TGX_E_DIRECTORY_FULL;
    case FileErrorCause::kBadSeek: return TGX_E_BAD_FILE_SEEK;
    case FileErrorCause::kHardIO: return TGX_E_HARDWARE_IO;
    case FileErrorCause::kSharingViolation: return TGX_E_FILE_SHARING_VIOLATION;
    case FileErrorCause::kLockViolation: return TGX_E_FILE_LOCK_VIOLATION;
    case FileErrorCause::kDiskFull: return TGX_E_DISK_FULL;
    case FileErrorCause::kEndOfFile: return TGX_E_END_OF_FILE;
    case FileErrorCause::kGeneric: break;
  }
  return TGX_E_FILE_IO;
}

int CreatePathDirectories(const char* path) {
  if (path == nullptr || std::strlen(path) < 3) return 0;
  const std::string whole(path);
  // The root itself is never created.
  for (std::size_t at = whole.find('/', 1); at != std::string::npos; at = whole.find('/', at + 1)) {
    if (whole[at - 1] == '/') continue;  // "a//b": the same directory again
    const std::string directory = whole.substr(0, at);
    if (::mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) return 0;
  }
  return 1;
}

}  // namespace paykit
