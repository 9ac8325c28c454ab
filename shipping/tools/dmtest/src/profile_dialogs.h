// The dialogs that choose, create, delete and lock merchant profiles.
#pragma once

#include "controls.h"
#include "dialog.h"
#include "program.h"

namespace dmtest {

class ConnectDialog : public Dialog {
 public:
  explicit ConnectDialog(Program& program) : program_(program) {}
  const char* caption() const override { return "Dravenport.Merchant Profile"; }
  // A failure while loading ends the dialog at once.
  void Load() override;
  void OK() override;

  ListControl cmbProfile;

 private:
  Program& program_;
};

class AddProfileDialog : public Dialog {
 public:
  explicit AddProfileDialog(Program& program) : program_(program) {}
  const char* caption() const override { return "New Profile"; }
  void Load() override;
  void OK() override;
  void UserNameGotFocus();

  TextBox txtUserName;
  ListControl cmbCountry;
  ListControl cmbLanguage;

 private:
  Program& program_;
};

// The Delete and Lock dialogs list the profiles with the last one selected.
class DeleteProfileDialog : public Dialog {
 public:
  explicit DeleteProfileDialog(Program& program) : program_(program) {}
  const char* caption() const override { return "Delete Profile"; }
  void Load() override;
  void OK() override;

  ListControl cmbProfile;

 protected:
  Program& program_;
};

class LockProfileDialog : public DeleteProfileDialog {
 public:
  using DeleteProfileDialog::DeleteProfileDialog;
  const char* caption() const override { return "Lock/Unlock Profile"; }
  void OK() override;

  CheckBox chkLocked;  // starts unticked whatever the profile's state
};

}  // namespace dmtest
