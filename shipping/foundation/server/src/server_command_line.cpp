// Reading the server switches and deciding the threading model.
#include "foundation/server/server_command_line.h"

#include <cctype>
#include <cstdlib>

#include "foundation/base/switches.h"

namespace foundation {
namespace {

// Turns the server's switches into fields of a ServerCommandLine and works out the threading model
// and thread counts. A switch that is not given leaves its field untouched, so defaults must be in
// place before parsing.
bool is_blank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

int number_of(const char* text) { return std::atoi(text); }

}  // namespace

void parse_server_switches(int argc, char* const* argv, ServerCommandLine* line) {
  if (const char* value = txt_get_switch(argc, argv, 'd')) {
    int level = number_of(value);
    line->log_level = level < kMinLogLevel ? kMinLogLevel : level > kMaxLogLevel ? kMaxLogLevel : level;
  }
  if (const char* value = txt_get_switch(argc, argv, 'l')) {
    line->log_file = true;
    // A switch without a name still turns the log file on but keeps the name set earlier.
    if (!is_blank(value)) line->log_file_name = value;
  }
  if (const char* value = txt_get_switch(argc, argv, 'p')) {
    line->port_given = true;
    line->port = static_cast<uint16_t>(number_of(value));
  }
  if (const char* value = txt_get_switch(argc, argv, 'b')) {
    int width = number_of(value);
    // Zero, negative and non-numeric values all become a width of 1.
    line->text_width = width <= 0 ? 1 : width;
  }
  if (const char* value = txt_get_switch(argc, argv, 'w')) {
    line->workers_given = true;
    // An empty value is kept apart from 0, because server_uses_completion_port accepts the empty
    // one and not 0 in its default case.
    line->workers = *value == '\0' ? kWorkersEmpty : number_of(value);
  }
  if (txt_get_switch(argc, argv, 'n') != nullptr) line->service = true;
}

bool server_uses_completion_port(int threading_kind, int w, bool has_connection_handler, bool has_connection_setup) {
  switch (threading_kind) {
    case 0: return false;
    case 1: return !(w == 0 && has_connection_handler);
    case 2: return true;
    default: return (w == kWorkersEmpty || w > 0) && has_connection_setup;
  }
}

int server_worker_count(int configured, int processors) {
  if (configured >= 2) return configured;
  // A configured 0 or 1 means automatic: 4 processors give 8 workers, and an unknown processor
  // count gives 2.
  return 2 * (processors > 0 ? processors : 1);
}

// One worker still gets one I/O thread; 8 workers get 4.
int server_io_thread_count(int workers) { return workers / 2 > 0 ? workers / 2 : 1; }

}  // namespace foundation
