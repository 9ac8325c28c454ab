// The machine name, the manager programs, announcements and help, exported.
#include "announcement.h"
#include "dravenpo/client_access.h"
#include "help.h"
#include "machine_name.h"
#include "managers.h"

extern "C" {

// Checks and converts the callers' arguments and passes them on to the dravenpo functions that do
// the work. A null buffer gives 0 here and is ignored by _GETANNOUNCE.
API_EXPORT int16_t _DLL_GETMACHINENAME32(char* buffer) {
  return buffer != nullptr && dravenpo::machine_name(buffer) ? 1 : 0;
}
API_EXPORT int32_t _DLL_GETMACHINENAME(char* buffer) { return _DLL_GETMACHINENAME32(buffer); }

API_EXPORT int32_t _STARTMANAGERSX(uint32_t wait_ms, int32_t device_manager, int32_t external_processing_manager,
                                   int32_t rating_manager, int32_t, int32_t, int32_t) {
  dravenpo::ManagerRequest request;
  // Only the low 16 bits decide whether a manager is requested: 65536 counts as no, 1 and -1 as
  // yes.
  request.device = static_cast<int16_t>(device_manager) != 0;
  request.external_processing = static_cast<int16_t>(external_processing_manager) != 0;
  request.rating = static_cast<int16_t>(rating_manager) != 0;
  return dravenpo::start_managers(wait_ms, request);
}
API_EXPORT int16_t _STARTMANAGERS(uint32_t wait_ms, int32_t device_manager, int32_t external_processing_manager,
                                  int32_t rating_manager, int32_t unused1, int32_t unused2, int32_t unused3) {
  // Here the 16-bit form calls the widening one, the reverse of the machine name's pair, so
  // changes to the request belong in _STARTMANAGERSX.
  return static_cast<int16_t>(
      _STARTMANAGERSX(wait_ms, device_manager, external_processing_manager, rating_manager, unused1, unused2, unused3));
}

API_EXPORT void _GETANNOUNCE(int32_t n, char* buffer) {
  if (buffer != nullptr) dravenpo::read_announcement(n, buffer);
}

API_EXPORT int32_t _KMRWINHELP(void* /*window*/, const char* help_file, uint32_t command, uintptr_t data) {
  return dravenpo::show_help(help_file, command, data);
}

}  // extern "C"
