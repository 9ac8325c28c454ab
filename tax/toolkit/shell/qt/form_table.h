// The forms the main window's commands open, by name. A form's subsystem registers a factory
// under the form's name ("frmNexusMain", "frmProductMaster", ...); a command whose form is not
// registered stays disabled. A factory makes the form's widget, which the main window shows as an
// MDI child without waiting; it reads FormMode at its load to know its job, and calls the host's
// ShowMainPictures when it unloads. A factory that returns null has reported its failure itself.
//
// When an MDI child becomes the active one (first shown, or back from another child), the main
// window sends it an event of FormActivatedEvent's type: the form's Form_Activate.
#pragma once

#include <QEvent>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/form_host.h"

namespace shell_qt {

using FormFactory = std::function<QWidget*(shell::FormHost& host)>;

class FormTable {
 public:
  void Register(std::string name, FormFactory factory);
  // The factory of a form, or null.
  const FormFactory* Find(std::string_view name) const;

 private:
  std::map<std::string, FormFactory, std::less<>> factories_;
};

QEvent::Type FormActivatedEvent();

}  // namespace shell_qt
