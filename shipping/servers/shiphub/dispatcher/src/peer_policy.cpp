/*
 * Decides by locality first, then by the peer text recorded at set-up against the registry list.
 */
#include "peer_policy.h"

#include <algorithm>
#include <sstream>

#include "platform/registry.h"

namespace shiphub {

std::vector<std::string> trusted_peers() {
  std::vector<std::string> peers;
  platform::RegKey key;
  std::string text;
  // Without the key or the value the list is empty, and only local connections pass.
  if (key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\SHIPHUB") != 0 ||
      key.query_string("TRUSTEDPEERS", &text) != 0) {
    return peers;
  }
  std::istringstream words(text);
  for (std::string word; words >> word;) peers.push_back(word);
  return peers;
}

bool peer_may_broadcast(const HubConnection& connection) {
  if (connection.local) return true;
  const std::vector<std::string> peers = trusted_peers();
  return std::find(peers.begin(), peers.end(), connection.peer) != peers.end();
}

}  // namespace shiphub
