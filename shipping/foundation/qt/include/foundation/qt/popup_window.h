// The pop-up as a window: topmost and without a title, over the whole desktop, the text in the
// colours its escape sequences choose (white on black otherwise) with "Press any key..." below
// it, until a character is typed or the time-out passes.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "foundation/base/popup.h"

namespace foundation_qt {

class PopupWindow : public QWidget {
 public:
  // The caller's text; the window adds library message 1 of the current language.
  PopupWindow(const char* text, uint32_t timeout_ms);

  // Set once the window has gone (a key, the time-out, or a close).
  bool done() const { return done_; }
  // The text as drawn: without escape sequences.
  const QString& shown_text() const { return shown_; }
  const foundation::PopupColors& colors() const { return colors_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QString shown_;
  foundation::PopupColors colors_;
  bool done_ = false;
};

// The application of the process, made when there is none yet (a display must be there).
QCoreApplication* ensure_application();

// Shows the pop-up on the application's thread and returns when it is closed.
void popup_window_show(const char* text, uint32_t timeout_ms);

// Pop-ups go to windows from now on, when a display is there (needs a QApplication).
void use_popup_windows();

}  // namespace foundation_qt
