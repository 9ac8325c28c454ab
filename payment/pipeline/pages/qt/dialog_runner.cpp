#include "dialog_runner.h"

#include <QMessageBox>

namespace cardpipe_pages {

DialogRunner ModalRunner() {
  return [](QDialog& dialog) { return dialog.exec(); };
}

MessageShower WarningBox() {
  return [](QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, parent ? parent->windowTitle() : QString(), text);
  };
}

}  // namespace cardpipe_pages
