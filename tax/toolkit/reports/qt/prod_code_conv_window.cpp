/*
 * Puts the product code conversion model on screen and turns Qt input into the model's event
 * procedures. Clicks, edits and scrolling go to model_, and Refresh() then copies
 * model_.controls() back into the widgets, so the widgets hold no state of their own that counts.
 * The refreshing_ flag keeps the scroll bars from reporting Refresh()'s own changes as the user's.
 * Closing passes through the model's query and unload procedures, with unloaded_ making sure that
 * the unload runs once.
 */
#include "prod_code_conv_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "about_window.h"
#include "delete_dialog_window.h"
#include "form_table.h"

namespace reports_qt {
namespace {

using reports::kTwipsPerPixel;

// These sizes are used twice, for the widgets and, in twips, for the measures Display() gives the
// model; both uses must stay in step.
constexpr int kProductsFrameHeight = 240;  // pixels
constexpr int kCodeColumnWidth = 90;
constexpr int kDescriptionColumnWidth = 520;
constexpr int kEnterKey = 13;

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }
// The model's texts are one byte per character, so characters outside Latin-1 do not survive this
// conversion.
std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

// The description's line breaks are the system's CR LF.
QString Lines(const std::string& text) {
  QString lines = Latin1(text);
  lines.replace("\r\n", "\n");
  return lines;
}

// Only a to z become upper case, as the boxes' key handler does.
QString UpperCaseLetters(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) c = QChar(reports::ProdCodeConv::UpperCaseKey(c.unicode()));
  return upper;
}

// Each call replaces the box's whole style sheet, so both states name both colours.
void Paint(QWidget* box, bool current) {
  box->setStyleSheet(current ? "background-color: #000080; color: #ffffff;" : "background-color: #ffffff; color: #000000;");
}

}  // namespace

// Display() runs while model_ is being initialised, before any child widget exists, so it may use
// only the base window and the screen. The widgets must all be built before the first Refresh(),
// which writes to every one of them without a null check.
ProdCodeConvWindow::ProdCodeConvWindow(shell::FormHost& host) : model_(host, this, Display()) {
  setWindowTitle(reports::kProdConvTitle);
  setObjectName("frmProdCodeConv");
  auto* layout = new QVBoxLayout(this);

  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);
  QMenu* file = menus->addMenu("&File");
  delete_ = file->addAction("&Delete");
  save_ = file->addAction("&Save");
  report_ = file->addAction("&Report");
  file->addAction("&Utilities");
  QAction* exit = file->addAction("E&xit");
  QMenu* help = menus->addMenu("&Help");
  QAction* topics = help->addAction("Help &Topics");
  QAction* about = help->addAction("&About");
  connect(delete_, &QAction::triggered, this, [this] { model_.btnDelete_Click(); Refresh(); });
  connect(save_, &QAction::triggered, this, [this] { model_.btnSave_Click(); Refresh(); });
  connect(exit, &QAction::triggered, this, &QWidget::close);
  connect(topics, &QAction::triggered, this, [this] { model_.btnHelp_Click(); });
  connect(about, &QAction::triggered, this, [] { (new shell_qt::AboutWindow(nullptr))->show(); });

  auto* products = new QGroupBox(this);
  products->setObjectName("fraSelectProducts");
  auto* products_layout = new QVBoxLayout(products);
  auto* header = new QLabel(QString("Product Code") + QString(58, ' ') + "Product Code Description", products);
  products_layout->addWidget(header);
  auto* products_row = new QHBoxLayout;
  products_layout->addLayout(products_row);
  BuildProducts(products);
  products_row->addWidget(products_frame_);
  products_bar_ = new QScrollBar(Qt::Vertical, products);
  products_row->addWidget(products_bar_);
  layout->addWidget(products);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel("Company ID", this));
  companies_ = new QComboBox(this);
  companies_->setMinimumContentsLength(20);
  choices->addWidget(companies_);
  choices->addWidget(new QLabel("Business Location ", this));
  locations_ = new QComboBox(this);
  locations_->setMinimumContentsLength(13);
  choices->addWidget(locations_);
  choices->addWidget(new QLabel("Product Code", this));
  current_product_ = new QLabel(this);
  current_product_->setMinimumWidth(80);
  choices->addWidget(current_product_);
  choices->addStretch();
  layout->addLayout(choices);

  auto* ranges = new QGroupBox(this);
  ranges->setObjectName("fraDisplayUserCodes");
  BuildRanges(ranges);
  layout->addWidget(ranges);

  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel("Enter Lower Limit", this));
  lower_ = new QLineEdit(this);
  lower_->setMaxLength(25);
  entry->addWidget(lower_);
  entry->addWidget(new QLabel("Enter Upper Limit", this));
  upper_ = new QLineEdit(this);
  upper_->setMaxLength(25);
  entry->addWidget(upper_);
  add_ = new QPushButton("&Add", this);
  entry->addWidget(add_);
  layout->addLayout(entry);

  auto* toolbar = new QHBoxLayout;
  save_button_ = new QPushButton("Sa&ve", this);
  delete_button_ = new QPushButton("&Delete", this);
  report_button_ = new QPushButton("&Report", this);
  file_utilities_button_ = new QPushButton("&File Utilities", this);
  auto* help_button = new QPushButton("&Help", this);
  auto* exit_button = new QPushButton("E&xit", this);
  for (QPushButton* button : {save_button_, delete_button_, report_button_, file_utilities_button_, help_button,
                              exit_button}) {
    toolbar->addWidget(button);
  }
  toolbar->addStretch();
  layout->addLayout(toolbar);

  connect(save_button_, &QPushButton::clicked, this, [this] { model_.btnSave_Click(); Refresh(); });
  connect(delete_button_, &QPushButton::clicked, this, [this] { model_.btnDelete_Click(); Refresh(); });
  connect(report_button_, &QPushButton::clicked, this, [this] { model_.btnReport_Click(); });
  connect(file_utilities_button_, &QPushButton::clicked, this, [this] { model_.btnFileUtilities_Click(); });
  connect(help_button, &QPushButton::clicked, this, [this] { model_.btnHelp_Click(); });
  connect(exit_button, &QPushButton::clicked, this, &QWidget::close);
  connect(add_, &QPushButton::clicked, this, [this] { model_.btnAddUserCodes_Click(); Refresh(); });
  // textEdited comes from the user's typing only, not from setText(), so Refresh() can rewrite the
  // box without calling this again. Typing "ab1" hands the model "AB1", and the box then shows
  // whatever the model holds.
  connect(lower_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.EditLowerCode(Bytes(UpperCaseLetters(text)));
    Refresh();
  });
  connect(upper_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.EditUpperCode(Bytes(UpperCaseLetters(text)));
    Refresh();
  });
  connect(lower_, &QLineEdit::returnPressed, upper_, [this] { upper_->setFocus(); });
  connect(upper_, &QLineEdit::returnPressed, add_, [this] { add_->setFocus(); });
  // activated is sent for a choice made by the user, not for the index set in Refresh().
  connect(companies_, &QComboBox::activated, this, [this](int index) { model_.ChooseCompany(index); Refresh(); });
  connect(locations_, &QComboBox::activated, this, [this](int index) { model_.ChooseLocation(index); Refresh(); });
  companies_->installEventFilter(this);
  locations_->installEventFilter(this);
  // Refresh() changes the range and value, which also sends valueChanged. Without the check the
  // model would get a scroll the user never made, and Refresh() would run inside itself.
  connect(products_bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (refreshing_) return;
    model_.vscrlDisplayTaxCodes_Change(value);
    Refresh();
  });
  connect(ranges_bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (refreshing_) return;
    model_.vscrlDisplayUserCodes_Change(value);
    Refresh();
  });

  model_.set_delete_dialog([this](reports::DeleteDialogOptions& options) { ShowDeleteDialog(options); });
  // The load comes before the placement and the first Refresh(), as both read the model's
  // controls.
  model_.Form_Load();
  const shell::Rect& place = model_.controls().placement;
  setGeometry(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel, place.width / kTwipsPerPixel,
              place.height / kTwipsPerPixel);
  Refresh();
}

// Gives the model the measures it cannot take itself, all in twips. Without a primary screen, the
// screen size keeps the defaults of ProdConvDisplay.
reports::ProdConvDisplay ProdCodeConvWindow::Display() {
  reports::ProdConvDisplay display;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    display.screen_width = screen->geometry().width() * kTwipsPerPixel;
    display.screen_height = screen->geometry().height() * kTwipsPerPixel;
  }
  display.products_frame_height = kProductsFrameHeight * kTwipsPerPixel;
  // The font is copied into both functions because they outlive this call; a later change of the
  // window's font does not reach them.
  const QFont window_font = font();
  display.text_height = [window_font](std::string_view text) {
    // Height follows the line breaks alone: "A\r\nB" has one break and counts as two lines, and an
    // empty text counts as one.
    const int lines = static_cast<int>(Lines(std::string(text)).count('\n')) + 1;
    return QFontMetrics(window_font).height() * lines * kTwipsPerPixel;
  };
  display.description_box.width = kDescriptionColumnWidth * kTwipsPerPixel;
  // The width of a text is that of its widest line; an empty text gives 0.
  display.description_box.text_width = [window_font](std::string_view text) {
    int widest = 0;
    for (const QString& line : Lines(std::string(text)).split('\n')) {
      widest = std::max(widest, QFontMetrics(window_font).horizontalAdvance(line));
    }
    return static_cast<double>(widest * kTwipsPerPixel);
  };
  return display;
}

// The rows get no layout, because Refresh() places each one at the top and height the model worked
// out.
void ProdCodeConvWindow::BuildProducts(QWidget* parent) {
  products_frame_ = new QWidget(parent);
  products_frame_->setObjectName("pbxfraDisplayTaxCodes");
  products_frame_->setFixedSize(kCodeColumnWidth + kDescriptionColumnWidth, kProductsFrameHeight);
  for (int r = 0; r < reports::kProductRows; ++r) {
    codes_[r] = new QLineEdit(products_frame_);
    codes_[r]->setReadOnly(true);
    codes_[r]->installEventFilter(this);
    descriptions_[r] = new QLabel(products_frame_);
    descriptions_[r]->setFrameShape(QFrame::Box);
    descriptions_[r]->setIndent(4);
    descriptions_[r]->installEventFilter(this);
  }
}

// The heading takes grid row 0, so range row r sits in grid row r + 1, and the scroll bar starts
// at grid row 1 beside the ranges.
void ProdCodeConvWindow::BuildRanges(QWidget* parent) {
  auto* grid = new QGridLayout(parent);
  grid->addWidget(new QLabel("Range of User Codes", parent), 0, 0, 1, 3);
  for (int r = 0; r < reports::kRangeRows; ++r) {
    lowers_[r] = new QLabel(parent);
    uppers_[r] = new QLabel(parent);
    statuses_[r] = new QLabel(parent);
    for (QLabel* label : {lowers_[r], uppers_[r], statuses_[r]}) {
      label->setFrameShape(QFrame::Panel);
      label->setFrameShadow(QFrame::Sunken);
      label->setMinimumWidth(label == statuses_[r] ? 80 : 200);
      // A QLabel has no click signal, so clicks are caught in eventFilter().
      label->installEventFilter(this);
    }
    grid->addWidget(lowers_[r], r + 1, 0);
    grid->addWidget(uppers_[r], r + 1, 1);
    grid->addWidget(statuses_[r], r + 1, 2);
  }
  ranges_bar_ = new QScrollBar(Qt::Vertical, parent);
  grid->addWidget(ranges_bar_, 1, 3, reports::kRangeRows, 1);
}

void ProdCodeConvWindow::ShowDeleteDialog(reports::DeleteDialogOptions& options) {
  DeleteDialogWindow dialog(
      options, [this] { model_.btnDeleteOK_Click(); }, [this] { model_.btnCancel_Click(); }, this);
  // exec() blocks until the dialog closes, so the window behind it has to be brought up to date
  // first.
  Refresh();
  dialog.exec();
}

bool ProdCodeConvWindow::eventFilter(QObject* watched, QEvent* event) {
  // Swallows every key while a list box itself has the focus, Tab included, so typing cannot
  // change the choice.
  if ((watched == companies_ || watched == locations_) && event->type() == QEvent::KeyPress) return true;
  for (int r = 0; r < reports::kProductRows; ++r) {
    if (watched != codes_[r] && watched != descriptions_[r]) continue;
    // The press is swallowed after moving the focus to the lower limit box, so a clicked code box
    // does not take it; the row's click runs on the release.
    if (event->type() == QEvent::MouseButtonPress) {
      lower_->setFocus();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      model_.tbxDProdCode_Click(r);
      Refresh();
      return true;
    }
    if (event->type() == QEvent::KeyPress && watched == codes_[r]) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Return and Enter become 13, a space stays a space and any other key is passed as 0; none
      // of them reaches the box.
      const int ascii = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? kEnterKey
                        : key->key() == Qt::Key_Space                                ? ' '
                                                                                     : 0;
      model_.tbxDProdCode_KeyPress(r, ascii);
      Refresh();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int r = 0; r < reports::kRangeRows; ++r) {
      // All three labels of a row lead to the same click procedure, whichever mouse button is
      // used.
      if (watched == lowers_[r] || watched == uppers_[r] || watched == statuses_[r]) {
        model_.lblDLowerLimit_Click(r);
        Refresh();
        return true;
      }
    }
  }
  return platform::QtWindow::eventFilter(watched, event);
}

void ProdCodeConvWindow::Refresh() {
  // Stays set until the last line; an early return added in between would leave both scroll bars
  // ignoring the user.
  refreshing_ = true;
  const reports::ProdConvControls& c = model_.controls();
  for (int r = 0; r < reports::kProductRows; ++r) {
    const reports::ProductRow& row = c.product_rows[r];
    const int top = row.top / kTwipsPerPixel;
    const int height = row.height / kTwipsPerPixel;
    codes_[r]->setGeometry(0, top, kCodeColumnWidth, height);
    descriptions_[r]->setGeometry(kCodeColumnWidth, top, kDescriptionColumnWidth, height);
    codes_[r]->setText(Latin1(row.code));
    descriptions_[r]->setText(Lines(row.description));
    Paint(codes_[r], row.current);
    Paint(descriptions_[r], row.current);
    codes_[r]->setVisible(row.visible);
    descriptions_[r]->setVisible(row.visible);
  }
  // The range goes first because setValue() cuts to the current range: with an old maximum of 10,
  // a new value of 15 would end at 10. A negative maximum counts as 0.
  products_bar_->setRange(0, std::max(0, c.vscrlDisplayTaxCodes.maximum));
  products_bar_->setPageStep(c.vscrlDisplayTaxCodes.large_change);
  products_bar_->setValue(c.vscrlDisplayTaxCodes.value);

  for (auto [box, combo] : {std::pair{companies_, &c.cbxCompIDs}, std::pair{locations_, &c.cbxBusLocIDs}}) {
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& item : combo->items) box->addItem(Latin1(item));
    // Adding the first item to an empty box selects it, so the model's index is set after the
    // items; -1 shows no choice.
    box->setCurrentIndex(combo->index);
    box->setEnabled(combo->enabled);
  }
  current_product_->setText(Latin1(c.lblDCurProd));

  for (int r = 0; r < reports::kRangeRows; ++r) {
    lowers_[r]->setText(Latin1(c.range_rows[r].lower));
    uppers_[r]->setText(Latin1(c.range_rows[r].upper));
    statuses_[r]->setText(Latin1(c.range_rows[r].status));
  }
  ranges_bar_->setRange(0, c.vscrlDisplayUserCodes.maximum);
  ranges_bar_->setPageStep(c.vscrlDisplayUserCodes.large_change);
  ranges_bar_->setValue(c.vscrlDisplayUserCodes.value);

  // setText() moves the cursor to the end, so it is called only when the texts differ; otherwise
  // each refresh would disturb editing in the middle.
  if (lower_->text() != Latin1(c.tbxLowerCode)) lower_->setText(Latin1(c.tbxLowerCode));
  if (upper_->text() != Latin1(c.tbxUpperCode)) upper_->setText(Latin1(c.tbxUpperCode));
  // Copied before TakeFocus(), so nothing that call does to the controls can alter it. The
  // selection itself must follow the setText() calls above, which would clear it.
  const int selection = c.lower_selection_length;
  if (model_.TakeFocus() == reports::Focus::lower_code) {
    lower_->setFocus();
    if (selection > 0) lower_->setSelection(0, selection);
  }
  save_button_->setEnabled(c.btnSave);
  save_->setEnabled(c.mnuSave);
  delete_button_->setEnabled(c.btnDelete);
  delete_->setEnabled(c.mnuDelete);
  add_->setEnabled(c.btnAddUserCodes);
  report_button_->setVisible(c.btnReport_visible);
  file_utilities_button_->setVisible(c.btnFileUtilities_visible);
  report_->setEnabled(c.mnuFileReport_enabled);
  refreshing_ = false;
}

bool ProdCodeConvWindow::event(QEvent* event) {
  if (event->type() == shell_qt::FormActivatedEvent()) {
    // When the model refuses activation it is unloaded here, and the close waits until this event
    // has been handled. With unloaded_ set, closeEvent() then neither asks nor unloads again.
    if (!model_.Form_Activate()) {
      model_.Form_Unload();
      unloaded_ = true;
      QTimer::singleShot(0, this, &QWidget::close);
    }
    Refresh();
    return true;
  }
  return platform::QtWindow::event(event);
}

// Exit in the menu, the Exit button and the window's frame all end here. If the model's query
// answers false, the window stays open and is redrawn; otherwise the model is unloaded before the
// close is accepted.
void ProdCodeConvWindow::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    if (!model_.Form_QueryUnload()) {
      Refresh();
      event->ignore();
      return;
    }
    model_.Form_Unload();
    unloaded_ = true;
  }
  event->accept();
}

}  // namespace reports_qt
