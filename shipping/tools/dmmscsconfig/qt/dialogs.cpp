/*
 * Builds the dialogs as widgets over models, which hold the values. Typed text is written to the
 * model on each edit; check boxes, lists and the Add and Delete buttons call a model method and
 * then Sync(), which repaints the widgets from the model with their signals blocked, so a repaint
 * cannot set off the handlers again. Apply() passes the model's error text to the MessageShower,
 * and OK closes a dialog only when there is none. The two component dialogs load their model
 * before they make the widgets that show it.
 */
#include "dialogs.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dmmscsconfig {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Selects all the text when the edit gets the focus and runs lost_, if there is one, when the
// focus leaves. The parent is the watched edit as well as the owner, so the filter is deleted
// along with it.
class FocusOut : public QObject {
 public:
  FocusOut(QObject* parent, std::function<void()> lost) : QObject(parent), lost_(std::move(lost)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      if (auto* edit = qobject_cast<QLineEdit*>(parent())) edit->selectAll();
    }
    if (event->type() == QEvent::FocusOut && lost_) lost_();
    // False lets the event go on to the edit, which still has to handle its own focus change.
    return false;
  }

 private:
  std::function<void()> lost_;
};

// A text box whose edits go to text at once and which selects its text when it gets the focus.
QLineEdit* Edit(const char* name, std::string& text, std::function<void()> lost = {}) {
  auto* edit = new QLineEdit(Q(text));
  edit->setObjectName(name);
  // text is held by reference, so the string must outlast the typing; the callers pass fields of
  // their own model_. textEdited is emitted for the user's edits and not for setText().
  QObject::connect(edit, &QLineEdit::textEdited, edit, [&text](const QString& typed) { text = S(typed); });
  edit->installEventFilter(new FocusOut(edit, std::move(lost)));
  return edit;
}

QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // Buttons in a dialog are auto-default unless told otherwise, and one with the focus would take
  // Enter away from the default button.
  button->setAutoDefault(false);
  return button;
}

// Leaves equal text alone because setText() moves the cursor to the end and clears the undo
// history, and Sync() comes through here for unchanged boxes too.
void SetText(QLineEdit* edit, const std::string& text, bool enabled = true) {
  const QSignalBlocker block(edit);
  if (edit->text() != Q(text)) edit->setText(Q(text));
  edit->setEnabled(enabled);
}

// The row of Apply, OK (the default) and Cancel, in that order.
QHBoxLayout* ApplyOkCancel(QDialog* dialog, QPushButton** apply) {
  *apply = Button("cmdApply", "Apply");
  QPushButton* ok = Button("cmdOK", "OK");
  ok->setDefault(true);
  QPushButton* cancel = Button("cmdCancel", "Cancel");
  // accept() is virtual, so this runs the dialog's own override with its checks. The Apply button
  // goes back unconnected for the caller to wire.
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(*apply);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

void MakeFixed(QDialog* dialog) {
  // setWindowFlags() replaces the whole set, so the title bar and close button have to be named
  // along with the fixed size.
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace

MessageShower MessageBox() {
  return [](QWidget* owner, const std::string& text) {
    QMessageBox::information(owner, kProgramTitle, Q(text), QMessageBox::Ok);
  };
}

// model is kept by reference and must outlive the dialog; the caller reads the entries from it
// afterwards.
AddAttributeDialog::AddAttributeDialog(AddAttributeModel& model, MessageShower show, QWidget* parent)
    : QDialog(parent), model_(model), show_(std::move(show)) {
  MakeFixed(this);
  setWindowTitle(Q(model.Caption()));
  txtDM = new QLineEdit;
  txtDM->setObjectName("txtDM");
  txtMSCS = new QLineEdit;
  txtMSCS->setObjectName("txtMSCS");
  for (QLineEdit* edit : {txtDM, txtMSCS}) edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(28, 'M')) / 2);
  auto* form = new QFormLayout;
  form->addRow(Q(model.AttributeLabel()), txtDM);
  form->addRow("Default MSCS Order Form Element", txtMSCS);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void AddAttributeDialog::accept() {
  const std::string refusal = model_.OK(S(txtDM->text()), S(txtMSCS->text()));
  if (!refusal.empty()) {
    show_(this, refusal);
    return;
  }
  QDialog::accept();
}

// Escape and the window's close button come through here too. Telling the model matters because
// AddMapping() reads the model and not the result of exec().
void AddAttributeDialog::reject() {
  model_.Cancel();
  QDialog::reject();
}

ComponentUIDialog::ComponentUIDialog(shippipe::IShippingComponentConfig* component, MessageShower show, QWidget* parent)
    : QDialog(parent), model_(component), show_(std::move(show)) {
  MakeFixed(this);
  setWindowTitle("Dravenport Commerce Pipeline Component Configuration");
  // Loaded first because Edit() copies the model's text into each new box. A failure does not stop
  // the dialog from opening: the text is kept and shown once everything is built.
  const std::string failure = model_.Load();

  txtProfileName = Edit("txtProfileName", model_.profile_name);
  chkDebug = new QCheckBox("Debug Transactions?");
  chkDebug->setObjectName("chkDebug");
  connect(chkDebug, &QCheckBox::toggled, this, [this](bool on) {
    model_.DebugClicked(on);
    Sync();
  });
  txtFileName = Edit("txtFileName", model_.file_name);
  auto* profile = new QGroupBox("Dravenport.Merchant Profile Information...");
  auto* profile_form = new QFormLayout(profile);
  profile_form->addRow("Profile Name", txtProfileName);
  profile_form->addRow(chkDebug);
  profile_form->addRow("Debug File Name", txtFileName);

  // The rows must stay in the order of AttributeKind, as the row number is cast to it and also
  // picks the model's entry. The first column goes into the label, the others are object names.
  static const char* const kNames[3][5] = {
      {"Order", "cmbOrderAttrib", "txtOrderAttrib", "cmdAddOrderAttrib", "cmdDeleteOrderAttrib"},
      {"Product", "cmbProductAttrib", "txtProductAttrib", "cmdAddProductAttrib", "cmdDeleteProductAttrib"},
      {"Result", "cmbResultAttrib", "txtResultAttrib", "cmdAddResultAttrib", "cmdDeleteResultAttrib"},
  };
  auto* mapping = new QGroupBox("Attribute Mapping Information...");
  auto* grid = new QGridLayout(mapping);
  for (int kind = 0; kind < 3; ++kind) {
    const auto k = static_cast<AttributeKind>(kind);
    AttributeWidgets& w = attributes[kind];
    w.list = new QComboBox;
    w.list->setObjectName(kNames[kind][1]);
    w.list->setMinimumContentsLength(20);
    // k is captured by value because kind changes with the loop. activated is emitted for a user's
    // choice, not when code sets the index.
    connect(w.list, qOverload<int>(&QComboBox::activated), this, [this, k](int index) {
      model_.AttributeClicked(k, index);
      Sync();
    });
    w.element = Edit(kNames[kind][2], model_.attributes[kind].element, [this, k] { model_.ElementLostFocus(k); });
    w.add = Button(kNames[kind][3], "Add");
    connect(w.add, &QPushButton::clicked, this, [this, k] { AddMapping(k); });
    w.remove = Button(kNames[kind][4], "Delete");
    connect(w.remove, &QPushButton::clicked, this, [this, k] {
      model_.DeleteClicked(k);
      Sync();
    });
    // Each kind takes two rows, labels above controls: kind 2 fills rows 4 and 5.
    const int row = kind * 2;
    grid->addWidget(new QLabel(Q(std::string("Dravenport.Merchant ") + kNames[kind][0] + " Attribute")), row, 0);
    grid->addWidget(new QLabel("MSCS Order Form Element"), row, 1);
    grid->addWidget(w.list, row + 1, 0);
    grid->addWidget(w.element, row + 1, 1);
    grid->addWidget(w.add, row + 1, 2);
    grid->addWidget(w.remove, row + 1, 3);
  }
  txtShipMethod = Edit("txtShipMethod", model_.ship_method);
  auto* ship_form = new QFormLayout;
  ship_form->addRow("'Shipping Method' Element", txtShipMethod);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(profile);
  layout->addWidget(mapping);
  layout->addLayout(ship_form);
  layout->addLayout(ApplyOkCancel(this, &cmdApply));
  connect(cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
  Sync();
  if (!failure.empty()) show_(this, failure);
}

void ComponentUIDialog::Sync() {
  SetText(txtProfileName, model_.profile_name);
  {
    // Without the block setChecked() would emit toggled, whose handler calls DebugClicked() and
    // Sync() again.
    const QSignalBlocker block(chkDebug);
    chkDebug->setChecked(model_.debug);
  }
  SetText(txtFileName, model_.file_name, model_.file_name_enabled);
  for (int kind = 0; kind < 3; ++kind) {
    const AttributeControls& a = model_.attributes[kind];
    AttributeWidgets& w = attributes[kind];
    const QSignalBlocker block(w.list);
    // The list is rebuilt from the model's names, which an add or delete may have changed; the
    // index is set last because clear() drops it.
    w.list->clear();
    for (const std::string& name : a.names) w.list->addItem(Q(name));
    w.list->setCurrentIndex(a.index);
    SetText(w.element, a.element);
    w.remove->setEnabled(a.delete_enabled);
  }
  SetText(txtShipMethod, model_.ship_method);
}

void ComponentUIDialog::AddMapping(AttributeKind kind) {
  AddAttributeModel add("Order");  // the add dialog names every kind "Order"
  AddAttributeDialog dialog(add, show_, this);
  dialog.exec();
  // Runs after a cancel too, with whatever strings the add model then holds.
  model_.AddMapping(kind, add.DMAttribute, add.MSCSElement);
  Sync();
}

bool ComponentUIDialog::Apply() {
  const std::string failure = model_.Apply();
  if (failure.empty()) return true;
  show_(this, failure);
  return false;
}

void ComponentUIDialog::accept() {
  if (Apply()) QDialog::accept();  // a refused setting keeps the dialog open, nothing lost
}

// Works like ComponentUIDialog but can be resized: there is no MakeFixed(), and a stretch takes up
// the extra height.
ReceiveUIDialog::ReceiveUIDialog(shippipe::IReceiveComponentConfig* component, MessageShower show, QWidget* parent)
    : QDialog(parent), model_(component), show_(std::move(show)) {
  setWindowTitle("Dravenport.Merchant Integration Properties");
  const std::string failure = model_.Load();
  txtInputName = Edit("txtInputName", model_.input_name);
  txtOutputName = Edit("txtOutputName", model_.output_name);
  chkDebug = new QCheckBox("Debug Transactions?");
  chkDebug->setObjectName("chkDebug");
  connect(chkDebug, &QCheckBox::toggled, this, [this](bool on) {
    model_.DebugClicked(on);
    Sync();
  });
  txtFileName = Edit("txtFileName", model_.file_name);
  auto* form = new QFormLayout;
  form->addRow("'Input' Object Name", txtInputName);
  form->addRow("'Output' Object Name", txtOutputName);
  form->addRow(chkDebug);
  form->addRow("Debug File Name", txtFileName);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch(1);
  layout->addLayout(ApplyOkCancel(this, &cmdApply));
  connect(cmdApply, &QPushButton::clicked, this, [this] { Apply(); });
  Sync();
  if (!failure.empty()) show_(this, failure);
}

void ReceiveUIDialog::Sync() {
  SetText(txtInputName, model_.input_name);
  SetText(txtOutputName, model_.output_name);
  {
    const QSignalBlocker block(chkDebug);
    chkDebug->setChecked(model_.debug);
  }
  SetText(txtFileName, model_.file_name, model_.file_name_enabled);
}

bool ReceiveUIDialog::Apply() {
  const std::string failure = model_.Apply();
  if (failure.empty()) return true;
  show_(this, failure);
  return false;
}

void ReceiveUIDialog::accept() {
  // Closes only after the model took the values; otherwise the message has been shown and the
  // dialog stays.
  if (Apply()) QDialog::accept();
}

}  // namespace dmmscsconfig
