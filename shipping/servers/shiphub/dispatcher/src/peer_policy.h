// Who may close or message every server of the network (SHUTDOWN, ANNOUNCE): clients on this
// machine's pipes, and socket peers whose address the string value TRUSTEDPEERS of
// HKEY_LOCAL_MACHINE\Software\Dravenport\SHIPHUB lists (dotted addresses separated by blanks;
// none by default).
#pragma once

#include <string>
#include <vector>

#include "shiphub/dispatcher/hub_connection.h"
#include "shiphub/tables/hub_status.h"

namespace shiphub {

// The addresses of the setting, read afresh.
std::vector<std::string> trusted_peers();
bool peer_may_broadcast(const HubConnection& connection);

}  // namespace shiphub
