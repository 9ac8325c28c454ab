// Finding the shipping server on the network: this machine first when its pipe answers, then
// every other server machine whose "\pipe\SHIPHUB" answers.
//
// The network's server machines are the names in NETWORK_SERVERS (separated by blanks), the
// configured stand-in for asking the network for its servers; without it there are none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravenpo {

inline constexpr const char* kServerPipe = "\\pipe\\SHIPHUB";

std::vector<std::string> network_server_names();

// One pass: the machines (this one as its own name) whose server pipe answered within wait_ms.
std::vector<std::string> find_servers(const std::string& this_machine, uint32_t wait_ms);
// Whether the pipe answers within wait_ms.
bool pipe_answers(const std::string& pipe, uint32_t wait_ms);

}  // namespace dravenpo
