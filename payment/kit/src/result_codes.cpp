// Names of the result codes, as the kit's string table holds them.
#include "kit/result_codes.h"

#include <cstdio>

namespace paykit {
namespace {

struct CodeName {
  TgxResult code;
  const char* name;
};

#define TGX_NAME(code) {code, #code}
constexpr CodeName kNames[] = {
    TGX_NAME(TGX_S_OK),
    TGX_NAME(TGX_S_FALSE),
    TGX_NAME(TGX_S_REQUEST_INCOMPLETE),
    TGX_NAME(TGX_E_OUTOFMEMORY),
    TGX_NAME(TGX_E_INVALIDARG),
    TGX_NAME(TGX_E_NOINTERFACE),
    TGX_NAME(TGX_E_POINTER),
    TGX_NAME(TGX_E_FAIL),
    TGX_NAME(TGX_E_CRYPTO_FAILURE),
    TGX_NAME(TGX_E_DUPLICATE_KEY),
    TGX_NAME(TGX_E_INVALID_FORMAT),
    TGX_NAME(TGX_E_ADDING_ITEM),
    TGX_NAME(TGX_E_KEY_NOT_FOUND),
    TGX_NAME(TGX_E_REPLACING_ITEM),
    TGX_NAME(TGX_E_READING_ITEMS),
    TGX_NAME(TGX_E_INVALID_INDEX),
    TGX_NAME(TGX_E_BUILDING_SIGNATURE),
    TGX_NAME(TGX_E_WRITING_ITEMS),
    TGX_NAME(TGX_E_URL_DECODING),
    TGX_NAME(TGX_E_URL_ENCODING),
    TGX_NAME(TGX_E_SETTING_PROXY_USERNAME),
    TGX_NAME(TGX_E_SETTING_USERNAME),
    TGX_NAME(TGX_E_SETTING_PASSWORD),
    TGX_NAME(TGX_E_ESTABLISHING_CONNECTION),
    TGX_NAME(TGX_E_OPENING_REQUEST),
    TGX_NAME(TGX_E_ADDING_REQUEST_HEADER),
    TGX_NAME(TGX_E_SENDING_REQUEST),
    TGX_NAME(TGX_E_CONNECTION_CLOSED),
    TGX_NAME(TGX_E_INTERNET_EXCEPTION),
    TGX_NAME(TGX_E_UNKNOWN_EXCEPTION),
    TGX_NAME(TGX_E_FILE_IO),
    TGX_NAME(TGX_E_FILE_NOT_FOUND),
    TGX_NAME(TGX_E_BAD_FILE_PATH),
    TGX_NAME(TGX_E_TOO_MANY_OPEN_FILES),
    TGX_NAME(TGX_E_FILE_ACCESS_DENIED),
    TGX_NAME(TGX_E_INVALID_FILE),
    TGX_NAME(TGX_E_CURRENT_DIR_REMOVED),
    TGX_NAME(TGX_E_DIRECTORY_FULL),
    TGX_NAME(TGX_E_BAD_FILE_SEEK),
    TGX_NAME(TGX_E_HARDWARE_IO),
    TGX_NAME(TGX_E_FILE_SHARING_VIOLATION),
    TGX_NAME(TGX_E_FILE_LOCK_VIOLATION),
    TGX_NAME(TGX_E_DISK_FULL),
    TGX_NAME(TGX_E_END_OF_FILE),
    TGX_NAME(TGX_E_SETTING_PROXY_PASSWORD),
    TGX_NAME(TGX_E_QUERYING_REQUEST_STATUS),
    TGX_NAME(TGX_E_QUERYING_REQUEST_HEADERS),
    TGX_NAME(TGX_E_TIMEOUT),
    TGX_NAME(TGX_E_INITIALIZING_WININET),
    TGX_NAME(TGX_E_DECRYPTING_RESPONSE),
    TGX_NAME(TGX_E_ENCRYPTING_REQUEST),
    TGX_NAME(TGX_E_MISSING_QUORVANTA_ID),
    TGX_NAME(TGX_E_MISSING_MERCHANT_KEY),
    TGX_NAME(TGX_E_MISSING_HOST_LOCATION),
    TGX_NAME(TGX_E_READING_CONFIG),
    TGX_NAME(TGX_E_INVALID_URL),
    TGX_NAME(TGX_E_INVALID_SIGNATURE),
    TGX_NAME(TGX_E_INVALID_KEY_ID),
};
#undef TGX_NAME

}  // namespace

const char* ResultCodeName(TgxResult code) {
  for (const CodeName& entry : kNames) {
    if (entry.code == code) return entry.name;
  }
  return nullptr;
}

std::string FormatResultCode(TgxResult code) {
  // Printed as the 32-bit pattern: a negative code widened to long would show sixteen digits.
  const unsigned long bits = static_cast<std::uint32_t>(code);
  char text[96];
  const char* name = ResultCodeName(code);
  if (name != nullptr) {
    std::snprintf(text, sizeof text, "%s (0x%08lX)", name, bits);
  } else {
    std::snprintf(text, sizeof text, "0x%08lX", bits);
  }
  return text;
}

}  // namespace paykit
