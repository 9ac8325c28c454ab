// File failures as result codes, and creation of the directories a file path needs.
//
// The kit's file wrapper classifies every failed file call by a cause (the numbering the stored
// diagnostics use) and reports the cause's result code; causes come from errno.
#pragma once

#include "kit/result_codes.h"

namespace paykit {

enum class FileErrorCause : int {
  kNone = 0,
  kGeneric = 1,
  kFileNotFound = 2,
  kBadPath = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidFile = 6,
  kRemoveCurrentDir = 7,
  kDirectoryFull = 8,
  kBadSeek = 9,
  kHardIO = 10,
  kSharingViolation = 11,
  kLockViolation = 12,
  kDiskFull = 13,
  kEndOfFile = 14,
};

// The cause of a failed file call from its errno (0 gives kNone; anything unlisted kGeneric).
FileErrorCause FileCauseFromErrno(int error_number);

// 0 for kNone, the cause's TGX_E_ code otherwise; a cause outside the table gives TGX_E_FILE_IO.
TgxResult ResultFromFileCause(FileErrorCause cause);

inline TgxResult ResultFromErrno(int error_number) {
  return ResultFromFileCause(FileCauseFromErrno(error_number));
}

// Creates every missing directory of a file path: each "/" after the root ends a directory name.
// An existing directory is no failure. 1 on success; 0 for a path shorter than three characters
// or when a directory cannot be created (errno tells why).
[[nodiscard]] int CreatePathDirectories(const char* path);

}  // namespace paykit
