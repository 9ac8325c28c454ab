// manager_standin: stands in for the manager programs of the product's desktop.
//
// Installed under the names the client library starts (OSTREL.EXE, YK.EXE, TALLOW.EXE) it shows
// the manager's window (Ostrel, YKMan, Tallow) in the window list until it is told to stop
// (SIGTERM or SIGINT). "manager_standin --window CLASS" does the same for any class, and
// "manager_standin --local-manager" serves the local manager's pipe for registering programs.
// "manager_standin --local-manager --relay [-s SERVER | -a HOST[:PORT]]" first registers with the
// shipping server as the manager program and then carries its programs' requests there.
#include <signal.h>

#include <atomic>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "local_manager.h"
#include "platform/atom.h"
#include "platform/hosts/hub_registration.h"
#include "platform/hosts/manager_windows.h"

namespace {

std::atomic<bool> g_stop{false};

void on_stop(int) { g_stop = true; }

void catch_stop() {
  struct sigaction action = {};
  action.sa_handler = on_stop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// The manager's window class by the program's file name.
std::string class_of_program(const char* argv0) {
  const char* base = std::strrchr(argv0, '/');
  std::string name = base != nullptr ? base + 1 : argv0;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".EXE") == 0) name.resize(name.size() - 4);
  if (name == "OSTREL") return "Ostrel";
  if (name == "YK") return "YKMan";
  if (name == "TALLOW") return "Tallow";
  return {};
}

int show_window(const std::string& window_class) {
  catch_stop();
  const char* title = std::getenv("KESMOOR_WINDOW_TITLE");
  if (!platform::hosts::announce_window(window_class, title != nullptr ? title : window_class.c_str())) {
    std::fprintf(stderr, "manager_standin: cannot write the window list\n");
    return 1;
  }
  while (!g_stop) ::pause();
  platform::hosts::withdraw_window(window_class);
  return 0;
}

constexpr int16_t kManagerProgram = 52;

int usage() {
  std::fprintf(stderr,
               "Usage: manager_standin --window CLASS | --local-manager [--relay [-s SERVER | -a HOST[:PORT]]]\n"
               "       (or run as OSTREL.EXE, YK.EXE, TALLOW.EXE)\n");
  return 2;
}

int serve_pipe(bool relay) {
  catch_stop();
  std::unique_ptr<platform::hosts::HubRelay> hub;
  if (relay) {
    platform::hosts::FrameLink link;
    std::string message;
    if (!platform::hosts::register_with_hub(kManagerProgram, &link, &message)) {
      std::fprintf(stderr, "manager_standin: %s\n", message.c_str());
      return 1;
    }
    std::fprintf(stderr, "manager_standin: registered with the shipping server\n");
    hub = std::make_unique<platform::hosts::HubRelay>(std::move(link));
  }
  int error = platform::hosts::serve_local_manager(g_stop, hub.get());
  if (error != 0) std::fprintf(stderr, "manager_standin: cannot create the pipe (error %d)\n", error);
  return error != 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--window") == 0) return show_window(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "--local-manager") == 0) {
    const bool relay = argc >= 3 && std::strcmp(argv[2], "--relay") == 0;
    if (argc > 2 && !relay) return usage();
    int status = serve_pipe(relay);
    // Connections may still be served on their threads: end without running destructors
    // under them, letting go of the shared atom table first.
    std::fflush(nullptr);
    platform::global_atom_table_release();
    ::_exit(status);
  }
  std::string window_class = class_of_program(argv[0]);
  if (argc == 1 && !window_class.empty()) return show_window(window_class);
  return usage();
}
