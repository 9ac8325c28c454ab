// The console and hidden windows, both queued windows running the log window's procedure.
#include <cstdio>

#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "foundation/server/server_window.h"
#include "foundation/server/server_window_proc.h"
#include "platform/window.h"

namespace foundation {
namespace {

// Makes the console window and the hidden window, and holds the factory through which a program
// can supply its own. Both windows pair a message queue with a ServerWindowProc that handles every
// message, and making either one also sets where the log shows its lines. srv_main falls back to
// the console window when there is no factory or it returns null.
ServerWindowFactory g_factory = nullptr;

// Boxes answer with their default without showing anything: nobody sees a service's window.
class HiddenQueuedWindow : public platform::QueuedWindow {
 public:
  void draw_text(int, int, std::string_view) override {}
  int message_box(std::string_view, std::string_view, unsigned style) override {
    return platform::message_box_default_answer(style);
  }
};

template <typename Queued>
class QueuedServerWindow : public ServerWindow {
 public:
  explicit QueuedServerWindow(const ServerWindowSetup& setup) : proc_(*setup.settings, *setup.log) {
    // The handler captures this, so the object must stay at its address while the window can
    // deliver messages.
    window_.set_handler([this](uint32_t message, uintptr_t wparam, intptr_t lparam) {
      return proc_.message(message, wparam, lparam);
    });
    title_ = setup.settings->caption;
  }
  platform::Window& window() override { return window_; }
  void run() override { window_.run(); }
  // Posted to the queue because the caller may be on another thread than run, as in service_main.
  void quit() override { window_.post_quit(0); }
  std::string title() const override { return title_; }

 private:
  Queued window_;
  ServerWindowProc proc_;
  std::string title_;
};

}  // namespace

void srv_set_window_factory(ServerWindowFactory factory) { g_factory = factory; }

ServerWindowFactory srv_window_factory() { return g_factory; }

std::unique_ptr<ServerWindow> make_console_window(const ServerWindowSetup& setup) {
  // The log calls this while holding its ring lock, so the callback must not log anything itself.
  setup.log->set_display(true, [](const char* text, uint8_t) { std::fprintf(stderr, "%s\n", text); });
  return std::make_unique<QueuedServerWindow<platform::ConsoleWindow>>(setup);
}

std::unique_ptr<ServerWindow> make_hidden_window(const ServerWindowSetup& setup) {
  // With line keeping off, the log skips both ring and display, and lines reach only the log file.
  setup.log->set_display(false, nullptr);
  return std::make_unique<QueuedServerWindow<HiddenQueuedWindow>>(setup);
}

}  // namespace foundation
