/*
 * Builds the main window's widgets over a MainForm and keeps the two in step. Edits travel from
 * widget to form at once through signal handlers, while results travel back through Sync, which
 * rewrites the widgets from the form's fields. Buttons and most menu items go through Run, which
 * calls a MainForm method and then Sync. The handlers hold references into the form, so the form
 * must outlive the window and its line array must stay in place.
 */
#include "main_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "qt_controls.h"

namespace dmtest {
namespace {

const char* const kColumns[] = {"Service", "Freight Cost", "Handling Charge", "Delivery Commitment", "Arrive Date"};
// Widths in twips, one for each entry of kColumns; Pixels divides by 15, so 3090 becomes 206 and
// 2500 becomes 166, the remainder dropped.
constexpr int kColumnTwips[] = {3090, 1380, 1380, 2500, 2200};

QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

}  // namespace

// The order matters: Sync dereferences the widgets and actions that BuildCentre and BuildMenus
// create, so both must have run. The size is fixed last, because sizeHint depends on the finished
// layout and on the texts Sync has filled in.
MainWindow::MainWindow(MainForm& form) : form_(form) {
  // The flags name the title and close button but no minimise or maximise button. The fixed-border
  // hint acts on Windows only; setFixedSize below holds the size on the other platforms as well.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setCentralWidget(BuildCentre());
  BuildMenus();
  statusBar()->setObjectName("sbrInfo");
  statusBar()->setSizeGripEnabled(false);
  Sync();
  setFixedSize(sizeHint());
}

// Creates the widgets without parents and lets the layouts adopt them: once a layout is installed
// on a group box or on centre, its widgets become children there and are deleted with it. A widget
// that is created but never added to a layout would have no owner.
QWidget* MainWindow::BuildCentre() {
  auto* centre = new QWidget;
  MainForm& f = form_;
  txtOrderNum = BoxEdit("txtOrderNum", f.txtOrderNum);
  txtCompany = BoxEdit("txtCompany", f.txtCompany);
  txtAddress1 = BoxEdit("txtAddress1", f.txtAddress1);
  txtAddress2 = BoxEdit("txtAddress2", f.txtAddress2);
  txtCity = BoxEdit("txtCity", f.txtCity);
  txtState = BoxEdit("txtState", f.txtState);
  txtPostalCode = BoxEdit("txtPostalCode", f.txtPostalCode);
  cmbCountry = new QComboBox;
  cmbCountry->setObjectName("cmbCountry");
  // activated is emitted for a user's choice and not for setCurrentIndex, so filling the list from
  // the form cannot write an index back. The same holds for cmbShipMethod.
  connect(cmbCountry, qOverload<int>(&QComboBox::activated), this, [&f](int i) { f.cmbCountry.index = i; });

  auto* order = new QFormLayout;
  order->addRow("Order No.", txtOrderNum);
  auto* ship_to = new QGroupBox("Ship-To Information...");
  auto* ship_form = new QFormLayout(ship_to);
  ship_form->addRow("Company", txtCompany);
  ship_form->addRow("Address", txtAddress1);
  ship_form->addRow("", txtAddress2);
  ship_form->addRow("City", txtCity);
  ship_form->addRow("State/Province", txtState);
  ship_form->addRow("Postal Code", txtPostalCode);
  ship_form->addRow("Country", cmbCountry);

  auto* line_row = new QHBoxLayout;
  // Widget names and captions count from 1 while the arrays and the form's methods count from 0: n
  // = 0 gives txtQty1 and "Line Item #1...", but calls WeightLostFocus(0).
  for (int n = 0; n < kLineCount; ++n) {
    OrderLineBoxes& boxes = f.lines[n];
    LineWidgets& w = lines[n];
    const std::string suffix = std::to_string(n + 1);
    w.txtQty = BoxEdit(("txtQty" + suffix).c_str(), boxes.txtQty);
    w.txtSku = BoxEdit(("txtSku" + suffix).c_str(), boxes.txtSku);
    // Weight and value also pass a lost-focus action; BoxEdit shows the box again after it, so a
    // text changed by the form appears without a full Sync. n is captured by value because the
    // loop variable is gone by the time the action runs.
    w.txtWeight = BoxEdit(("txtWeight" + suffix).c_str(), boxes.txtWeight, [&f, n] { f.WeightLostFocus(n); });
    w.txtValue = BoxEdit(("txtValue" + suffix).c_str(), boxes.txtValue, [&f, n] { f.ValueLostFocus(n); });
    w.chkNoPack = new QCheckBox("Pack with other goods?");
    w.chkNoPack->setObjectName(Q("chkNoPack" + suffix));
    // Capturing boxes by reference binds to the element of f.lines, not to the loop's local name,
    // so it stays valid after this pass. toggled is also emitted when code changes the box, which
    // is why Sync blocks it.
    connect(w.chkNoPack, &QCheckBox::toggled, this, [&boxes](bool on) { boxes.chkNoPack.checked = on; });
    auto* group = new QGroupBox(Q("Line Item #" + suffix + "..."));
    auto* line_form = new QFormLayout(group);
    line_form->addRow("Quantity", w.txtQty);
    line_form->addRow("SKU", w.txtSku);
    line_form->addRow("Unit Weight", w.txtWeight);
    line_form->addRow("Unit Value", w.txtValue);
    line_form->addRow(w.chkNoPack);
    line_row->addWidget(group);
  }

  cmbShipMethod = new QComboBox;
  cmbShipMethod->setObjectName("cmbShipMethod");
  cmbShipMethod->setMinimumContentsLength(24);
  connect(cmbShipMethod, qOverload<int>(&QComboBox::activated), this, [&f](int i) { f.cmbShipMethod.index = i; });
  cmdRate = Button("cmdRate", "Rate");
  cmdConfirm = Button("cmdConfirm", "Confirm");
  cmdPost = Button("cmdPost", "Post");
  // Passing true shows the wait cursor while the form works; the menu actions leave it off.
  connect(cmdRate, &QPushButton::clicked, this, [this] { Run(&MainForm::RateClicked, true); });
  connect(cmdConfirm, &QPushButton::clicked, this, [this] { Run(&MainForm::ConfirmClicked, true); });
  auto* commands = new QHBoxLayout;
  commands->addWidget(new QLabel("Ship Method"));
  commands->addWidget(cmbShipMethod, 1);
  commands->addWidget(cmdRate);
  commands->addWidget(cmdConfirm);
  commands->addWidget(cmdPost);

  lstResults = new QTreeWidget;
  lstResults->setObjectName("lstResults");
  lstResults->setRootIsDecorated(false);
  lstResults->setColumnCount(5);
  QStringList headers;
  for (const char* column : kColumns) headers << column;
  lstResults->setHeaderLabels(headers);
  int width = 0;
  // The widths add up to 206 + 92 + 92 + 166 + 146 = 702 pixels, and the minimum width set below
  // is 4 more, 706, so that the columns fit inside the frame.
  for (int c = 0; c < 5; ++c) {
    lstResults->setColumnWidth(c, Pixels(kColumnTwips[c]));
    width += Pixels(kColumnTwips[c]);
  }
  lstResults->setMinimumWidth(width + 4);
  lstResults->setMinimumHeight(120);
  // The form counts result rows from 1, so the top row arrives as 1. The index is taken before
  // Sync, since Sync clears the list and thereby deletes item.
  connect(lstResults, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    form_.ResultClicked(lstResults->indexOfTopLevelItem(item) + 1);
    Sync();
  });

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addLayout(order);
  left->addWidget(ship_to);
  top->addLayout(left);
  auto* layout = new QVBoxLayout(centre);
  layout->addLayout(top);
  layout->addLayout(line_row);
  layout->addLayout(commands);
  layout->addWidget(lstResults);
  return centre;
}

void MainWindow::BuildMenus() {
  // Makes a menu item that calls the given MainForm method through Run. The method pointer is
  // captured by value, because the connection outlives this function; the lambda add itself is
  // needed only while the menus are built.
  const auto add = [this](QMenu* menu, const char* name, const char* text, const char* key, void (MainForm::*action)()) {
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    item->setShortcut(QKeySequence(key));
    connect(item, &QAction::triggered, this, [this, action] { Run(action); });
    return item;
  };
  QMenu* configuration = menuBar()->addMenu("&Configuration");
  mnuConnect = add(configuration, "mnuConnect", "&Connect...", "Ctrl+C", &MainForm::ConnectClicked);
  configuration->addSeparator();
  mnuPacking = add(configuration, "mnuPacking", "&Packing...", "Ctrl+P", &MainForm::PackingClicked);
  mnuRating = add(configuration, "mnuRating", "&Rating...", "Ctrl+R", &MainForm::RatingClicked);
  mnuHandling = add(configuration, "mnuHandling", "&Handling...", "Ctrl+H", &MainForm::HandlingClicked);
  mnuShipping = add(configuration, "mnuShipping", "&Shipping...", "Ctrl+S", &MainForm::ShippingClicked);
  configuration->addSeparator();
  mnuShippingMethods = add(configuration, "mnuShippingMethods", "Shipping &Methods...", "Ctrl+M", &MainForm::ShippingMethodsClicked);
  configuration->addSeparator();
  mnuExit = configuration->addAction("E&xit");
  mnuExit->setObjectName("mnuExit");
  mnuExit->setShortcut(QKeySequence("Ctrl+X"));
  // Exit acts on the window and not on the form, so it bypasses Run and no Sync follows.
  connect(mnuExit, &QAction::triggered, this, &QWidget::close);
  QMenu* profiles = menuBar()->addMenu("&Profiles");
  mnuAdd = add(profiles, "mnuAdd", "&New Profile...", "Ctrl+N", &MainForm::AddProfileClicked);
  mnuDelete = add(profiles, "mnuDelete", "&Delete Profile...", "Ctrl+D", &MainForm::DeleteProfileClicked);
  mnuLock = add(profiles, "mnuLock", "&Lock/Unlock Profile...", "Ctrl+L", &MainForm::LockProfileClicked);
}

// The action runs to its end on the user interface thread, including any modal dialog it opens,
// and Sync then picks up whatever it changed. Override cursors form a stack, so each set needs its
// own restore.
void MainWindow::Run(void (MainForm::*action)(), bool busy) {
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  (form_.*action)();
  if (busy) QApplication::restoreOverrideCursor();
  Sync();
}

// Copies the whole state each time instead of tracking changes, so a new form field needs a line
// here to become visible. Nothing should flow back to the form meanwhile: the Show overloads block
// the signals of the widgets they fill.
void MainWindow::Sync() {
  const MainForm& f = form_;
  setWindowTitle(Q(f.caption));
  statusBar()->showMessage(Q(f.status));
  Show(txtOrderNum, f.txtOrderNum);
  Show(txtCompany, f.txtCompany);
  Show(txtAddress1, f.txtAddress1);
  Show(txtAddress2, f.txtAddress2);
  Show(txtCity, f.txtCity);
  Show(txtState, f.txtState);
  Show(txtPostalCode, f.txtPostalCode);
  Show(cmbCountry, f.cmbCountry);
  for (int n = 0; n < kLineCount; ++n) {
    Show(lines[n].txtQty, f.lines[n].txtQty);
    Show(lines[n].txtSku, f.lines[n].txtSku);
    Show(lines[n].txtWeight, f.lines[n].txtWeight);
    Show(lines[n].txtValue, f.lines[n].txtValue);
    // Without the blocker, setChecked would emit toggled and run the handler that writes to the
    // form. It lasts to the end of this pass of the loop.
    const QSignalBlocker block(lines[n].chkNoPack);
    lines[n].chkNoPack->setChecked(f.lines[n].chkNoPack.checked);
  }
  Show(cmbShipMethod, f.cmbShipMethod);
  // clear deletes the old items, so no QTreeWidgetItem pointer may be kept across a Sync.
  lstResults->clear();
  for (const ResultRow& row : f.lstResults) {
    QStringList texts;
    for (const std::string& text : row) texts << Q(text);
    lstResults->addTopLevelItem(new QTreeWidgetItem(texts));
  }
  // One flag drives these buttons and the configuration items below. mnuConnect and mnuExit are in
  // none of the lists, so they stay usable when both flags are off.
  for (QWidget* command : {static_cast<QWidget*>(cmdRate), static_cast<QWidget*>(cmdConfirm), static_cast<QWidget*>(cmdPost)}) {
    command->setEnabled(f.shipping_commands_enabled);
  }
  for (QAction* item : {mnuPacking, mnuRating, mnuHandling, mnuShipping, mnuShippingMethods}) {
    item->setEnabled(f.shipping_commands_enabled);
  }
  for (QAction* item : {mnuAdd, mnuDelete, mnuLock}) item->setEnabled(f.profile_commands_enabled);
}

}  // namespace dmtest
