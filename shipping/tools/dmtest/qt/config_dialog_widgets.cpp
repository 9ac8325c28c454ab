/*
 * Builds the Qt controls of the packing, shipping, handling, rating and shipping method dialogs
 * over presenter objects that hold the state. A control's signal changes the presenter, and Sync
 * then copies the presenter's state back into the controls. Sync must not set off the same
 * handlers again, so it blocks signals or relies on ones that only the user's actions send. The
 * handlers keep references to the presenter, which therefore has to outlive its widget.
 */
#include "config_dialog_widgets.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace dmtest {
namespace {

// Made without a parent; the layout it is added to gives it one, which then owns it.
QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  // A push button in a dialog is otherwise an auto default one, and Enter in a text box could
  // press it.
  button->setAutoDefault(false);
  return button;
}

QCheckBox* Check(const char* name, const char* caption) {
  auto* box = new QCheckBox(caption);
  // The object name is what findChild looks for.
  box->setObjectName(name);
  return box;
}

}  // namespace

PackingWidget::PackingWidget(PackingDialog& presenter, QWidget* parent)
    : DialogWidget(presenter, parent), presenter_(presenter) {
  MakeFixed();
  // Only the weight has a handler for lost focus; the two POST boxes pass none.
  txtMaxBoxWeight = BoxEdit("txtMaxBoxWeight", presenter.txtMaxBoxWeight, [&presenter] { presenter.MaxBoxWeightLostFocus(); });
  txtPostComponent = BoxEdit("txtPostComponent", presenter.txtPostComponent);
  txtPostFunction = BoxEdit("txtPostFunction", presenter.txtPostFunction);
  auto* form = new QFormLayout;
  form->addRow("Maximum Box Weight", txtMaxBoxWeight);
  form->addRow("POST Component Name", txtPostComponent);
  form->addRow("POST Component Function", txtPostFunction);
  LayOutFields(form);
  // Comes last because Sync uses every control made above.
  Sync();
}

// Goes one way, from presenter to controls, so it can be called after any change to the presenter.
void PackingWidget::Sync() {
  Show(txtMaxBoxWeight, presenter_.txtMaxBoxWeight);
  Show(txtPostComponent, presenter_.txtPostComponent);
  Show(txtPostFunction, presenter_.txtPostFunction);
}

ShippingWidget::ShippingWidget(ShippingDialog& presenter, QWidget* parent)
    : DialogWidget(presenter, parent), presenter_(presenter) {
  MakeFixed();
  txtPostComponent = BoxEdit("txtPostComponent", presenter.txtPostComponent);
  txtPostFunction = BoxEdit("txtPostFunction", presenter.txtPostFunction);
  auto* form = new QFormLayout;
  form->addRow("POST Component Name", txtPostComponent);
  form->addRow("POST Component Function", txtPostFunction);
  LayOutFields(form);
  Sync();
}

void ShippingWidget::Sync() {
  Show(txtPostComponent, presenter_.txtPostComponent);
  Show(txtPostFunction, presenter_.txtPostFunction);
}

HandlingWidget::HandlingWidget(HandlingDialog& presenter, QWidget* parent)
    : DialogWidget(presenter, parent), presenter_(presenter) {
  MakeFixed();
  cmbApply = new QComboBox;
  cmbApply->setObjectName("cmbApply");
  // activated is sent only for the user's choice, not when code sets the index, so Sync does not
  // come back here.
  connect(cmbApply, qOverload<int>(&QComboBox::activated), this, [&presenter](int i) { presenter.cmbApply.index = i; });
  cmbChargeType = new QComboBox;
  cmbChargeType->setObjectName("cmbChargeType");
  // A full Sync follows, because the choice may change more of the presenter than this box.
  connect(cmbChargeType, qOverload<int>(&QComboBox::activated), this, [this, &presenter](int i) {
    presenter.ChargeTypeClicked(i);
    Sync();
  });
  txtAmount = BoxEdit("txtAmount", presenter.txtAmount, [&presenter] { presenter.AmountLostFocus(); });
  auto* form = new QFormLayout;
  form->addRow("How to Apply", cmbApply);
  form->addRow("Charge Type", cmbChargeType);
  form->addRow("Amount", txtAmount);
  LayOutFields(form);
  Sync();
}

void HandlingWidget::Sync() {
  Show(cmbApply, presenter_.cmbApply);
  Show(cmbChargeType, presenter_.cmbChargeType);
  Show(txtAmount, presenter_.txtAmount);
}

RatingWidget::RatingWidget(RatingDialog& presenter, QWidget* parent)
    : DialogWidget(presenter, parent), presenter_(presenter) {
  MakeFixed();
  txtShipper = BoxEdit("txtShipper", presenter.txtShipper);
  txtFulfill = BoxEdit("txtFulfill", presenter.txtFulfill);
  chkShowErrors = Check("chkShowErrors", "Show Rating Errors?");
  // toggled is also sent when code calls setChecked, which is why Sync blocks this box's signals.
  connect(chkShowErrors, &QCheckBox::toggled, this, [&presenter](bool on) { presenter.chkShowErrors.checked = on; });
  auto* settings = new QFormLayout;
  settings->addRow("'Default' Shipper", txtShipper);
  settings->addRow("Days to Fulfill Orders", txtFulfill);
  settings->addRow(chkShowErrors);

  // Monday first, as the week is shown; the boxes are kept by weekday number.
  static const struct {
    // The index into weekdays, with Sunday as 0 and Saturday as 6.
    int day;
    const char* name;
    const char* caption;
  } kDays[] = {{1, "chkMonday", "Monday"}, {2, "chkTuesday", "Tuesday"}, {3, "chkWednesday", "Wednesday"},
               {4, "chkThursday", "Thursday"}, {5, "chkFriday", "Friday"}, {6, "chkSaturday", "Saturday"},
               {0, "chkSunday", "Sunday"}};
  auto* days = new QGroupBox("Shipping Days...");
  auto* days_layout = new QVBoxLayout(days);
  for (const auto& d : kDays) {
    // The first row puts Monday's box at weekdays[1], and the last puts Sunday's at weekdays[0],
    // though it is shown at the bottom.
    weekdays[d.day] = Check(d.name, d.caption);
    // Copied so that each handler keeps its own number after the loop has ended.
    const int day = d.day;
    connect(weekdays[day], &QCheckBox::toggled, this, [&presenter, day](bool on) { presenter.weekdays[day].checked = on; });
    days_layout->addWidget(weekdays[day]);
  }

  auto* holidays = new QGroupBox("Holidays...");
  lstHolidays = new QListWidget;
  lstHolidays->setObjectName("lstHolidays");
  connect(lstHolidays, &QListWidget::itemClicked, this, [this, &presenter](QListWidgetItem* item) {
    // The presenter knows holidays by row, not by item.
    presenter.HolidayClicked(lstHolidays->row(item));
    Sync();
  });
  txtName = BoxEdit("txtName", presenter.txtName, [&presenter] { presenter.NameLostFocus(); });
  txtDate = BoxEdit("txtDate", presenter.txtDate, [&presenter] { presenter.DateLostFocus(); });
  // Puts Sync off to the next turn of the event loop, so that the controls are not redrawn while
  // the focus change is still being handled. With this as the context, the call is dropped if the
  // widget is destroyed first.
  OnFocus(txtName, {}, [this] { QTimer::singleShot(0, this, [this] { Sync(); }); });
  cmdAdd = Button("cmdAdd", "&Add");
  connect(cmdAdd, &QPushButton::clicked, this, [this, &presenter] {
    presenter.AddClicked();
    Sync();
    // The presenter asks for the focus by pointing at one of its own boxes; the address is
    // compared and the matching control gets it, after Sync has brought it up to date.
    if (presenter.focus == &presenter.txtName) txtName->setFocus();
  });
  cmdDelete = Button("cmdDelete", "&Delete");
  connect(cmdDelete, &QPushButton::clicked, this, [this, &presenter] {
    presenter.DeleteClicked();
    Sync();
  });
  auto* holiday_boxes = new QFormLayout;
  holiday_boxes->addRow("Name", txtName);
  holiday_boxes->addRow("Date", txtDate);
  auto* holiday_buttons = new QHBoxLayout;
  holiday_buttons->addWidget(cmdAdd);
  holiday_buttons->addWidget(cmdDelete);
  auto* holidays_layout = new QVBoxLayout(holidays);
  holidays_layout->addWidget(lstHolidays);
  holidays_layout->addLayout(holiday_boxes);
  holidays_layout->addLayout(holiday_buttons);

  auto* groups = new QHBoxLayout;
  groups->addWidget(days);
  // With stretch 1 the holidays take the extra width and the days keep their own.
  groups->addWidget(holidays, 1);
  // Setting the layout on the widget also makes it the parent of the controls and groups placed in
  // it, so Qt deletes them with it.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings);
  layout->addLayout(groups);
  layout->addWidget(OkCancelButtons());
  Sync();
}

void RatingWidget::Sync() {
  Show(txtShipper, presenter_.txtShipper);
  Show(txtFulfill, presenter_.txtFulfill);
  {
    // setChecked would otherwise send toggled and write to the presenter during the redraw. The
    // braces end the blocking right after.
    const QSignalBlocker block(chkShowErrors);
    chkShowErrors->setChecked(presenter_.chkShowErrors.checked);
  }
  for (int day = 0; day < 7; ++day) {
    const QSignalBlocker block(weekdays[day]);
    weekdays[day]->setChecked(presenter_.weekdays[day].checked);
  }
  Show(lstHolidays, presenter_.lstHolidays);
  Show(txtName, presenter_.txtName);
  Show(txtDate, presenter_.txtDate);
}

ShippingMethodWidget::ShippingMethodWidget(ShippingMethodDialog& presenter, QWidget* parent)
    : DialogWidget(presenter, parent), presenter_(presenter) {
  // An ordinary window, where the other constructors here call MakeFixed; the stretch factors
  // below share out the room.
  setWindowFlags(Qt::Window);
  lstShippingMethods = new QListWidget;
  lstShippingMethods->setObjectName("lstShippingMethods");
  connect(lstShippingMethods, &QListWidget::itemClicked, this, [this, &presenter](QListWidgetItem* item) {
    presenter.MethodsMouseUp(lstShippingMethods->row(item));
    Sync();
  });
  cmdAdd = Button("cmdAdd", "&Add");
  connect(cmdAdd, &QPushButton::clicked, this, [this, &presenter] {
    presenter.AddClicked();
    Sync();
    // txtSymbol is created further down, but it is read through this at the click, when it exists.
    if (presenter.focus == &presenter.txtSymbol) txtSymbol->setFocus();
  });
  cmdDelete = Button("cmdDelete", "&Delete");
  connect(cmdDelete, &QPushButton::clicked, this, [this, &presenter] {
    presenter.DeleteClicked();
    Sync();
  });
  txtSymbol = BoxEdit("txtSymbol", presenter.txtSymbol, [&presenter] { presenter.SymbolLostFocus(); });
  // Delayed past the focus change, like the name box of the rating dialog.
  OnFocus(txtSymbol, {}, [this] { QTimer::singleShot(0, this, [this] { Sync(); }); });
  txtFriendlyName = BoxEdit("txtFriendlyName", presenter.txtFriendlyName);
  // textEdited is sent for typing and not for setText. Only the method list is redrawn, so the box
  // being typed in keeps its cursor.
  connect(txtFriendlyName, &QLineEdit::textEdited, this, [this, &presenter](const QString& text) {
    presenter.FriendlyNameChanged(S(text));
    Show(lstShippingMethods, presenter.lstShippingMethods);
  });

  auto* selector = new QGroupBox("Selector");
  auto* selector_layout = new QVBoxLayout(selector);
  const char* const kOptions[3][2] = {{"optNone", "None"}, {"optCheapest", "Least Costly"}, {"optQuickest", "Shortest Transit Time"}};
  for (int i = 0; i < 3; ++i) {
    options[i] = new QRadioButton(kOptions[i][1]);
    options[i]->setObjectName(kOptions[i][0]);
    options[i]->setAutoExclusive(false);  // the dialog turns all three off at times
    // Without auto exclusion a click flips just this button, even from on to off; Sync then sets
    // all three to what the presenter decided.
    connect(options[i], &QRadioButton::clicked, this, [this, &presenter, i] {
      presenter.SelectorClicked(i);
      Sync();
    });
    selector_layout->addWidget(options[i]);
  }
  lstServices = new QListWidget;
  lstServices->setObjectName("lstServices");
  // Each click switches one service on or off and leaves the others selected.
  lstServices->setSelectionMode(QAbstractItemView::MultiSelection);
  connect(lstServices, &QListWidget::itemClicked, this, [this, &presenter](QListWidgetItem* item) {
    // The selection has already changed when itemClicked arrives, so isSelected gives the new
    // state.
    presenter.ServicesMouseUp(lstServices->row(item), item->isSelected());
    Sync();
  });

  auto* left = new QVBoxLayout;
  left->addWidget(lstShippingMethods, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdAdd);
  buttons->addWidget(cmdDelete);
  left->addLayout(buttons);
  auto* right = new QVBoxLayout;
  auto* names = new QFormLayout;
  names->addRow("Symbolic Name", txtSymbol);
  names->addRow("'Friendly' Name", txtFriendlyName);
  right->addLayout(names);
  right->addWidget(selector);
  right->addWidget(new QLabel("Services"));
  right->addWidget(lstServices, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(OkCancelButtons());
  Sync();
}

void ShippingMethodWidget::Sync() {
  Show(lstShippingMethods, presenter_.lstShippingMethods);
  Show(txtSymbol, presenter_.txtSymbol);
  Show(txtFriendlyName, presenter_.txtFriendlyName);
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker block(options[i]);
    options[i]->setChecked(presenter_.selector[i]);
  }
  // Holds to the end of the function, covering both the refill and the selection.
  const QSignalBlocker block(lstServices);
  // Rows are rebuilt only when their number differs, as when the list is first filled, so a Sync
  // after a click keeps the clicked item in place.
  if (lstServices->count() != static_cast<int>(presenter_.lstServices.items.size())) {
    lstServices->clear();
    for (const std::string& item : presenter_.lstServices.items) lstServices->addItem(Q(item));
  }
  for (int i = 0; i < lstServices->count(); ++i) {
    const auto& selected = presenter_.lstServices.selected;
    // selected may be shorter than the list: with five services and three flags, rows 3 and 4 are
    // shown unselected.
    lstServices->item(i)->setSelected(i < static_cast<int>(selected.size()) && selected[i]);
  }
}

}  // namespace dmtest
