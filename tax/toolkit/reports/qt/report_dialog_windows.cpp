/*
 * Shows two presenters as Qt dialogs. The widgets are built once in the constructors; from then on
 * the presenter holds the state. In the larger dialog a user's action goes to a presenter handler,
 * and Refresh then copies controls, rows, bars and focus back, with refreshing_ raised so that
 * signals caused by the copying are not taken for input. The smaller dialog hands its text over on
 * OK and copies nothing back. InstallReportDialogs puts both behind callbacks that block until the
 * dialog closes.
 */
#include "report_dialog_windows.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "shell/main_window_layout.h"

namespace reports_qt {
namespace {

using shell::kTwipsPerPixel;

// The division drops any remainder: at 15 twips a pixel, 2535 becomes exactly 169 but 1000 becomes
// 66.
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

// The presenters keep text as one byte a character, so it is converted in both directions here; a
// typed character outside Latin-1 does not survive Bytes.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }
std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

// The form's colour value (blue in the high byte) as a Qt colour.
QColor FormColour(uint32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

void Place(QDialog& dialog, const shell::Rect& twips) {
  dialog.setFixedSize(twips.width / kTwipsPerPixel, twips.height / kTwipsPerPixel);
  dialog.move(twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel);
}

}  // namespace

// --- frmCompanyID ---

CompanyPickerWindow::CompanyPickerWindow(reports::CompanyPicker& picker, QWidget* parent)
    : QDialog(parent), picker_(picker) {
  setObjectName("frmCompanyID");
  setWindowTitle(reports::kCompanyPickerCaption);
  Place(*this, picker.placement());
  combo_ = new QComboBox(this);
  combo_->setObjectName("cmbCompanyID");
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setGeometry(Twips(360, 240, 2535, 315));
  for (const std::string& id : picker.cmbCompanyID().items) combo_->addItem(Latin1(id));
  // Filling an empty combo box selects its first item. The selection is dropped before the text is
  // set, since clearing the index also clears the edit text.
  combo_->setCurrentIndex(-1);
  combo_->setEditText(Latin1(picker.cmbCompanyID().text));
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("btnOK");
  ok->setGeometry(Twips(3600, 240, 1000, 350));
  ok->setDefault(true);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("btnCancel");
  cancel->setGeometry(Twips(3600, 720, 1000, 350));
  setTabOrder(combo_, ok);
  setTabOrder(ok, cancel);
  connect(ok, &QPushButton::clicked, this, [this] {
    // The typed text reaches the picker here, before its OK handler runs; Cancel does not hand it
    // over.
    picker_.EditText(Bytes(combo_->currentText()));
    picker_.btnOK_Click();
    Finish();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    picker_.btnCancel_Click();
    Finish();
  });
}

// Closes when the picker has unloaded itself; otherwise the dialog stays open. OK and Cancel both
// end in accept, so the dialog's result code does not tell them apart and the outcome must be read
// from the picker.
void CompanyPickerWindow::Finish() {
  if (picker_.unloaded()) accept();
}

// --- frmParm032 ---

Parm032Window::Parm032Window(reports::Parm032Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
  setObjectName("frmParm032");
  setWindowTitle(reports::kParm032Caption);
  Place(*this, dialog.placement());

  auto* kinds = new QGroupBox(this);
  kinds->setObjectName("fraParm032");
  kinds->setGeometry(Twips(120, 60, 9000, 2100));
  const int tops[] = {240, 600, 960, 1320, 1680};
  for (size_t i = 0; i < options_.size(); ++i) {
    const char* name = reports::kParm032Options[i];
    options_[i] = new QRadioButton(Latin1(dialog.controls().Find(name)->caption), kinds);
    options_[i]->setObjectName(name);
    // Qt refuses to uncheck the checked button of an exclusive group, and Refresh must be able to
    // show whatever the presenter says, including no option set.
    options_[i]->setAutoExclusive(false);
    options_[i]->setGeometry(i < 5 ? Twips(240, tops[i], 2800, 300) : Twips(6300, 240, 1500, 300));
    connect(options_[i], &QRadioButton::clicked, this, [this, name] {
      dialog_.ClickOption(name);
      Refresh();
    });
  }
  const struct {
    QLineEdit** edit;
    const char* name;
    int top;
  } boxes[] = {{&cust_, "tbxCustID", 240}, {&invoice_, "tbxInvoiceID", 600}, {&user_code_, "tbxUserProdCode", 960}};
  for (const auto& box : boxes) {
    *box.edit = new QLineEdit(kinds);
    (*box.edit)->setObjectName(box.name);
    (*box.edit)->setMaxLength(reports::Parm032Dialog::MaxLength(box.name));
    (*box.edit)->setGeometry(Twips(3100, box.top, 3000, 315));
    // The table is gone when the signal fires, so the lambda copies the pointer to the literal and
    // keeps no reference to the entry.
    const char* name = box.name;
    // textEdited comes from the user's typing and not from setText, so this handler needs no
    // refreshing_ test.
    connect(*box.edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
      dialog_.Type(name, Bytes(text));
      Refresh();
    });
  }

  location_frame_ = new QGroupBox(this);
  location_frame_->setObjectName("fraLocation");
  location_frame_->setGeometry(Twips(6300, 660, 2700, 720));
  location_ = new QComboBox(location_frame_);
  location_->setObjectName("cmbLocation");
  location_->setEditable(true);
  location_->setInsertPolicy(QComboBox::NoInsert);
  location_->setGeometry(Twips(120, 200, 2400, 315));
  for (const std::string& item : dialog.cmbLocation().items) location_->addItem(Latin1(item));
  // editTextChanged also fires for changes made by the program, hence the guard. No Refresh
  // follows, so the text is not rewritten while the user types.
  connect(location_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (refreshing_) return;
    dialog_.EditLocation(Bytes(text));
  });

  product_frame_ = new QGroupBox(this);
  product_frame_->setObjectName("fraProdCode");
  product_frame_->setGeometry(Twips(120, 2220, 9000, 3480));
  auto* code_label = new QLabel("Product Code", product_frame_);
  code_label->setGeometry(Twips(240, 660, 1200, 255));
  auto* description_label = new QLabel("Product Code Description", product_frame_);
  description_label->setGeometry(Twips(1530, 660, 3300, 255));
  for (int i = 0; i < reports::kProdCodeRows; ++i) {
    // Row 4 starts at 960 + 360 * 4 = 2400 and ends at 2715, level with the end of the vertical
    // bar (960 + 1755).
    const int top = 960 + 360 * i;
    codes_[i] = new QLineEdit(product_frame_);
    codes_[i]->setObjectName(QString("tbxProdCode%1").arg(i));
    codes_[i]->setReadOnly(true);
    codes_[i]->setGeometry(Twips(240, top, 1095, 315));
    codes_[i]->installEventFilter(this);
    descriptions_[i] = new QLineEdit(product_frame_);
    descriptions_[i]->setObjectName(QString("tbxProdCodeDescr%1").arg(i));
    descriptions_[i]->setReadOnly(true);
    descriptions_[i]->setGeometry(Twips(1440, top, 3400, 315));
    descriptions_[i]->installEventFilter(this);
    // The designed box holds the 33 characters of the description window.
    QFont small = descriptions_[i]->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    descriptions_[i]->setFont(small);
  }
  vscroll_ = new QScrollBar(Qt::Vertical, product_frame_);
  vscroll_->setObjectName("vscrlProdCode");
  vscroll_->setGeometry(Twips(4860, 960, 255, 1755));
  hscroll_ = new QScrollBar(Qt::Horizontal, product_frame_);
  hscroll_->setObjectName("hscrlProdCode");
  hscroll_->setGeometry(Twips(1440, 2760, 3400, 255));
  // The bars act at the end of a change: a dragged thumb redraws nothing until it is let go.
  for (QScrollBar* bar : {vscroll_, hscroll_}) bar->setTracking(false);
  // Refresh sets the range and value, which can emit this signal too; without the guard the
  // presenter would get its own value back as a scroll.
  connect(vscroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (refreshing_) return;
    dialog_.vscrlProdCode_Change(value);
    Refresh();
  });
  connect(hscroll_, &QScrollBar::valueChanged, this, [this](int value) {
    if (refreshing_) return;
    dialog_.hscrlProdCode_Change(value);
    Refresh();
  });
  auto* selected_label = new QLabel("Selected Code", product_frame_);
  selected_label->setGeometry(Twips(5400, 960, 1300, 255));
  selected_code_ = new QLabel(product_frame_);
  selected_code_->setObjectName("lblSelectedCode");
  selected_code_->setFrameShape(QFrame::Box);
  selected_code_->setGeometry(Twips(6780, 930, 1095, 315));
  select_ = new QPushButton("Se&lect Code", product_frame_);
  select_->setObjectName("btnSelect");
  select_->setGeometry(Twips(5400, 1440, 1600, 350));
  reset_selection_ = new QPushButton("&Reset Selection", product_frame_);
  reset_selection_->setObjectName("btnReset");
  reset_selection_->setGeometry(Twips(5400, 1920, 1600, 350));
  connect(select_, &QPushButton::clicked, this, [this] {
    dialog_.btnSelect_Click();
    Refresh();
  });
  connect(reset_selection_, &QPushButton::clicked, this, [this] {
    dialog_.btnReset_Click();
    Refresh();
  });

  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("btnOK");
  ok->setGeometry(Twips(3000, 5820, 1000, 350));
  auto* reset = new QPushButton("Re&set", this);
  reset->setObjectName("btnResetParms032");
  reset->setGeometry(Twips(4200, 5820, 1000, 350));
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("btnCancel");
  cancel->setGeometry(Twips(5400, 5820, 1000, 350));
  connect(ok, &QPushButton::clicked, this, [this] {
    dialog_.btnOK_Click();
    Finish();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    dialog_.btnCancel_Click();
    Finish();
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    dialog_.btnResetParms032_Click();
    Refresh();
  });
  Refresh();
}

// Looks a widget up by object name, so the names set in the constructor must equal the presenter's
// control names; an unknown name gives null.
QWidget* Parm032Window::Named(const char* name) const { return findChild<QWidget*>(name); }

void Parm032Window::Refresh() {
  refreshing_ = true;
  const shell::FormControls& c = dialog_.controls();
  for (size_t i = 0; i < options_.size(); ++i) {
    options_[i]->setChecked(c.set(reports::kParm032Options[i]));
    options_[i]->setEnabled(c.enabled(reports::kParm032Options[i]));
  }
  // The object name doubles as the key into the presenter's controls. Equal text is not written
  // again, because setText moves the cursor to the end and would disturb typing in the middle.
  for (QLineEdit* edit : {cust_, invoice_, user_code_}) {
    const std::string name = edit->objectName().toStdString();
    const QString text = Latin1(c.Find(name)->caption);
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(c.enabled(name));
  }
  location_frame_->setEnabled(c.enabled("fraLocation"));
  location_->setEnabled(c.enabled("cmbLocation"));
  // Compared as Latin-1 bytes, the form the presenter holds. The index is cleared so that no list
  // item stays current under a different text.
  if (Bytes(location_->currentText()) != dialog_.cmbLocation().text) {
    location_->setCurrentIndex(-1);
    location_->setEditText(Latin1(dialog_.cmbLocation().text));
  }
  product_frame_->setEnabled(c.enabled("fraProdCode"));
  for (int i = 0; i < reports::kProdCodeRows; ++i) {
    const reports::ProdCodeRow& row = dialog_.rows()[static_cast<size_t>(i)];
    for (QLineEdit* box : {codes_[i], descriptions_[i]}) {
      QPalette palette = box->palette();
      palette.setColor(QPalette::Base, FormColour(row.back));
      palette.setColor(QPalette::Text, FormColour(row.fore));
      box->setPalette(palette);
      box->setEnabled(row.enabled);
    }
    codes_[i]->setText(Latin1(row.code));
    descriptions_[i]->setText(Latin1(row.description));
    descriptions_[i]->setCursorPosition(0);
  }
  const job_kit::ScrollBar& v = dialog_.vscrlProdCode();
  // The range goes before the value, since Qt clamps a value that lies outside the present range.
  vscroll_->setRange(0, v.maximum);
  vscroll_->setPageStep(v.large_change);
  vscroll_->setValue(v.value);
  vscroll_->setEnabled(c.enabled("vscrlProdCode"));
  const job_kit::ScrollBar& h = dialog_.hscrlProdCode();
  hscroll_->setRange(0, h.maximum);
  hscroll_->setPageStep(h.large_change);
  hscroll_->setValue(h.value);
  hscroll_->setEnabled(c.enabled("hscrlProdCode"));
  selected_code_->setText(Latin1(c.Find("lblSelectedCode")->caption));
  selected_code_->setEnabled(c.enabled("lblSelectedCode"));
  select_->setEnabled(c.enabled("btnSelect"));
  reset_selection_->setEnabled(c.enabled("btnReset"));
  // Focus is moved after the enabled states are set, because a disabled widget cannot take it. A
  // name with no widget is passed over.
  const std::string focus = dialog_.TakeFocus();
  if (!focus.empty()) {
    if (QWidget* widget = Named(focus.c_str())) widget->setFocus();
  }
  refreshing_ = false;
}

// Takes a press of any mouse button on either box of a row as a click on that row. Returning true
// keeps the press from the line edit, which would otherwise place its cursor.
bool Parm032Window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < reports::kProdCodeRows; ++i) {
      if (watched == codes_[i] || watched == descriptions_[i]) {
        dialog_.tbxProdCode_Click(i);
        Refresh();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// If the presenter is still loaded after OK or Cancel, the dialog stays open and shows whatever
// the handler changed.
void Parm032Window::Finish() {
  if (dialog_.unloaded()) {
    accept();
  } else {
    Refresh();
  }
}

void InstallReportDialogs(reports::ReportDialogs& dialogs, QWidget* parent) {
  // With no primary screen, 1024 by 768 is assumed. The size is passed on in twips, the unit of
  // the presenters' placements: at 15 a pixel, 1024 gives 15360.
  const QSize screen = QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->size()
                                                                    : QSize(1024, 768);
  dialogs.screen_width = screen.width() * kTwipsPerPixel;
  dialogs.screen_height = screen.height() * kTwipsPerPixel;
  // Both callbacks keep the parent pointer, so parent must live as long as they can be called.
  // exec returns once the dialog has closed, so the window can live on the stack.
  dialogs.show_company_picker = [parent](reports::CompanyPicker& picker) {
    CompanyPickerWindow window(picker, parent);
    window.exec();
  };
  dialogs.show_parm032 = [parent](reports::Parm032Dialog& dialog) {
    Parm032Window window(dialog, parent);
    window.exec();
  };
}

}  // namespace reports_qt
