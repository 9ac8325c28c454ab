// Result codes keep their values and names; file errors map to their codes.
#include "kit/result_codes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "kit/file_errors.h"
#include "support/test_support.h"

namespace paykit {
namespace {

// Callers outside the kit may compare raw numbers, so the values are written out. A code inserted
// in the middle would shift those after it and fail here.
TEST(ResultCodes, KitCodesRunOneApartWithTheGapAtD5) {
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_CRYPTO_FAILURE), 0x800400C8u);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_SETTING_PROXY_USERNAME), 0x800400D4u);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_SETTING_USERNAME), 0x800400D6u);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_UNKNOWN_EXCEPTION), 0x800400DEu);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_END_OF_FILE), 0x800400ECu);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_TIMEOUT), 0x800400F0u);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_INVALID_URL), 0x800400F8u);
  EXPECT_EQ(static_cast<std::uint32_t>(TGX_E_INVALID_KEY_ID), 0x800400FAu);
  // Every value from C8 to FA has a name except D5.
  for (std::uint32_t bits = 0x800400C8; bits <= 0x800400FA; ++bits) {
    // Compares two truth values, so it fails both for a missing name and for a name given to D5.
    // The range holds 0xFA - 0xC8 + 1 = 51 values, of which 50 are named.
    EXPECT_EQ(ResultCodeName(tgx_code(bits)) == nullptr, bits == 0x800400D5) << std::hex << bits;
  }
}

TEST(ResultCodes, FormatShowsNameAndEightHexDigits) {
  // A code with a name shows it before the number; one without shows the number alone. Digits are
  // those of the unsigned value, padded to eight: -1 gives 0xFFFFFFFF and 0x12345 gives
  // 0x00012345.
  struct Case {
    TgxResult code;
    const char* text;
  } cases[] = {
      {TGX_S_OK, "TGX_S_OK (0x00000000)"},
      {TGX_S_FALSE, "TGX_S_FALSE (0x00000001)"},
      {TGX_S_REQUEST_INCOMPLETE, "TGX_S_REQUEST_INCOMPLETE (0x000400C8)"},
      {TGX_E_OUTOFMEMORY, "TGX_E_OUTOFMEMORY (0x80000002)"},
      {TGX_E_FAIL, "TGX_E_FAIL (0x80004005)"},
      {TGX_E_KEY_NOT_FOUND, "TGX_E_KEY_NOT_FOUND (0x800400CC)"},
      {TGX_E_INVALID_KEY_ID, "TGX_E_INVALID_KEY_ID (0x800400FA)"},
      {tgx_code(0x800400D5), "0x800400D5"},
      {-1, "0xFFFFFFFF"},
      {0x12345, "0x00012345"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatResultCode(c.code), c.text);
}

TEST(FileErrors, CausesMapToTheirCodes) {
  // No error maps to 0. The last row uses 15, a value beyond the named causes, and must end in the
  // general file error instead of passing for success.
  struct Case {
    FileErrorCause cause;
    TgxResult code;
  } cases[] = {
      {FileErrorCause::kNone, 0},
      {FileErrorCause::kGeneric, TGX_E_FILE_IO},
      {FileErrorCause::kFileNotFound, TGX_E_FILE_NOT_FOUND},
      {FileErrorCause::kBadPath, TGX_E_BAD_FILE_PATH},
      {FileErrorCause::kTooManyOpenFiles, TGX_E_TOO_MANY_OPEN_FILES},
      {FileErrorCause::kAccessDenied, TGX_E_FILE_ACCESS_DENIED},
      {FileErrorCause::kInvalidFile, TGX_E_INVALID_FILE},
      {FileErrorCause::kRemoveCurrentDir, TGX_E_CURRENT_DIR_REMOVED},
      {FileErrorCause::kDirectoryFull, TGX_E_DIRECTORY_FULL},
      {FileErrorCause::kBadSeek, TGX_E_BAD_FILE_SEEK},
      {FileErrorCause::kHardIO, TGX_E_HARDWARE_IO},
      {FileErrorCause::kSharingViolation, TGX_E_FILE_SHARING_VIOLATION},
      {FileErrorCause::kLockViolation, TGX_E_FILE_LOCK_VIOLATION},
      {FileErrorCause::kDiskFull, TGX_E_DISK_FULL},
      {FileErrorCause::kEndOfFile, TGX_E_END_OF_FILE},
      {static_cast<FileErrorCause>(15), TGX_E_FILE_IO},
  };
  // A scoped enumeration has no stream output of its own, hence the cast in the message.
  for (const Case& c : cases) EXPECT_EQ(ResultFromFileCause(c.cause), c.code) << static_cast<int>(c.cause);
}

TEST(FileErrors, ErrnoValuesFindTheirCause) {
  // Several errno values share one code, such as ENOSPC and EDQUOT for a full disk. EINVAL stands
  // for those without a cause of their own, which become the general file error.
  struct Case {
    int error_number;
    TgxResult code;
  } cases[] = {
      {0, 0},
      {ENOENT, TGX_E_FILE_NOT_FOUND},
      {ENOTDIR, TGX_E_BAD_FILE_PATH},
      {ENAMETOOLONG, TGX_E_BAD_FILE_PATH},
      {EMFILE, TGX_E_TOO_MANY_OPEN_FILES},
      {EACCES, TGX_E_FILE_ACCESS_DENIED},
      {EROFS, TGX_E_FILE_ACCESS_DENIED},
      {EBADF, TGX_E_INVALID_FILE},
      {ESPIPE, TGX_E_BAD_FILE_SEEK},
      {EIO, TGX_E_HARDWARE_IO},
      {ETXTBSY, TGX_E_FILE_SHARING_VIOLATION},
      {EAGAIN, TGX_E_FILE_LOCK_VIOLATION},
      {ENOSPC, TGX_E_DISK_FULL},
      {EDQUOT, TGX_E_DISK_FULL},
      {EINVAL, TGX_E_FILE_IO},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultFromErrno(c.error_number), c.code) << c.error_number;
}

// False both for a path that does not exist and for one that is something else, so a false result
// alone does not prove absence.
bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(FileErrors, CreatesEachMissingDirectoryOfAPath) {
  paykit_test::ScratchDirectory scratch;
  // The last part is taken as a file name and is not created. The doubled slash must count as one
  // separator, not as a directory with an empty name.
  const std::string file = scratch.file("a/b//c/trace.log");
  // Here 1 means success and 0 failure, unlike the result codes, where 0 is success.
  EXPECT_EQ(CreatePathDirectories(file.c_str()), 1);
  EXPECT_TRUE(is_directory(scratch.file("a/b/c")));
  EXPECT_FALSE(is_directory(file));
  // Existing directories are no failure.
  EXPECT_EQ(CreatePathDirectories(file.c_str()), 1);
}

TEST(FileErrors, DirectoryCreationStopsAtAFileInTheWay) {
  paykit_test::ScratchDirectory scratch;
  // A regular file stands where the path needs a directory.
  paykit_test::write_file(scratch.file("plain"), "x");
  EXPECT_EQ(CreatePathDirectories(scratch.file("plain/sub/trace.log").c_str()), 0);
  // The function must leave errno as the failing call set it, since its own result says only that
  // it failed. It is read before any further call can change it.
  EXPECT_EQ(errno, ENOTDIR);
  // A name without a directory part gives 0, as a null path does.
  EXPECT_EQ(CreatePathDirectories("ab"), 0);
  EXPECT_EQ(CreatePathDirectories(nullptr), 0);
}

}  // namespace
}  // namespace paykit
