#include "runtime_error.h"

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

const char* Description(int number) {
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

}  // namespace

std::string RuntimeErrorText(int number) {
  char text[96];
  std::snprintf(text, sizeof text, "%d %s", number, Description(number));
  return text;
}

std::string RuntimeErrorTextFromErrno(int error) {
  switch (error) {
    case ENOENT: return RuntimeErrorText(kErrFileNotFound);
    case EEXIST: return RuntimeErrorText(kErrFileAlreadyExists);
    case EACCES:
    case EPERM:
    case EROFS: return RuntimeErrorText(kErrPermissionDenied);
    case ENOSPC:
    case EDQUOT: return RuntimeErrorText(kErrDiskFull);
    case EMFILE:
    case ENFILE: return RuntimeErrorText(kErrTooManyFiles);
    case ENOMEM: return RuntimeErrorText(kErrOutOfMemory);
    case EIO: return RuntimeErrorText(kErrDeviceIo);
    default: return RuntimeErrorText(kErrPathFileAccess);
  }
}

}  // namespace shell
