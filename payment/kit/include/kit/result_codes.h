// The kit's 32-bit result codes, their names and their text form.
//
// Success is 0 or a small positive value, failure a negative value. The kit's own failures sit in
// the interface facility from 0x800400C8 upward, one apart, in a fixed order that peers and stored
// diagnostics rely on; 0x800400D5 is left unused.
#pragma once

#include <cstdint>
#include <string>

namespace paykit {

using TgxResult = std::int32_t;

// Bit 31 of the pattern becomes the sign, so every 0x8... code is negative and a test for less
// than zero finds failures: 0x80004005 turns into -2147467259.
constexpr TgxResult tgx_code(std::uint32_t bits) { return static_cast<TgxResult>(bits); }

constexpr TgxResult TGX_S_OK = 0x00000000;
// Not a failure by sign. CMessageBlock::Verify answers 1 for a signature that differs, so its
// callers must compare with TGX_S_OK; a test for a negative result would take the mismatch as a
// match.
constexpr TgxResult TGX_S_FALSE = 0x00000001;
// Differs from TGX_E_CRYPTO_FAILURE (0x800400C8) in the top bit alone, so codes must be compared
// whole, never by their low 16 bits.
constexpr TgxResult TGX_S_REQUEST_INCOMPLETE = 0x000400C8;

// This value and the next differ from the Win32 E_OUTOFMEMORY (0x8007000E) and E_INVALIDARG
// (0x80070057), so a comparison with those system constants does not match. The three codes after
// them equal their Win32 namesakes.
constexpr TgxResult TGX_E_OUTOFMEMORY = tgx_code(0x80000002);
constexpr TgxResult TGX_E_INVALIDARG = tgx_code(0x80000003);
constexpr TgxResult TGX_E_NOINTERFACE = tgx_code(0x80004002);
constexpr TgxResult TGX_E_POINTER = tgx_code(0x80004003);
constexpr TgxResult TGX_E_FAIL = tgx_code(0x80004005);

constexpr TgxResult TGX_E_CRYPTO_FAILURE = tgx_code(0x800400C8);
constexpr TgxResult TGX_E_DUPLICATE_KEY = tgx_code(0x800400C9);
constexpr TgxResult TGX_E_INVALID_FORMAT = tgx_code(0x800400CA);
constexpr TgxResult TGX_E_ADDING_ITEM = tgx_code(0x800400CB);
constexpr TgxResult TGX_E_KEY_NOT_FOUND = tgx_code(0x800400CC);
constexpr TgxResult TGX_E_REPLACING_ITEM = tgx_code(0x800400CD);
constexpr TgxResult TGX_E_READING_ITEMS = tgx_code(0x800400CE);
constexpr TgxResult TGX_E_INVALID_INDEX = tgx_code(0x800400CF);
constexpr TgxResult TGX_E_BUILDING_SIGNATURE = tgx_code(0x800400D0);
constexpr TgxResult TGX_E_WRITING_ITEMS = tgx_code(0x800400D1);
constexpr TgxResult TGX_E_URL_DECODING = tgx_code(0x800400D2);
constexpr TgxResult TGX_E_URL_ENCODING = tgx_code(0x800400D3);
constexpr TgxResult TGX_E_SETTING_PROXY_USERNAME = tgx_code(0x800400D4);
// The gap before this code breaks the step between list position and number: counting from 0 at
// 0x800400C8, this is entry 13 but offset 14. A table indexed by offset needs an empty slot at 13.
constexpr TgxResult TGX_E_SETTING_USERNAME = tgx_code(0x800400D6);
constexpr TgxResult TGX_E_SETTING_PASSWORD = tgx_code(0x800400D7);
constexpr TgxResult TGX_E_ESTABLISHING_CONNECTION = tgx_code(0x800400D8);
constexpr TgxResult TGX_E_OPENING_REQUEST = tgx_code(0x800400D9);
constexpr TgxResult TGX_E_ADDING_REQUEST_HEADER = tgx_code(0x800400DA);
constexpr TgxResult TGX_E_SENDING_REQUEST = tgx_code(0x800400DB);
constexpr TgxResult TGX_E_CONNECTION_CLOSED = tgx_code(0x800400DC);
constexpr TgxResult TGX_E_INTERNET_EXCEPTION = tgx_code(0x800400DD);
constexpr TgxResult TGX_E_UNKNOWN_EXCEPTION = tgx_code(0x800400DE);
// From here to TGX_E_END_OF_FILE the codes run in the order of MFC's CFileException causes, 1
// (generic) to 14 (end of file), so a code is 0x800400DE plus the cause: a sharing violation,
// cause 11, gives 0x800400E9. Reordering them would break that match.
constexpr TgxResult TGX_E_FILE_IO = tgx_code(0x800400DF);
constexpr TgxResult TGX_E_FILE_NOT_FOUND = tgx_code(0x800400E0);
constexpr TgxResult TGX_E_BAD_FILE_PATH = tgx_code(0x800400E1);
constexpr TgxResult TGX_E_TOO_MANY_OPEN_FILES = tgx_code(0x800400E2);
constexpr TgxResult TGX_E_FILE_ACCESS_DENIED = tgx_code(0x800400E3);
constexpr TgxResult TGX_E_INVALID_FILE = tgx_code(0x800400E4);
constexpr TgxResult TGX_E_CURRENT_DIR_REMOVED = tgx_code(0x800400E5);
constexpr TgxResult TGX_E_DIRECTORY_FULL = tgx_code(0x800400E6);
constexpr TgxResult TGX_E_BAD_FILE_SEEK = tgx_code(0x800400E7);
constexpr TgxResult TGX_E_HARDWARE_IO = tgx_code(0x800400E8);
constexpr TgxResult TGX_E_FILE_SHARING_VIOLATION = tgx_code(0x800400E9);
constexpr TgxResult TGX_E_FILE_LOCK_VIOLATION = tgx_code(0x800400EA);
constexpr TgxResult TGX_E_DISK_FULL = tgx_code(0x800400EB);
constexpr TgxResult TGX_E_END_OF_FILE = tgx_code(0x800400EC);
// Numbered apart from the proxy user name's code, 0x800400D4, so a range test cannot pick out the
// proxy failures.
constexpr TgxResult TGX_E_SETTING_PROXY_PASSWORD = tgx_code(0x800400ED);
constexpr TgxResult TGX_E_QUERYING_REQUEST_STATUS = tgx_code(0x800400EE);
constexpr TgxResult TGX_E_QUERYING_REQUEST_HEADERS = tgx_code(0x800400EF);
constexpr TgxResult TGX_E_TIMEOUT = tgx_code(0x800400F0);
constexpr TgxResult TGX_E_INITIALIZING_WININET = tgx_code(0x800400F1);
constexpr TgxResult TGX_E_DECRYPTING_RESPONSE = tgx_code(0x800400F2);
constexpr TgxResult TGX_E_ENCRYPTING_REQUEST = tgx_code(0x800400F3);
constexpr TgxResult TGX_E_MISSING_QUORVANTA_ID = tgx_code(0x800400F4);
constexpr TgxResult TGX_E_MISSING_MERCHANT_KEY = tgx_code(0x800400F5);
constexpr TgxResult TGX_E_MISSING_HOST_LOCATION = tgx_code(0x800400F6);
constexpr TgxResult TGX_E_READING_CONFIG = tgx_code(0x800400F7);
constexpr TgxResult TGX_E_INVALID_URL = tgx_code(0x800400F8);
constexpr TgxResult TGX_E_INVALID_SIGNATURE = tgx_code(0x800400F9);
// Highest number in use; a further code can take 0x800400FB without shifting those above.
constexpr TgxResult TGX_E_INVALID_KEY_ID = tgx_code(0x800400FA);

// The symbolic name of a code ("TGX_E_KEY_NOT_FOUND"), or null when the code has none.
const char* ResultCodeName(TgxResult code);

// "NAME (0x800400CC)", or "0x800400D5" alone for a code without a name.
std::string FormatResultCode(TgxResult code);

}  // namespace paykit
