// REGISTER, UNREGISTER and ENUM PROGRAM.
#include <strings.h>

#include "announcements.h"
#include "dravenpo/program_table.h"
#include "foundation/server/server_threads.h"
#include "hub_handlers.h"
#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"
#include "program_register.h"

namespace shiphub {
namespace {

constexpr int16_t kZoneHere = 1;
constexpr int16_t kZoneElsewhere = 2;

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Only the exact texts "True" and "1" count as set; "true" or an absent item is false.
bool flag(TokenList* request, uint32_t occurrence) {
  std::string text;
  return token_text(request, TOKEN_SERVER, occurrence, &text) && (text == "True" || text == "1");
}

}  // namespace

int16_t hub_register_program(TokenList* request, TokenList*, HubConnection& connection) {
  RegisteredProgram entry;
  // The program id is the one item a registration cannot do without.
  if (!token_short(request, TOKEN_ID, 0, &entry.program)) return foundation::kStatusNoHandler;
  // The items past the program are optional: one not given leaves its field at the default.
  (void)token_text(request, TOKEN_MACHINE, 0, &entry.machine);
  entry.connection = &connection;
  entry.peer = connection.peer;
  // A program without its own pipe keeps the defaults for these fields, version 1 and port 0, even
  // when the request carries the items.
  if (dravenpo::has_own_pipe(entry.program)) {
    (void)token_short(request, TOKEN_VERSION, 0, &entry.version);
    entry.pipes = flag(request, 0);
    entry.sockets = flag(request, 1);
    if (entry.program == dravenpo::kManagerProgram) {
      (void)token_text(request, TOKEN_ADD, 0, &entry.server_name);
      int16_t port = 0;
      // The item is a signed 16-bit number, so a port above 32767 comes as a negative one: -25536
      // turns back into 40000.
      if (entry.sockets && token_short(request, TOKEN_PORT, 0, &port)) entry.port = static_cast<uint16_t>(port);
    }
  }
  // Registering comes first, so a refused program does not become a listener.
  if (int16_t status = program_register().add(entry); status != 0) return status;
  if (entry.program != dravenpo::kReceiverProgram) return 0;
  // The listener waits on its connection for announcements: no supervisory task waits for it.
  announcements().add_listener(connection, entry.machine);
  return foundation::kStatusExempt;
}

// The peer is taken from the connection and not from the request. The number removed is not looked
// at, so unregistering something that is not held also gives 0.
int16_t hub_unregister_program(TokenList* request, TokenList*, HubConnection& connection) {
  int16_t program = 0;
  std::string machine;
  if (!token_short(request, TOKEN_ID, 0, &program) || !token_text(request, TOKEN_MACHINE, 0, &machine)) {
    return foundation::kStatusNoHandler;
  }
  program_register().remove(program, machine, connection.peer);
  return 0;
}

// The machine in the request is the asker's, and zone and pipe name are worked out from its point
// of view.
int16_t hub_enum_programs(TokenList* request, TokenList* reply, HubConnection&) {
  std::string machine;
  if (!token_text(request, TOKEN_MACHINE, 0, &machine)) return foundation::kStatusNoHandler;
  for (const RegisteredProgram& entry : program_register().entries()) {
    const dravenpo::Program* program = dravenpo::find_program(entry.program);
    // An entry with a blank machine counts as here for whoever asks.
    const bool here = blank(entry.machine) || strcasecmp(entry.machine.c_str(), machine.c_str()) == 0;
    std::string pipe = program != nullptr ? program->pipe : "";
    // A pipe elsewhere gets its machine in front: for HOST2 the name starts with \\HOST2. No
    // separator is added, so the table's pipe name must bring its own.
    if (!here && !pipe.empty()) pipe = "\\\\" + entry.machine + pipe;
    add_short(reply, TOKEN_ID, entry.program);
    add_text(reply, TOKEN_NAME, program != nullptr ? program->name : "");
    add_short(reply, TOKEN_TYPE, program != nullptr ? static_cast<int16_t>(program->kind) : 0);
    add_text(reply, TOKEN_MACHINE, blank(entry.machine) ? "Local" : entry.machine);
    add_short(reply, TOKEN_ZONE, here ? kZoneHere : kZoneElsewhere);
    add_text(reply, TOKEN_FILENAME, pipe);
    // Only manager entries add these two items, so the nth ADD or PORT belongs to the nth manager
    // and not to the nth program.
    if (entry.program == dravenpo::kManagerProgram) {
      add_text(reply, TOKEN_ADD, entry.server_name);
      add_short(reply, TOKEN_PORT, static_cast<int16_t>(entry.port));
    }
  }
  return 0;
}

}  // namespace shiphub
