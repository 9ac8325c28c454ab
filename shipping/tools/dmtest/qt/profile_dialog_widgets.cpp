/*
 * Builds the profile dialogs' fields and ties them to presenter state. User choices are written
 * straight into the presenter's controls, and Sync copies the controls back into the widgets. Each
 * constructor creates its fields, lays them out and calls Sync last, since Sync dereferences them.
 */
#include "profile_dialog_widgets.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace dmtest {
namespace {

// Keeps a reference to list in the handler, so list must outlive the combo box. The items are not
// filled in here; the caller's Sync does that.
QComboBox* ListCombo(const char* name, ListControl& list) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setMinimumContentsLength(24);
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [&list](int index) { list.index = index; });
  return combo;
}

}  // namespace

ProfileChoiceWidget::ProfileChoiceWidget(Dialog& presenter, ListControl& profiles, CheckBox* locked, QWidget* parent)
    : DialogWidget(presenter, parent), profiles_(profiles), locked_(locked) {
  MakeFixed();
  cmbProfile = ListCombo("cmbProfile", profiles);
  auto* form = new QFormLayout;
  form->addRow("Profile Name", cmbProfile);
  // A null locked means a dialog without the check box: chkLocked keeps its nullptr initializer,
  // and Sync tests for that.
  if (locked != nullptr) {
    chkLocked = new QCheckBox("Profile is Locked?");
    chkLocked->setObjectName("chkLocked");
    // setChecked in Sync can trigger this too; it then stores the value just read from the same
    // field.
    connect(chkLocked, &QCheckBox::toggled, this, [locked](bool on) { locked->checked = on; });
    form->addRow(chkLocked);
  }
  LayOutFields(form);
  // The base constructor could not do this, as Sync is still pure virtual there.
  Sync();
}

void ProfileChoiceWidget::Sync() {
  Show(cmbProfile, profiles_);
  if (chkLocked != nullptr) chkLocked->setChecked(locked_->checked);
}

AddProfileWidget::AddProfileWidget(AddProfileDialog& presenter, QWidget* parent)
    : DialogWidget(presenter, parent), presenter_(presenter) {
  MakeFixed();
  txtUserName = BoxEdit("txtUserName", presenter.txtUserName);
  cmbCountry = ListCombo("cmbCountry", presenter.cmbCountry);
  cmbLanguage = ListCombo("cmbLanguage", presenter.cmbLanguage);
  auto* form = new QFormLayout;
  form->addRow("Profile Name", txtUserName);
  form->addRow("Country", cmbCountry);
  form->addRow("Language", cmbLanguage);
  LayOutFields(form);
  Sync();
}

void AddProfileWidget::Sync() {
  Show(txtUserName, presenter_.txtUserName);
  Show(cmbCountry, presenter_.cmbCountry);
  Show(cmbLanguage, presenter_.cmbLanguage);
}

}  // namespace dmtest
