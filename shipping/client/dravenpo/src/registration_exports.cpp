// Registration and the connection operations, exported.
#include "dravenpo/client_access.h"
#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_kind.h"
#include "registration.h"

namespace {

int16_t low16(int32_t value) { return static_cast<int16_t>(value); }

int register_with(int32_t program_id, char* message, IpcConnection* connection, int32_t version, int32_t port,
                  bool first_form) {
  dravenpo::Registration registration;
  registration.program_id = low16(program_id);
  registration.version = low16(version);
  registration.port = static_cast<uint16_t>(port);
  registration.first_form = first_form;
  return dravenpo::register_program(registration, dravenpo::own_arguments(), dravenpo::RegistrationTimes{}, message,
                                    connection);
}

}  // namespace

extern "C" {

API_EXPORT int16_t _NEWREGISTERPROG32(int32_t program_id, char* message, IpcConnection* connection, int32_t version,
                                      int32_t port) {
  return static_cast<int16_t>(register_with(program_id, message, connection, version, port, false));
}
API_EXPORT int16_t _REGISTERPROG32(int32_t program_id, char* message, IpcConnection* connection) {
  return static_cast<int16_t>(register_with(program_id, message, connection, 1, 0, true));
}
API_EXPORT int32_t _NEWREGISTERPROG(int32_t program_id, char* message, IpcConnection* connection, int32_t version,
                                    int32_t port) {
  return register_with(program_id, message, connection, version, port, false);
}
API_EXPORT int32_t _REGISTERPROG(int32_t program_id, char* message, uint32_t* pipe_handle) {
  IpcConnection connection = {};
  int result = register_with(program_id, message, &connection, 1, 0, true);
  if (pipe_handle != nullptr) *pipe_handle = result != 0 ? connection.handle : 0;
  return result;
}

API_EXPORT uint32_t _OPENIPCX(int32_t kind, const char* name_or_host, int32_t port, IpcConnection* connection,
                              uint32_t timeout_ms) {
  return foundation::ipc_open(static_cast<uint16_t>(kind), name_or_host, static_cast<uint16_t>(port), connection,
                              timeout_ms);
}
API_EXPORT uint32_t _CLOSEIPCX(IpcConnection* connection) { return foundation::ipc_close(connection); }
API_EXPORT uint32_t _PEEKIPCX(IpcConnection* connection) { return foundation::ipc_peek(connection); }
API_EXPORT uint32_t _GETIPCX(TokenList* reply, int32_t occurrence, int32_t local_flag, char* out_text,
                             uint16_t* out_port) {
  return foundation::ipc_choose_kind(reply, static_cast<uint16_t>(occurrence), static_cast<uint16_t>(local_flag),
                                     out_text, out_text != nullptr ? kIpcTargetBuffer : 0, out_port);
}

API_EXPORT uint16_t _OPENIPC(int32_t kind, const char* name_or_host, int32_t port, IpcConnection* connection,
                             uint32_t timeout_ms) {
  return static_cast<uint16_t>(_OPENIPCX(kind, name_or_host, port, connection, timeout_ms));
}
API_EXPORT uint16_t _CLOSEIPC(IpcConnection* connection) { return static_cast<uint16_t>(_CLOSEIPCX(connection)); }
API_EXPORT uint16_t _PEEKIPC(IpcConnection* connection) { return static_cast<uint16_t>(_PEEKIPCX(connection)); }
API_EXPORT uint16_t _GETIPC(TokenList* reply, int32_t occurrence, int32_t local_flag, char* out_text,
                            uint16_t* out_port) {
  return static_cast<uint16_t>(_GETIPCX(reply, occurrence, local_flag, out_text, out_port));
}

}  // extern "C"
