/*
 * Holds the registered programs in one list under one mutex. Entries arrive through add and leave
 * either by request, matched on program, machine and peer, or all together when their connection
 * closes.
 */
#include "program_register.h"

#include <strings.h>

#include "dravenpo/program_table.h"
#include "foundation/server/server_log.h"

namespace shiphub {
namespace {

bool same_machine(const std::string& first, const std::string& second) {
  return strcasecmp(first.c_str(), second.c_str()) == 0;
}

void log_unregistered(const RegisteredProgram& entry) {
  foundation::srv_logf(foundation::kLogPlain, "Unregistered: %s", registered_name(entry.program, entry.machine).c_str());
}

}  // namespace

std::string registered_name(int16_t program, const std::string& machine) {
  const dravenpo::Program* known = dravenpo::find_program(program);
  // An id the table lacks, say 77, becomes "Program 77".
  std::string name = known != nullptr ? known->name : "Program " + std::to_string(program);
  if (machine.find_first_not_of(' ') != std::string::npos) name += " on " + machine;
  return name;
}

int16_t ProgramRegister::add(const RegisteredProgram& entry) {
  if (dravenpo::find_program(entry.program) == nullptr) return kStatusUnknownProgram;
  std::lock_guard<std::mutex> lock(mutex_);
  // Only a program with its own pipe is held to one entry per machine; others may register
  // repeatedly. The search and the push share one lock, so two registrations at the same moment
  // cannot both pass.
  if (dravenpo::has_own_pipe(entry.program)) {
    for (const RegisteredProgram& held : entries_) {
      if (held.program == entry.program && same_machine(held.machine, entry.machine)) return kStatusAlreadyRegistered;
    }
  }
  entries_.push_back(entry);
  foundation::srv_logf(foundation::kLogPlain, "Registered:   %s (peer %s)",
                       registered_name(entry.program, entry.machine).c_str(), entry.peer.c_str());
  return 0;
}

int ProgramRegister::remove(int16_t program, const std::string& machine, const std::string& peer) {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::erase_if(entries_, [&](const RegisteredProgram& entry) {
    // The peer has to match as well, so a request from one address leaves entries made from
    // another in place.
    if (entry.program != program || !same_machine(entry.machine, machine) || entry.peer != peer) return false;
    log_unregistered(entry);
    return true;
  }));
}

void ProgramRegister::remove_connection(const HubConnection& connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(entries_, [&](const RegisteredProgram& entry) {
    // Compared by address: other connections of the same machine keep their entries.
    if (entry.connection != &connection) return false;
    log_unregistered(entry);
    return true;
  });
}

std::vector<RegisteredProgram> ProgramRegister::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A copy, so callers can walk it without the lock while the register changes.
  return entries_;
}

ProgramRegister& program_register() {
  static ProgramRegister* held = new ProgramRegister;  // connections are released until the end
  return *held;
}

}  // namespace shiphub
