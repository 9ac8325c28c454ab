// The server command line: -d level, -l [file], -p port, -b width, -w [workers], -n, and the
// choice between one thread per client and the completion port that follows from -w and the
// program's threading kind.
//
// A switch is an argument beginning with '-' and its letter in either case; its value is the
// rest of that argument or, when that is empty, the next argument unless that begins with '-'.
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

inline constexpr int kMinLogLevel = 1;
inline constexpr int kMaxLogLevel = 4;
inline constexpr int kDefaultTextWidth = 1000;

// -w as the model decision sees it.
inline constexpr int kWorkersAbsent = -2;
inline constexpr int kWorkersEmpty = -1;

// What the command line sets; each field keeps its value when its switch is absent.
struct ServerCommandLine {
  int log_level = kMinLogLevel;       // -d, clamped to 1..4
  bool log_file = false;              // -l given
  std::string log_file_name;          // a non-blank -l value
  bool port_given = false;
  uint16_t port = 0;                  // -p
  int text_width = kDefaultTextWidth; // -b, at least 1
  bool workers_given = false;
  int workers = kWorkersAbsent;       // -w: absent, empty, or its number
  bool service = false;               // -n
};

// Applies the switches of argv (from argument 1 on) to *line.
void parse_server_switches(int argc, char* const* argv, ServerCommandLine* line);

// Whether threading kind (0 to 3; other values count as 3) serves through the completion port
// for w (kWorkersAbsent, kWorkersEmpty or the -w number).
bool server_uses_completion_port(int threading_kind, int w, bool has_connection_handler, bool has_connection_setup);

// The workers of the completion port: a configured count below 2 becomes twice the processors.
int server_worker_count(int configured, int processors);
// Half as many I/O threads as workers, at least one.
int server_io_thread_count(int workers);

}  // namespace foundation
