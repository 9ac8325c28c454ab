#include "shell/runtime_error.h"

#include <cerrno>
#include <cstdio>

namespace shell {
namespace {

constexpr int kErrOutOfMemory = 7;
constexpr int kErrDeviceIo = 57;
constexpr int kErrFileNotFound = 53;
constexpr int kErrDiskFull = 61;
constexpr int kErrTooManyFiles = 67;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrPathFileAccess = 75;

}  // namespace

const char* RuntimeErrorDescription(int number) {
  switch (number) {
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIo: return "Device I/O error";
    case kErrFileAlreadyExists: return "File already exists";
    case kErrDiskFull: return "Disk full";
    case kErrTooManyFiles: return "Too many files";
    case kErrPermissionDenied: return "Permission denied";
    case kErrInvalidFileFormat: return "Invalid file format";
    default: return "Path/File access error";
  }
}

std::string RuntimeErrorText(int number) {
  char text[96];
  std::snprintf(text, sizeof text, "%d %s", number, RuntimeErrorDescription(number));
  return text;
}

std::string RuntimeErrorTextFromErrno(int error) { return RuntimeErrorText(RuntimeErrorFromErrno(error)); }

int RuntimeErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return kErrFileNotFound;
    case EEXIST: return kErrFileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermissionDenied;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case ENOMEM: return kErrOutOfMemory;
    case EIO: return kErrDeviceIo;
    default: return kErrPathFileAccess;
  }
}

}  // namespace shell
