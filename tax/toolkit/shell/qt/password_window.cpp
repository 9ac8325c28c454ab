#include "password_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "about_window.h"
#include "form_table.h"
#include "name_box.h"
#include "qt_text.h"
#include "shell/help_topics.h"

namespace shell_qt {
namespace {

using shell::MaintenanceCheck;

QLabel* Label(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QCheckBox* Check(const char* name, const char* text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QToolButton* BarButton(const char* name, QAction* action, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumWidth(80);
  return button;
}

void Show(QAbstractButton* button, const shell::Toggle& toggle) {
  button->setChecked(toggle.on);
  button->setEnabled(toggle.enabled);
}

void SetText(QLineEdit* box, const std::string& text) {
  const QString shown = ToQt(text);
  if (box->text() != shown) box->setText(shown);
}

}  // namespace

PasswordWindow::PasswordWindow(shell::FormHost& host) : platform::QtWindow(nullptr), model_(host, this) {
  setObjectName("frmPasswordMntc");
  setWindowTitle(shell::kMaintenanceTitle);

  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu("&File");
  file->setObjectName("mnuFile");
  menu_new_ = file->addAction("&New");
  menu_new_->setObjectName("mnuFileOptNew");
  delete_ = file->addAction("&Delete");
  delete_->setObjectName("mnuFileOptDelete");
  save_ = file->addAction("&Save");
  save_->setObjectName("mnuFileOptSave");
  save_->setIconText("Sa&ve");
  QAction* exit = file->addAction("&Exit");
  exit->setObjectName("mnuFileOptExit");
  exit->setIconText("E&xit");
  QMenu* help = menus->addMenu("&Help");
  help->setObjectName("mnuHelp");
  QAction* topics = help->addAction("Help &Topics");
  topics->setObjectName("mnuFileOptTopics");
  topics->setIconText("&Help");
  QAction* about = help->addAction("&About");
  about->setObjectName("mnuFileOptAbout");

  auto* security = new QGroupBox("Toolkit Security", this);
  security->setObjectName("fraSecurity");
  names_ = new QComboBox(security);
  names_->setObjectName("cbxUserNames");
  names_->setEditable(false);  // its text only comes from the list
  user_name_ = MakeNameBox("tbxEnterUserName", false, security);
  password_ = MakeNameBox("tbxEnterPassword", true, security);
  confirmation_ = MakeNameBox("tbxConfirmPassword", true, security);
  auto* boxes = new QGridLayout;
  boxes->addWidget(Label("lblUerNames", "User Names", security), 0, 0);
  boxes->addWidget(names_, 0, 1);
  boxes->addWidget(Label("lblEnterUserName", "Enter User Name", security), 1, 0);
  boxes->addWidget(user_name_, 1, 1);
  boxes->addWidget(Label("lblEnterPassword", "Enter Password", security), 2, 0);
  boxes->addWidget(password_, 2, 1);
  boxes->addWidget(Label("lblConfirmPassword", "Confirm Password", security), 3, 0);
  boxes->addWidget(confirmation_, 3, 1);
  boxes->setRowStretch(4, 1);

  auto* type = new QGroupBox(security);
  type->setObjectName("fraRecType");
  administrator_ = new QRadioButton("Toolkit Administrator", type);
  administrator_->setObjectName("obtnSysAdmin");
  user_ = new QRadioButton("User", type);
  user_->setObjectName("obtnSysUser");
  for (QRadioButton* option : {administrator_, user_}) option->setAutoExclusive(false);
  use_passwords_ = Check("chkUsePasswords", "Use Password Security", type);
  load_files_ = Check("chkLoadFiles", "Load Files", type);
  update_files_ = Check("chkUpdateFiles", "Update Files", type);
  domica_ = Check("chkDomica", "Domica", type);
  product_conversion_ = Check("chkProductConversion", "Product Code Conversion", type);
  auto* line = new QFrame(type);
  line->setObjectName("Line1");
  line->setFrameShape(QFrame::HLine);
  auto* type_layout = new QVBoxLayout(type);
  type_layout->addWidget(Label("lblUserType", "User Type", type));
  type_layout->addWidget(administrator_);
  type_layout->addWidget(user_);
  type_layout->addWidget(use_passwords_);
  type_layout->addWidget(line);
  type_layout->addWidget(Label("lblAppAuth", "Permissions", type));
  for (QCheckBox* box : {load_files_, update_files_, domica_, product_conversion_}) type_layout->addWidget(box);

  // Eight characters and room to spare.
  const int box_width = user_name_->fontMetrics().horizontalAdvance(QString(12, 'W'));
  for (QWidget* box : {static_cast<QWidget*>(names_), static_cast<QWidget*>(user_name_),
                       static_cast<QWidget*>(password_), static_cast<QWidget*>(confirmation_)}) {
    box->setFixedWidth(box_width);
  }
  auto* security_layout = new QHBoxLayout(security);
  security_layout->addLayout(boxes);
  security_layout->addSpacing(24);
  security_layout->addWidget(type, 0, Qt::AlignTop);
  security_layout->addStretch(1);

  auto* bar = new QFrame(this);
  bar->setObjectName("pbxProdConvToolBar");
  bar->setFrameShape(QFrame::StyledPanel);
  new_ = new QPushButton("&New", bar);
  new_->setObjectName("btnNew");
  cancel_new_ = new QPushButton("&Cancel ", bar);
  cancel_new_->setObjectName("btnCancelNew");
  cancel_new_->hide();
  auto* bar_layout = new QHBoxLayout(bar);
  bar_layout->addWidget(new_);
  bar_layout->addWidget(cancel_new_);
  bar_layout->addWidget(BarButton("btnSave", save_, bar));
  bar_layout->addWidget(BarButton("btnDelete", delete_, bar));
  bar_layout->addWidget(BarButton("btnHelp", topics, bar));
  bar_layout->addStretch();
  bar_layout->addWidget(BarButton("btnExit", exit, bar));

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addWidget(bar);
  layout->addWidget(security, 1);

  auto after = [this](auto handler) {
    return [this, handler](auto&&... args) {
      handler(args...);
      Refresh();
    };
  };
  connect(names_, &QComboBox::activated, this, after([this](int position) { model_.SelectUser(position); }));
  connect(user_name_, &QLineEdit::textEdited, this,
          after([this](const QString& text) { model_.EditUserName(FromQt(text)); }));
  connect(password_, &QLineEdit::textEdited, this,
          after([this](const QString& text) { model_.EditPassword(FromQt(text)); }));
  connect(confirmation_, &QLineEdit::textEdited, this,
          after([this](const QString& text) { model_.EditConfirmation(FromQt(text)); }));
  connect(administrator_, &QRadioButton::clicked, this, after([this](bool) { model_.ChooseAdministrator(); }));
  connect(user_, &QRadioButton::clicked, this, after([this](bool) { model_.ChooseUser(); }));
  const std::pair<QCheckBox*, MaintenanceCheck> checks[] = {
      {use_passwords_, MaintenanceCheck::use_passwords}, {product_conversion_, MaintenanceCheck::product_conversion},
      {load_files_, MaintenanceCheck::load_files},       {update_files_, MaintenanceCheck::update_files},
      {domica_, MaintenanceCheck::domica}};
  for (const auto& [box, which] : checks) {
    const MaintenanceCheck check = which;
    connect(box, &QCheckBox::clicked, this, after([this, check](bool on) { model_.SetCheck(check, on); }));
  }
  auto then_focus = [this](auto handler) {
    return [this, handler] {
      handler();
      Refresh();
      ApplyFocus();
    };
  };
  connect(new_, &QPushButton::clicked, this, then_focus([this] { model_.New(); }));
  connect(cancel_new_, &QPushButton::clicked, this, then_focus([this] { model_.CancelNew(); }));
  connect(menu_new_, &QAction::triggered, this, then_focus([this] { model_.MenuNew(); }));
  connect(save_, &QAction::triggered, this, then_focus([this] { model_.Save(); }));
  connect(delete_, &QAction::triggered, this, after([this](bool) { model_.Delete(); }));
  connect(exit, &QAction::triggered, this, &QWidget::close);
  connect(topics, &QAction::triggered, this, [&host] { shell::ShowHelpTopics(host.state()); });
  connect(about, &QAction::triggered, this, [this] { (new AboutWindow(window()))->show(); });

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const shell::Rect place =
      shell::MaintenancePlacement(host.state().Display1024x768, screen.width(), screen.height());
  setGeometry(place.left, place.top, place.width, place.height);

  model_.Load();
  Refresh();
  ApplyFocus();
}

QCheckBox* PasswordWindow::check(MaintenanceCheck which) const {
  switch (which) {
    case MaintenanceCheck::use_passwords: return use_passwords_;
    case MaintenanceCheck::product_conversion: return product_conversion_;
    case MaintenanceCheck::load_files: return load_files_;
    case MaintenanceCheck::update_files: return update_files_;
    case MaintenanceCheck::domica: return domica_;
  }
  return nullptr;
}

void PasswordWindow::Refresh() {
  const shell::MaintenanceControls& c = model_.controls();
  {
    const QSignalBlocker blocker(names_);
    names_->clear();
    for (const shell::UserNameEntry& entry : c.names) names_->addItem(ToQt(entry.name), entry.index);
    names_->setCurrentIndex(c.selected);
    names_->setEnabled(c.list_enabled);
  }
  SetText(user_name_, c.user_name);
  SetText(password_, c.password);
  SetText(confirmation_, c.confirmation);
  for (QLineEdit* box : {user_name_, password_, confirmation_}) box->setEnabled(c.boxes_enabled);
  // An existing record's name cannot be edited.
  user_name_->setReadOnly(!c.user_name_editable);
  Show(administrator_, c.administrator);
  Show(user_, c.user);
  Show(use_passwords_, c.use_passwords);
  Show(product_conversion_, c.product_conversion);
  Show(load_files_, c.load_files);
  Show(update_files_, c.update_files);
  Show(domica_, c.domica);
  save_->setEnabled(c.save_enabled);
  delete_->setEnabled(c.delete_enabled);
  new_->setVisible(!c.cancel_shown);
  new_->setEnabled(c.new_enabled);
  cancel_new_->setVisible(c.cancel_shown);
  menu_new_->setText(c.cancel_shown ? "&Cancel" : "&New");
  menu_new_->setEnabled(c.menu_new_enabled);
}

void PasswordWindow::ApplyFocus() {
  switch (model_.focus()) {
    case shell::MaintenanceBox::user_name: user_name_->setFocus(); break;
    case shell::MaintenanceBox::password: password_->setFocus(); break;
    case shell::MaintenanceBox::confirmation: confirmation_->setFocus(); break;
    case shell::MaintenanceBox::none: break;
  }
}

bool PasswordWindow::event(QEvent* event) {
  if (event->type() == FormActivatedEvent()) {
    model_.Activate();
    return true;
  }
  return platform::QtWindow::event(event);
}

void PasswordWindow::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    if (!model_.QueryClose()) {
      Refresh();
      event->ignore();
      return;
    }
    model_.Unload();
    unloaded_ = true;
  }
  event->accept();
}

}  // namespace shell_qt
