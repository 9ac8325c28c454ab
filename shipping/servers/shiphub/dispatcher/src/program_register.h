// The register of programs and machines: who registered on which connection, from where. A
// program with a pipe of its own runs once per machine; the entries of a connection go with it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "shiphub/dispatcher/hub_connection.h"

namespace shiphub {

inline constexpr int16_t kStatusUnknownProgram = 334;
inline constexpr int16_t kStatusAlreadyRegistered = 335;

struct RegisteredProgram {
  const HubConnection* connection = nullptr;
  int16_t program = 0;
  std::string machine;
  int16_t version = 1;
  std::string server_name;  // the manager's address list
  uint16_t port = 0;        // the manager's socket port
  bool pipes = false;       // the two SERVER flags: serves named pipes, has TCP/IP
  bool sockets = false;
  std::string peer;         // where the registration came from
};

// "UPS Rate Server on HOST" (without " on" for a blank machine).
std::string registered_name(int16_t program, const std::string& machine);

class ProgramRegister {
 public:
  // 0, 334 for a program the table does not know, 335 for a second instance on its machine.
  // Logs "Registered:   %s" with the peer.
  [[nodiscard]] int16_t add(const RegisteredProgram& entry);
  // Removes the entries of the program on the machine that came from the same peer; logs
  // "Unregistered: %s" for each. The number removed.
  int remove(int16_t program, const std::string& machine, const std::string& peer);
  void remove_connection(const HubConnection& connection);
  std::vector<RegisteredProgram> entries() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RegisteredProgram> entries_;
};

ProgramRegister& program_register();

}  // namespace shiphub
