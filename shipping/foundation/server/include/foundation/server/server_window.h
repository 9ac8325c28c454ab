// The window a server runs: the log window on a display, the console (the log's lines on
// standard error) without one, and the hidden window of a service, which still takes
// announcements and timers. srv_main asks the registered factory for the log window and falls
// back to the console when there is no factory or it gives none.
#pragma once

#include <memory>
#include <string>

namespace platform {
class Window;
}

namespace foundation {

class ServerLog;
class ServerSettings;

class ServerWindow {
 public:
  virtual ~ServerWindow() = default;

  // The window handle: messages (announcements, timers) and message boxes.
  virtual platform::Window& window() = 0;
  // Runs the message loop on the calling thread (the one that made the window) until quit.
  virtual void run() = 0;
  // Ends the message loop; from any thread.
  virtual void quit() = 0;
  // The title the window shows.
  virtual std::string title() const = 0;
};

struct ServerWindowSetup {
  ServerSettings* settings;
  ServerLog* log;
};

// Makes the log window, or null when it cannot be shown (no display).
using ServerWindowFactory = std::unique_ptr<ServerWindow> (*)(const ServerWindowSetup& setup);

// Set by a program that links a log window, before srv_main.
void srv_set_window_factory(ServerWindowFactory factory);
ServerWindowFactory srv_window_factory();

// Console mode: the log's lines on standard error, boxes printed there with their default
// answers.
std::unique_ptr<ServerWindow> make_console_window(const ServerWindowSetup& setup);
// A service's window: never shown; lines stay out of it.
std::unique_ptr<ServerWindow> make_hidden_window(const ServerWindowSetup& setup);

}  // namespace foundation
