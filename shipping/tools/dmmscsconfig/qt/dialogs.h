// The property dialogs over their models: the rate and confirm components' dialog, the receive
// component's, and the add dialog of an attribute mapping.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>

#include "add_attribute_model.h"
#include "component_dialog_model.h"
#include "receive_dialog_model.h"

namespace dmmscsconfig {

// Shows a message box with an OK button, titled with the program title.
using MessageShower = std::function<void(QWidget* owner, const std::string& text)>;
MessageShower MessageBox();

class AddAttributeDialog : public QDialog {
 public:
  AddAttributeDialog(AddAttributeModel& model, MessageShower show, QWidget* parent);
  void accept() override;
  void reject() override;

  QLineEdit* txtDM;
  QLineEdit* txtMSCS;

 private:
  AddAttributeModel& model_;
  MessageShower show_;
};

struct AttributeWidgets {
  QComboBox* list;
  QLineEdit* element;
  QPushButton* add;
  QPushButton* remove;
};

class ComponentUIDialog : public QDialog {
 public:
  ComponentUIDialog(shippipe::IShippingComponentConfig* component, MessageShower show, QWidget* parent = nullptr);
  void Sync();
  bool Apply();
  void accept() override;

  QLineEdit* txtProfileName;
  QCheckBox* chkDebug;
  QLineEdit* txtFileName;
  std::array<AttributeWidgets, 3> attributes;  // Order, Product, Result
  QLineEdit* txtShipMethod;
  QPushButton* cmdApply;

  const ComponentDialogModel& model() const { return model_; }

 private:
  void AddMapping(AttributeKind kind);

  ComponentDialogModel model_;
  MessageShower show_;
};

class ReceiveUIDialog : public QDialog {
 public:
  ReceiveUIDialog(shippipe::IReceiveComponentConfig* component, MessageShower show, QWidget* parent = nullptr);
  void Sync();
  bool Apply();
  void accept() override;

  QLineEdit* txtInputName;
  QLineEdit* txtOutputName;
  QCheckBox* chkDebug;
  QLineEdit* txtFileName;
  QPushButton* cmdApply;

 private:
  ReceiveDialogModel model_;
  MessageShower show_;
};

}  // namespace dmmscsconfig
