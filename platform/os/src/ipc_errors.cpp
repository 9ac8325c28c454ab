// errno onto the Windows error numbers: one table for system errors, one for socket errors.
#include <cerrno>
#include <cstddef>

#include "platform/win_errors.h"

namespace platform {
namespace {

struct ErrnoMapping {
  int error;
  uint32_t windows;
};

constexpr ErrnoMapping kSystemErrors[] = {
    {ENOENT, win::ERROR_FILE_NOT_FOUND},
    {ENOTDIR, win::ERROR_PATH_NOT_FOUND},
    {EMFILE, win::ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, win::ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, win::ERROR_ACCESS_DENIED},
    {EPERM, win::ERROR_ACCESS_DENIED},
    {EISDIR, win::ERROR_ACCESS_DENIED},
    {EBADF, win::ERROR_INVALID_HANDLE},
    {ENOTSOCK, win::ERROR_INVALID_HANDLE},
    {ENOMEM, win::ERROR_NOT_ENOUGH_MEMORY},
    {ENOBUFS, win::ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, win::ERROR_NOT_SAME_DEVICE},
    {EROFS, win::ERROR_WRITE_PROTECT},
    {ESPIPE, win::ERROR_SEEK},
    {EOPNOTSUPP, win::ERROR_NOT_SUPPORTED},
    {EEXIST, win::ERROR_FILE_EXISTS},
    {EINVAL, win::ERROR_INVALID_PARAMETER},
    {EFAULT, win::ERROR_INVALID_PARAMETER},
    {EPIPE, win::ERROR_BROKEN_PIPE},
    {ECONNRESET, win::ERROR_BROKEN_PIPE},
    {ENOSPC, win::ERROR_DISK_FULL},
    {ENOSYS, win::ERROR_CALL_NOT_IMPLEMENTED},
    {ENOTEMPTY, win::ERROR_DIR_NOT_EMPTY},
    {EAGAIN, win::ERROR_BUSY},
    {EBUSY, win::ERROR_BUSY},
    {ENAMETOOLONG, win::ERROR_FILENAME_EXCED_RANGE},
    {EFBIG, win::ERROR_FILE_TOO_LARGE},
    {ENOTCONN, win::ERROR_PIPE_NOT_CONNECTED},
    {EINTR, win::ERROR_OPERATION_ABORTED},
    {EIO, win::ERROR_IO_DEVICE},
    {ECONNREFUSED, win::ERROR_CONNECTION_REFUSED},
    {EDQUOT, win::ERROR_DISK_QUOTA_EXCEEDED},
    {ETIMEDOUT, win::ERROR_TIMEOUT},
    {ELOOP, win::ERROR_CANT_RESOLVE_FILENAME},
};

constexpr ErrnoMapping kSocketErrors[] = {
    {EINTR, win::WSAEINTR},
    {EBADF, win::WSAENOTSOCK},
    {ENOTSOCK, win::WSAENOTSOCK},
    {EACCES, win::WSAEACCES},
    {EPERM, win::WSAEACCES},
    {EFAULT, win::WSAEFAULT},
    {EINVAL, win::WSAEINVAL},
    {EMFILE, win::WSAEMFILE},
    {ENFILE, win::WSAEMFILE},
    {EAGAIN, win::WSAEWOULDBLOCK},
    {EINPROGRESS, win::WSAEINPROGRESS},
    {EALREADY, win::WSAEALREADY},
    {EDESTADDRREQ, win::WSAEDESTADDRREQ},
    {EMSGSIZE, win::WSAEMSGSIZE},
    {EPROTOTYPE, win::WSAEPROTOTYPE},
    {ENOPROTOOPT, win::WSAENOPROTOOPT},
    {EPROTONOSUPPORT, win::WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, win::WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, win::WSAEOPNOTSUPP},
    {EPFNOSUPPORT, win::WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, win::WSAEAFNOSUPPORT},
    {EADDRINUSE, win::WSAEADDRINUSE},
    {EADDRNOTAVAIL, win::WSAEADDRNOTAVAIL},
    {ENETDOWN, win::WSAENETDOWN},
    {ENETUNREACH, win::WSAENETUNREACH},
    {ENETRESET, win::WSAENETRESET},
    {ECONNABORTED, win::WSAECONNABORTED},
    // A send after the peer has gone reads as a reset, which callers take for a close.
    {ECONNRESET, win::WSAECONNRESET},
    {EPIPE, win::WSAECONNRESET},
    {ENOBUFS, win::WSAENOBUFS},
    {ENOMEM, win::WSAENOBUFS},
    {EISCONN, win::WSAEISCONN},
    {ENOTCONN, win::WSAENOTCONN},
    {ESHUTDOWN, win::WSAESHUTDOWN},
    {ETIMEDOUT, win::WSAETIMEDOUT},
    {ECONNREFUSED, win::WSAECONNREFUSED},
    {ELOOP, win::WSAELOOP},
    {ENAMETOOLONG, win::WSAENAMETOOLONG},
    {EHOSTDOWN, win::WSAEHOSTDOWN},
    {EHOSTUNREACH, win::WSAEHOSTUNREACH},
    {ENOTEMPTY, win::WSAENOTEMPTY},
    {EDQUOT, win::WSAEDQUOT},
};

template <size_t N>
uint32_t look_up(const ErrnoMapping (&table)[N], int error, uint32_t fallback) {
  if (error == 0) return 0;
  for (const ErrnoMapping& entry : table) {
    if (entry.error == error) return entry.windows;
  }
  return fallback;
}

}  // namespace

uint32_t win_error_from_errno(int error) { return look_up(kSystemErrors, error, win::ERROR_GEN_FAILURE); }

uint32_t wsa_error_from_errno(int error) { return look_up(kSocketErrors, error, win::WSASYSCALLFAILURE); }

}  // namespace platform
