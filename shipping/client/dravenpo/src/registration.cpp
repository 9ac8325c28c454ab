// The registration road: which server or manager, which connection, the request and its answer.
#include "registration.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "foundation/ipc/ipc_kind.h"
#include "foundation/ipc/ipc_socket.h"
#include "foundation/base/switches.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"
#include "machine_name.h"
#include "dravenpo/program_table.h"
#include "server_finder.h"

namespace dravenpo {
namespace {

constexpr const char* kManagerPipe = "\\pipe\\vxm";
constexpr uint16_t kDefaultPort = 5000;
constexpr uint32_t kAccessDenied = 5;
constexpr uint32_t kSocketAccessDenied = 10013;
constexpr int16_t kUnknownProgram = 334;
constexpr int16_t kAlreadyRunning = 335;
constexpr size_t kAddressListSize = 256;

// The failure numbers and their messages.
enum Failure {
  kNoServer = 1, kSeveralServers = 2, kPipeOpen = 3, kNoManager = 4, kNoList = 5, kWrite = 6, kRead = 7,
  kNoCode = 8, kUnknown = 9, kRunning = 10, kOtherCode = 11, kPipeDenied = 12, kSocketDenied = 13,
  kSocketOpen = 14, kNoConnection = 15,
};

struct Outcome {
  int failure = 0;
  std::string pipe;
  std::string host;
  unsigned long port = 0;
};

Outcome failed(int failure) {
  Outcome outcome;
  outcome.failure = failure;
  return outcome;
}

void write_message(char* message, const Outcome& outcome, int16_t program_id) {
  if (message == nullptr) return;
  const size_t n = kRegistrationMessageSize;
  const char* pipe = outcome.pipe.c_str();
  const char* host = outcome.host.c_str();
  switch (outcome.failure) {
    case kNoServer: std::snprintf(message, n, "The Dravenport Server could not be found."); break;
    case kSeveralServers: std::snprintf(message, n, "More than one Dravenport Server was found."); break;
    case kPipeOpen:
      std::snprintf(message, n, "Problem registering with the Dravenport Server/Manager.  Unable to open \"%s\".", pipe);
      break;
    case kNoManager: std::snprintf(message, n, "The Dravenport Manager on this machine is not running."); break;
    case kUnknown:
      std::snprintf(message, n,
                    "The Dravenport Server disallowed registry.  The registering program (ID %hd) is unknown.",
                    program_id);
      break;
    case kRunning:
      std::snprintf(message, n, "The Dravenport Server disallowed registry.  The program is already running.");
      break;
    case kPipeDenied:
      std::snprintf(message, n,
                    "Problem registering with the Dravenport Server/Manager.  Access denied trying to open \"%s\".",
                    pipe);
      break;
    case kSocketDenied:
      std::snprintf(message, n,
                    "Problem registering with the Dravenport Server/Manager.  Access denied trying to open \"%s\", "
                    "Port # %lu.",
                    host, outcome.port);
      break;
    case kSocketOpen:
      std::snprintf(message, n,
                    "Problem registering with the Dravenport Server/Manager.  Unable to open \"%s\", Port # %lu.", host,
                    outcome.port);
      break;
    case kNoConnection:
      std::snprintf(message, n,
                    "Problem registering with the Dravenport Server/Manager.  Unable to open a connection using the "
                    "specified IPC mechanism.");
      break;
    default:
      std::snprintf(message, n, "Problem %d registering with the Dravenport Server/Manager.", outcome.failure);
      break;
  }
}

// The value of switch -letter of the command line, or nothing.
bool find_switch(const std::vector<std::string>& arguments, char letter, std::string* value) {
  std::vector<char*> argv;
  static char program[] = "";
  argv.push_back(program);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const char* found = foundation::txt_get_switch(static_cast<int>(arguments.size() + 1), argv.data(), letter);
  if (found == nullptr) return false;
  *value = found;
  return true;
}

std::string without_quotes(std::string text) {
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// "host" or "host:port"; false for a port outside 1 to 65535.
bool split_address(const std::string& address, std::string* host, unsigned long* port) {
  size_t colon = address.find(':');
  *host = address.substr(0, colon);
  *port = kDefaultPort;
  if (colon == std::string::npos) return true;
  std::string digits = address.substr(colon + 1);
  unsigned long value = 0;
  bool digits_only = !digits.empty() && digits.size() <= 10;
  for (char c : digits) {
    if (c < '0' || c > '9') digits_only = false;
    if (digits_only) value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  *port = digits_only ? value : 0;
  return digits_only && value >= 1 && value <= 65535;
}

// Connects a manager or receiver to the shipping server: by the named server, the one found on
// the network, or the socket address given. Keeps this machine's addresses for the manager.
Outcome connect_to_server(const Registration& registration, const std::vector<std::string>& arguments,
                          const RegistrationTimes& times, const std::string& machine, IpcConnection* connection,
                          std::string* addresses) {
  Outcome outcome;
  std::string server, address;
  bool named = find_switch(arguments, 's', &server);
  bool by_socket = !registration.first_form && find_switch(arguments, 'a', &address);

  if (named) {
    server = without_quotes(server);
    outcome.pipe = blank(server) ? kServerPipe : "\\\\" + server + kServerPipe;
  } else if (!by_socket) {
    for (uint32_t pass = 0; pass < times.passes; ++pass) {
      std::vector<std::string> found = find_servers(machine, times.answer_wait_ms);
      if (found.size() > 1) return failed(kSeveralServers);
      if (found.size() == 1) {
        outcome.pipe = found[0] == machine ? kServerPipe : "\\\\" + found[0] + kServerPipe;
        break;
      }
      if (pass + 1 < times.passes) std::this_thread::sleep_for(std::chrono::milliseconds(times.pass_pause_ms));
    }
    if (outcome.pipe.empty()) return failed(kNoServer);
  } else if (pipe_answers(kServerPipe, times.answer_wait_ms)) {
    outcome.pipe = kServerPipe;
  }

  bool open = false;
  if (!outcome.pipe.empty()) {
    uint32_t timeout = registration.first_form ? times.first_form_server_open_ms : times.open_ms;
    uint32_t error = foundation::ipc_open(foundation::kIpcNamedPipe, outcome.pipe.c_str(), 0, connection, timeout);
    if (error == kAccessDenied) outcome.failure = kPipeDenied;
    if (error != 0 && error != kAccessDenied) outcome.failure = kPipeOpen;
    if (error != 0) return outcome;
    open = true;
  }
  bool tcp = foundation::ipc_has_tcp() == 1;
  if (!open && by_socket && tcp) {
    if (!split_address(address, &outcome.host, &outcome.port)) {
      outcome.failure = kSocketOpen;
      return outcome;
    }
    uint32_t error = foundation::ipc_open(foundation::kIpcSocket, outcome.host.c_str(),
                                          static_cast<uint16_t>(outcome.port), connection, times.open_ms);
    if (error != 0) {
      outcome.failure = error == kSocketAccessDenied ? kSocketDenied : kSocketOpen;
      return outcome;
    }
    open = true;
  }
  if (!open) return failed(kNoConnection);
  if (registration.program_id == kManagerProgram && tcp) {
    char list[kAddressListSize] = "";
    if (foundation::ipc_local_tcp_address(list, sizeof list) == 0) *addresses = list;
  }
  return outcome;
}

// Sends the request and judges the answer; the failure number or 0.
int exchange(const Registration& registration, const std::string& machine, const std::string& addresses,
             IpcConnection* connection) {
  TokenList* list = foundation::tok_init_instance();
  if (list == nullptr) return kNoList;
  int16_t id = registration.program_id;
  foundation::tok_add(list, TOKEN_REGISTER);
  foundation::tok_add(list, TOKEN_PROGRAM);
  foundation::tok_add_short(list, TOKEN_ID, 0, id);
  foundation::tok_add_string(list, TOKEN_MACHINE, machine.c_str());
  if (id == kManagerProgram || has_own_pipe(id)) {
    foundation::tok_add_short(list, TOKEN_VERSION, 0, registration.first_form ? 1 : registration.version);
    foundation::tok_add_boolean(list, TOKEN_SERVER, 1);
    foundation::tok_add_boolean(list, TOKEN_SERVER, foundation::ipc_has_tcp() == 1 ? 1 : 0);
    if (!registration.first_form) {
      foundation::tok_add_string(list, TOKEN_ADD, addresses.c_str());
      foundation::tok_add_short(list, TOKEN_PORT, 0, static_cast<int16_t>(registration.port));
    }
  }
  int failure = 0;
  int16_t code = 0;
  if (foundation::tok_ipc_write(list, connection) != 0) {
    failure = kWrite;
  } else if (foundation::tok_ipc_read(list, connection) != 0) {
    failure = kRead;
  } else if (foundation::tok_get_short(list, TOKEN_CODE, 0, 0, 1, &code) == 0) {
    failure = kNoCode;
  } else if (code == kUnknownProgram) {
    failure = kUnknown;
  } else if (code == kAlreadyRunning) {
    failure = kRunning;
  } else if (code != 0) {
    failure = kOtherCode;
  }
  foundation::tok_dispose_instance(list);
  return failure;
}

}  // namespace

int register_program(const Registration& registration, const std::vector<std::string>& arguments,
                     const RegistrationTimes& times, char* message, IpcConnection* connection) {
  if (connection == nullptr) {
    write_message(message, failed(kNoConnection), registration.program_id);
    return 0;
  }
  char machine_buffer[kMachineNameSize];
  (void)machine_name(machine_buffer);  // an unknown host registers with an empty name
  std::string machine = machine_buffer;

  IpcConnection opened = {};
  std::string addresses;
  Outcome outcome;
  if (registers_with_server(registration.program_id)) {
    outcome = connect_to_server(registration, arguments, times, machine, &opened, &addresses);
  } else {
    uint16_t kind = foundation::ipc_choose_kind(nullptr, 0, 1, nullptr, 0, nullptr);
    if (foundation::ipc_open(kind, kManagerPipe, 0, &opened, times.open_ms) != 0) outcome.failure = kNoManager;
  }
  if (outcome.failure == 0) {
    outcome.failure = exchange(registration, machine, addresses, &opened);
    if (outcome.failure != 0) foundation::ipc_close(&opened);
  }
  if (outcome.failure != 0) {
    write_message(message, outcome, registration.program_id);
    return 0;
  }
  *connection = opened;
  return 1;
}

std::vector<std::string> own_arguments() {
  std::vector<std::string> arguments;
  int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return arguments;
  std::string all;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  size_t start = all.find('\0');  // past the program's name
  while (start != std::string::npos && start + 1 < all.size()) {
    size_t end = all.find('\0', start + 1);
    arguments.push_back(all.substr(start + 1, end - start - 1));
    start = end;
  }
  return arguments;
}

}  // namespace dravenpo
