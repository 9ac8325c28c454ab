/*
 * Holds the one DhlServer of the process, made at the first call.
 */
#include "expquote/tables/dhl_server_state.h"

namespace dhl {

DhlServer& dhl_server() {
  static DhlServer server;
  return server;
}

}  // namespace dhl
