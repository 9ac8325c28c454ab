// The process's server settings, the caption, and the threading decision.
#include "foundation/server/server_settings.h"

#include <cctype>
#include <cstring>

namespace foundation {

ServerSettings& ServerSettings::instance() {
  static ServerSettings* settings = new ServerSettings;  // threads may still read it at exit
  return *settings;
}

int ServerSettings::clients() const {
  std::lock_guard<std::mutex> lock(clients_mutex_);
  return clients_;
}

int ServerSettings::add_client(int delta) {
  std::lock_guard<std::mutex> lock(clients_mutex_);
  clients_ += delta;
  return clients_;
}

// Does nothing until the start callback has succeeded and started is set. Of several threads
// calling at once, one runs stop and the others wait until it has finished.
void ServerSettings::stop_once() {
  if (!started.load()) return;
  std::call_once(stopped_, [this] {
    if (stop != nullptr) stop();
  });
}

// Strips folders and the last extension and lowers the case: "/opt/My.Server.bin" gives
// "my.server". A leading dot is kept, so ".tool" stays ".tool", and a null path gives an empty
// caption.
std::string server_caption(const char* program_path) {
  const char* name = program_path != nullptr ? program_path : "";
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  if (const char* backslash = std::strrchr(name, '\\')) name = backslash + 1;
  std::string caption(name);
  size_t dot = caption.rfind('.');
  if (dot != std::string::npos && dot > 0) caption.erase(dot);
  for (char& c : caption) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return caption;
}

void srv_parse_command_line(ServerSettings* settings, int argc, char* const* argv, bool first_pass) {
  ServerCommandLine& line = settings->command_line;
  // The earlier flag is set aside so that the parse shows whether this command line itself names a
  // worker count. A later pass decides the model anew only then; afterwards the flag again covers
  // all passes.
  bool had_workers = line.workers_given;
  line.workers_given = false;
  parse_server_switches(argc, argv, &line);
  if (line.port_given) settings->port = line.port;
  bool decide = first_pass || line.workers_given;
  line.workers_given = line.workers_given || had_workers;
  if (!decide) return;
  int w = line.workers;
  settings->completion_port = server_uses_completion_port(settings->threading_kind, w,
                                                          settings->connection_handler != nullptr,
                                                          settings->connection_setup != nullptr);
  // A count of 0 leaves the configured workers as they were.
  if (settings->completion_port && w > 0) settings->workers = w;
}

}  // namespace foundation
