// The server search over the pipes of the machines.
#include "server_finder.h"

#include <strings.h>

#include <cstdlib>
#include <sstream>

#include "platform/ipc.h"

namespace dravenpo {

std::vector<std::string> network_server_names() {
  std::vector<std::string> names;
  const char* configured = std::getenv("NETWORK_SERVERS");
  if (configured == nullptr) return names;
  std::istringstream words(configured);
  for (std::string name; words >> name;) names.push_back(name);
  return names;
}

bool pipe_answers(const std::string& pipe, uint32_t wait_ms) { return platform::pipe_wait(pipe, wait_ms) == 0; }

std::vector<std::string> find_servers(const std::string& this_machine, uint32_t wait_ms) {
  std::vector<std::string> found;
  if (pipe_answers(kServerPipe, wait_ms)) found.push_back(this_machine);
  for (const std::string& name : network_server_names()) {
    if (strcasecmp(name.c_str(), this_machine.c_str()) == 0) continue;
    if (pipe_answers("\\\\" + name + kServerPipe, wait_ms)) found.push_back(name);
  }
  return found;
}

}  // namespace dravenpo
