// Shows each dialog presenter in its widget, modally, owned by and centred on the main window;
// message boxes are real ones owned by the active window.
#pragma once

#include <QWidget>
#include <functional>

#include "dialog.h"
#include "qt_controls.h"

namespace dmtest {

class QtDialogHost : public DialogHost {
 public:
  explicit QtDialogHost(QWidget* owner = nullptr) : owner_(owner) {}
  void set_owner(QWidget* owner) { owner_ = owner; }
  // Called with each dialog widget once it is shown (tests act on it there).
  std::function<void(DialogWidget*)> on_shown;

  void ShowModal(Dialog& dialog) override;

 private:
  QWidget* owner_;
};

class QtMessageShower : public MessageShower {
 public:
  void Show(const std::string& text, const std::string& title) override;
};

}  // namespace dmtest
