// The original platform's error numbers that callers test, shared by the facilities that return
// them (registry, named objects, services, and later pipes).
#pragma once

namespace platform {

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_INVALID_NAME = 123;
inline constexpr long ERROR_BAD_PATHNAME = 161;
inline constexpr long ERROR_ALREADY_EXISTS = 183;
inline constexpr long ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;
inline constexpr long ERROR_NOT_OWNER = 288;
inline constexpr long ERROR_TOO_MANY_POSTS = 298;
inline constexpr long ERROR_REGISTRY_IO_FAILED = 1016;
inline constexpr long ERROR_KEY_DELETED = 1018;
inline constexpr long ERROR_SERVICE_ALREADY_RUNNING = 1056;
inline constexpr long ERROR_SERVICE_SPECIFIC_ERROR = 1066;
inline constexpr long ERROR_UNSUPPORTED_TYPE = 1630;

}  // namespace platform
