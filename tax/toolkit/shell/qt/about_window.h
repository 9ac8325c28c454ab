// frmAboutToolkit: the product, its release and version, and the platform label filled at load.
#pragma once

#include <QDialog>

class QLabel;

namespace shell_qt {

class AboutWindow : public QDialog {
 public:
  // Centred on the main window the way the splash is.
  explicit AboutWindow(QWidget* main_window);

  QLabel* platform_label() const { return platform_; }

 private:
  QLabel* platform_;
};

}  // namespace shell_qt
