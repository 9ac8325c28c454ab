#include "setup_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "about_window.h"
#include "form_table.h"
#include "qt_text.h"
#include "shell/help_topics.h"

namespace shell_qt {
namespace {

using shell::SetupSystem;

QPushButton* Button(const char* name, const char* text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QListWidget* List(const char* name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines, int selected) {
  const QSignalBlocker blocker(list);
  bool same = list->count() == static_cast<int>(lines.size());
  for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == ToQt(lines[static_cast<std::size_t>(i)]);
  if (!same) {
    list->clear();
    for (const std::string& line : lines) list->addItem(ToQt(line));
  }
  list->setCurrentRow(selected);
  if (selected < 0) list->clearSelection();
}

}  // namespace

SetupWindow::SetupWindow(shell::FormHost& host) : platform::QtWindow(nullptr), model_(host, this) {
  setObjectName("frmSystemSetup");
  setWindowTitle(shell::kSetupTitle);

  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu("&File");
  file->setObjectName("mnuFile");
  save_ = file->addAction("&Save");
  save_->setObjectName("mnuFileOptSave");
  QAction* exit = file->addAction("E&xit");
  exit->setObjectName("mnuFileOptExit");
  QMenu* help = menus->addMenu("&Help");
  help->setObjectName("mnuHelp");
  QAction* topics = help->addAction("Help &Topics");
  topics->setObjectName("mnuHelpOptTopics");
  QAction* about = help->addAction("&About");
  about->setObjectName("mnuHelpAbout");

  auto* bar = new QFrame(this);
  bar->setObjectName("pbxSystemToolBar");
  bar->setFrameShape(QFrame::StyledPanel);
  QPushButton* help_button = Button("btnHelp", "&Help", bar);
  save_button_ = Button("btnSave", "&Save", bar);
  QPushButton* exit_button = Button("btnExit", "E&xit", bar);
  auto* bar_layout = new QHBoxLayout(bar);
  bar_layout->addWidget(help_button);
  bar_layout->addWidget(save_button_);
  bar_layout->addStretch();
  bar_layout->addWidget(exit_button);

  auto* title = new QLabel("Toolkit Environment", this);
  title->setObjectName("Label2");
  QFont title_font = title->font();
  title_font.setPointSizeF(title_font.pointSizeF() * 1.5);
  title_font.setBold(true);
  title->setFont(title_font);

  auto* choice = new QGroupBox("Select System", this);
  choice->setObjectName("fraSelectSystem");
  const std::pair<const char*, const char*> options[] = {
      {"obtnQLTS", shell::kTaxProductName}, {"obtnKEVA", "KEVA"}, {"obtnPostiva", "Postiva"}, {"obtnOrbilevy", "Orbilevy"}};
  auto* choice_layout = new QVBoxLayout(choice);
  for (int i = 0; i < 4; ++i) {
    systems_[i] = new QRadioButton(options[i].second, choice);
    systems_[i]->setObjectName(options[i].first);
    choice_layout->addWidget(systems_[i]);
  }
  choice_layout->addStretch();

  auto* key_frame = new QGroupBox(this);
  key_frame->setObjectName("fraDEnvVars");
  auto* heading = new QLabel("Environment Variables for:", key_frame);
  heading->setObjectName("lblEnvVarsFor");
  system_name_ = new QLabel(key_frame);
  system_name_->setObjectName("lblDSystemName");
  keys_ = List("lstEnvVars", key_frame);
  bt_share_ = List("lstBTShare", keys_->viewport());
  bt_share_->addItems({"TRUE", "FALSE"});
  bt_share_->setFixedSize(bt_share_->sizeHintForColumn(0) * 2 + 16, bt_share_->sizeHintForRow(0) * 2 + 6);
  bt_share_->hide();
  auto* key_layout = new QGridLayout(key_frame);
  key_layout->addWidget(heading, 0, 0);
  key_layout->addWidget(system_name_, 0, 1);
  key_layout->setColumnStretch(1, 1);
  key_layout->addWidget(keys_, 1, 0, 1, 2);

  auto* value_heading = new QLabel("Enter value (60 chars max) for:", this);
  value_heading->setObjectName("lblEnterPath");
  key_name_ = new QLabel(this);
  key_name_->setObjectName("lblDEnvVar");
  value_ = new QLineEdit(this);
  value_->setObjectName("tbxEnterValue");
  value_->setMaxLength(60);
  add_update_ = Button("btnAddUpdate", "Add", this);

  pickers_ = new QStackedWidget(this);
  pickers_->setObjectName("fraSelect");
  auto* path_frame = new QGroupBox("Select Path", pickers_);
  directories_ = new QFileSystemModel(path_frame);
  directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  directories_->setRootPath("/");
  directory_view_ = new QTreeView(path_frame);
  directory_view_->setObjectName("dirSelectPath");
  directory_view_->setModel(directories_);
  for (int column = 1; column < directories_->columnCount(); ++column) directory_view_->hideColumn(column);
  directory_view_->setHeaderHidden(true);
  QPushButton* select_path = Button("btnSelectPath", "S&elect", path_frame);
  auto* path_layout = new QVBoxLayout(path_frame);
  path_layout->addWidget(directory_view_);
  path_layout->addWidget(select_path, 0, Qt::AlignRight);
  auto* language_frame = new QGroupBox("Select Language", pickers_);
  languages_ = List("lstLanguage", language_frame);
  QPushButton* select_language = Button("btnLanguage", "S&elect", language_frame);
  auto* language_layout = new QVBoxLayout(language_frame);
  language_layout->addWidget(languages_);
  language_layout->addWidget(select_language, 0, Qt::AlignRight);
  auto* country_frame = new QGroupBox("Select Country", pickers_);
  countries_ = List("lstCntry", country_frame);
  QPushButton* select_country = Button("btnSelectCntry", "S&elect", country_frame);
  auto* country_layout = new QVBoxLayout(country_frame);
  country_layout->addWidget(countries_);
  country_layout->addWidget(select_country, 0, Qt::AlignRight);
  pickers_->addWidget(path_frame);
  pickers_->addWidget(language_frame);
  pickers_->addWidget(country_frame);
  // Hidden for BT_SHARE, the picker keeps its place so the value box stays where it was.
  QSizePolicy keep_place = pickers_->sizePolicy();
  keep_place.setRetainSizeWhenHidden(true);
  pickers_->setSizePolicy(keep_place);

  auto* value_row = new QHBoxLayout;
  value_row->addWidget(value_, 1);
  value_row->addWidget(add_update_);
  auto* right = new QVBoxLayout;
  right->addWidget(value_heading);
  right->addWidget(key_name_);
  right->addLayout(value_row);
  right->addWidget(pickers_, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(choice);
  left->addWidget(key_frame, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addSpacing(12);
  body->addLayout(right, 1);

  auto* frame = new QFrame(this);
  frame->setObjectName("fraSysSetup");
  auto* frame_layout = new QVBoxLayout(frame);
  frame_layout->addWidget(title);
  frame_layout->addLayout(body, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addWidget(bar);
  layout->addWidget(frame, 1);

  auto after = [this](auto handler) {
    return [this, handler](auto&&... args) {
      handler(args...);
      Refresh();
    };
  };
  for (int i = 0; i < 4; ++i) {
    const auto system = static_cast<SetupSystem>(i);
    connect(systems_[i], &QRadioButton::clicked, this, after([this, system](bool) { model_.ChooseSystem(system); }));
  }
  connect(keys_, &QListWidget::itemClicked, this,
          after([this](QListWidgetItem* item) { model_.ChooseKey(keys_->row(item)); }));
  connect(bt_share_, &QListWidget::itemClicked, this,
          after([this](QListWidgetItem* item) { model_.ChooseBtShare(bt_share_->row(item) == 0); }));
  connect(value_, &QLineEdit::textEdited, this, after([this](const QString& text) { model_.EditValue(FromQt(text)); }));
  connect(add_update_, &QPushButton::clicked, this, after([this](bool) { model_.AddUpdate(); }));
  auto pick_path = after([this](auto&&...) {
    const QModelIndex current = directory_view_->currentIndex();
    if (current.isValid()) model_.PickPath(FromQt(directories_->filePath(current)));
  });
  connect(select_path, &QPushButton::clicked, this, pick_path);
  connect(directory_view_, &QTreeView::clicked, this, pick_path);
  connect(languages_, &QListWidget::currentRowChanged, this, [this](int row) { model_.SelectLanguage(row); });
  connect(countries_, &QListWidget::currentRowChanged, this, [this](int row) { model_.SelectCountry(row); });
  auto pick_language = after([this](auto&&...) { model_.PickLanguage(); });
  auto pick_country = after([this](auto&&...) { model_.PickCountry(); });
  connect(languages_, &QListWidget::itemDoubleClicked, this, pick_language);
  connect(select_language, &QPushButton::clicked, this, pick_language);
  connect(countries_, &QListWidget::itemDoubleClicked, this, pick_country);
  connect(select_country, &QPushButton::clicked, this, pick_country);
  auto save = after([this](auto&&...) { model_.Save(); });
  connect(save_, &QAction::triggered, this, save);
  connect(save_button_, &QPushButton::clicked, this, save);
  connect(exit, &QAction::triggered, this, &QWidget::close);
  connect(exit_button, &QPushButton::clicked, this, &QWidget::close);
  auto help_topics = [&host] { shell::ShowHelpTopics(host.state()); };
  connect(topics, &QAction::triggered, this, help_topics);
  connect(help_button, &QPushButton::clicked, this, help_topics);
  connect(about, &QAction::triggered, this, [this] { (new AboutWindow(window()))->show(); });

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const shell::Rect place = shell::SetupPlacement(host.state().Display1024x768, screen.width(), screen.height());
  setGeometry(place.left, place.top, place.width, place.height);

  model_.Load();
  Refresh();
}

QRadioButton* SetupWindow::system_option(SetupSystem system) const { return systems_[static_cast<int>(system)]; }

void SetupWindow::Refresh() {
  const shell::SetupControls& c = model_.controls();
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker blocker(systems_[i]);
    systems_[i]->setChecked(static_cast<int>(c.system) == i);
  }
  system_name_->setText(ToQt(c.system_name));
  ShowLines(keys_, c.lines, c.selected);
  key_name_->setText(ToQt(c.key_name));
  if (value_->text() != ToQt(c.value)) value_->setText(ToQt(c.value));
  value_->setEnabled(c.value_enabled);
  if (model_.value_focused() && c.value_enabled && value_->isVisible()) value_->setFocus();
  add_update_->setText(ToQt(c.add_update_caption));
  add_update_->setEnabled(c.add_update_enabled);
  save_button_->setEnabled(c.save_enabled);
  save_->setEnabled(c.menu_save_enabled);
  pickers_->setCurrentIndex(static_cast<int>(c.picker));
  pickers_->setVisible(c.picker_shown);
  ShowLines(languages_, c.languages, c.language_selected);
  ShowLines(countries_, c.countries, c.country_selected);
  {
    const QSignalBlocker blocker(bt_share_);
    bt_share_->setCurrentRow(c.bt_share_selected);
  }
  bt_share_->setVisible(c.bt_share_shown);
  if (c.bt_share_shown) PlaceBtShareList();
}

void SetupWindow::PlaceBtShareList() {
  // Beside the chosen line, level with it.
  const QListWidgetItem* line = keys_->item(model_.controls().bt_share_line);
  if (line == nullptr) return;
  const QRect rect = keys_->visualItemRect(line);
  const int left = std::max(0, keys_->viewport()->width() - bt_share_->width() - 4);
  bt_share_->move(left, rect.top());
  bt_share_->raise();
}

bool SetupWindow::event(QEvent* event) {
  if (event->type() == FormActivatedEvent()) {
    model_.Activate();
    return true;
  }
  return platform::QtWindow::event(event);
}

void SetupWindow::closeEvent(QCloseEvent* event) {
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
