/*
 * Keeps the one UpsServer, built on the first call and shared by every caller after it.
 */
#include "ups/data/ups_server_state.h"

namespace ups {

UpsServer& ups_server() {
  static UpsServer server;
  return server;
}

}  // namespace ups
