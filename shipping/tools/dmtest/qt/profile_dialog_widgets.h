// The Connect, New Profile, Delete Profile and Lock/Unlock Profile dialogs.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "profile_dialogs.h"
#include "qt_controls.h"

namespace dmtest {

// Connect, Delete and Lock: a profile list, and for Lock the check box.
class ProfileChoiceWidget : public DialogWidget {
 public:
  ProfileChoiceWidget(Dialog& presenter, ListControl& profiles, CheckBox* locked, QWidget* parent);
  void Sync() override;

  QComboBox* cmbProfile;
  QCheckBox* chkLocked = nullptr;

 private:
  ListControl& profiles_;
  CheckBox* locked_;
};

class AddProfileWidget : public DialogWidget {
 public:
  AddProfileWidget(AddProfileDialog& presenter, QWidget* parent);
  void Sync() override;

  QLineEdit* txtUserName;
  QComboBox* cmbCountry;
  QComboBox* cmbLanguage;

 private:
  AddProfileDialog& presenter_;
};

}  // namespace dmtest
