// How a page or dialog shows what it opens: modal dialogs and message boxes. The defaults run them
// on screen; tests give their own, which fill a dialog and close it without a user.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace cardpipe_pages {

// Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog& dialog)>;
// Shows a message box owned by parent.
using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

DialogRunner ModalRunner();
// A warning box with the dialog's caption and OK.
MessageShower WarningBox();

}  // namespace cardpipe_pages
