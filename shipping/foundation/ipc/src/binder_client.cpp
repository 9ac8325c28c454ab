// The DRAVENPO stubs.
#include <cstdio>
#include <mutex>

#include "foundation/ipc/binder_module.h"
#include "foundation/ipc/client_stubs.h"
#include "foundation/base/popup.h"
#include "platform/module.h"

namespace foundation {
namespace {

constexpr const char* kLibrary = "DRAVENPO";
constexpr uint32_t kRegisterOrdinal = 35;
constexpr uint32_t kMachineNameOrdinal = 22;
constexpr size_t kMessageSize = 130;

using Register = int16_t(int32_t, char*, IpcConnection*, int32_t, int32_t);
using MachineName = int16_t(char*);

// The export, loading the library when it is not held yet; null when either is missing.
void* fetch(uint32_t ordinal) {
  static std::mutex lock;
  static platform::Module library;
  std::lock_guard<std::mutex> guard(lock);
  if (!library.loaded() && !library.load(kLibrary)) return nullptr;
  return library.ordinal(ordinal);
}

}  // namespace

int16_t client_register_program(int16_t program_id, char* message, IpcConnection* connection, int16_t version,
                                uint16_t port) {
  auto* call = reinterpret_cast<Register*>(fetch(kRegisterOrdinal));
  if (call != nullptr) return call(program_id, message, connection, version, port);
  if (message != nullptr) std::snprintf(message, kMessageSize, "%s", binder_failure_text(kLibrary).c_str());
  return 0;
}

int16_t client_get_machine_name(char* buffer) {
  auto* call = reinterpret_cast<MachineName*>(fetch(kMachineNameOrdinal));
  if (call != nullptr) return call(buffer);
  if (buffer != nullptr) buffer[0] = '\0';
  popup_show_wait(binder_failure_text(kLibrary).c_str());
  return 0;
}

}  // namespace foundation
