// What both server models do with one request: the gate around the handler, and the status in
// the reply.
#include "foundation/base/error_table.h"
#include "foundation/server/server_gate.h"
#include "foundation/ipc/token_stubs.h"
#include "server_internal.h"

namespace foundation {
namespace detail {

int16_t run_request(ServerRequestHandler handler, TokenList* request, TokenList* reply, uint32_t number,
                    void* user_data, int16_t* exempt, int16_t missing) {
  int16_t status = server_gate().pass(*exempt != 0, [&]() -> int16_t {
    return handler != nullptr ? handler(request, reply, number, user_data) : missing;
  });
  if (status == kStatusExempt) {
    *exempt = 1;
    status = 0;
  }
  return status;
}

void add_status(TokenList* reply, int16_t status) {
  tok_add_short(reply, kTokenCode, 0, status);
  tok_add_string(reply, kTokenMessage, err_text(status));
}

const char* kind_name(uint16_t kind) {
  switch (kind) {
    case kIpcNamedPipe: return "Named Pipe IPC";
    case kIpcSocket: return "Socket IPC";
    case kIpcLocal: return "Local IPC";
    default: return "IPC";
  }
}

}  // namespace detail
}  // namespace foundation
