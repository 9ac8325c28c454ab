// NIOOPEN, NIOCLOSE, PCCOPEN, PCCCLOSE and the last failure's text.
#include "adminlib/error_text.h"
#include "adminlib/nexus_database.h"
#include "platform/export.h"
#include "status.h"

using namespace adminlib;

// Forwards open and close requests through nexbase_call, which turns each bool result into status
// 1 or 0; the error exports copy the text of the same netio_last_error record those calls run
// under. Only the low byte of mode counts, so 0x152 arrives as 'R' (0x52).
extern "C" API_EXPORT NexStatus NIOOPEN(std::int32_t mode) {
  return nexbase_call([&] { return nio_open(character_of(mode)); });
}

extern "C" API_EXPORT NexStatus NIOCLOSE(void) {
  return nexbase_call([] { return nio_close(); });
}

extern "C" API_EXPORT NexStatus PCCOPEN(std::int32_t mode) {
  return nexbase_call([&] { return pcc_open(character_of(mode)); });
}

extern "C" API_EXPORT NexStatus PCCCLOSE(void) {
  return nexbase_call([] { return pcc_close(); });
}

extern "C" API_EXPORT std::int32_t NEXBASE_IO_ERR_SIZED(char* buffer, std::int32_t size) {
  // A size of -1 has to stop here, because the cast to std::size_t below would turn it into a huge
  // length.
  if (buffer == nullptr || size <= 0) return 0;
  return guarded_call<std::int32_t>(taxdata::netio_last_error(), 0, [&] {
    return static_cast<std::int32_t>(
        copy_error_text(buffer, static_cast<std::size_t>(size), taxdata::netio_last_error().text()));
  });
}

// No size arrives, so the caller's buffer must hold NEXBASE_ERROR_TEXT_MAX + 1 bytes.
extern "C" API_EXPORT std::int32_t NEXBASE_IO_ERR(char* buffer) {
  return NEXBASE_IO_ERR_SIZED(buffer, NEXBASE_ERROR_TEXT_MAX + 1);
}
