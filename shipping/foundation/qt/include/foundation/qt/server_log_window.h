// The server's log window on a display: the log's last lines painted bottom-up on silver in
// their colours, a menu (the window menu's entries: Font Selection, Debug Level, Log File) on
// the right button or Alt+Space, close requests asked and refused as the framework says, and
// FONT and PLACEMENT kept in the registry.
#pragma once

#include <memory>

#include "foundation/server/server_window.h"
#include "foundation/server/server_window_proc.h"
#include "foundation/server/server_window_settings.h"
#include "platform/qt_window.h"

class QMenu;

namespace foundation_qt {

class ServerLogWindow : public platform::QtWindow {
 public:
  ServerLogWindow(foundation::ServerSettings& settings, foundation::ServerLog& log);
  ~ServerLogWindow() override;

  // The menu as it stands now (marks set); owned by the window.
  QMenu* menu();
  // Uses the font as the Font Selection dialog would after OK.
  void choose_font(const foundation::LogFont& font);
  int line_height() const { return line_height_; }

 protected:
  intptr_t handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void apply_font(const foundation::LogFont& font);
  void save_placement();
  void build_menu();

  foundation::ServerSettings& settings_;
  foundation::ServerLog& log_;
  foundation::ServerWindowProc proc_;
  foundation::LogFont font_;
  int line_height_ = 14;
  QMenu* menu_ = nullptr;
  bool shown_ = false;  // placements are kept from the first showing on
};

// The factory srv_main uses: the log window when a display is there (making the QApplication
// when there is none yet), else null.
std::unique_ptr<foundation::ServerWindow> make_log_window(const foundation::ServerWindowSetup& setup);

// Sets the factory and the windowed pop-ups; called by a server program before srv_main.
void use_log_window();

}  // namespace foundation_qt
