// frmToolkitIntro: the product's name and logo, shown for a while (3000 ms as designed) over the
// main window, which is loaded, hidden, before it; then the splash closes and shows the main
// window.
#pragma once

#include <QWidget>

namespace shell_qt {

class MainWindow;

inline constexpr int kSplashMilliseconds = 3000;

class SplashWindow : public QWidget {
 public:
  SplashWindow(MainWindow& main_window, int milliseconds);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MainWindow& main_window_;
};

}  // namespace shell_qt
