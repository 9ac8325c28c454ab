/*
 * Shows the state of a FileUtils controller and passes the user's actions back to it. The
 * constructor builds the widgets once and connects them; a handler calls the controller, and in
 * most cases Refresh then redraws the dialog from controls(). The widgets hold no state of their
 * own that counts: what the controller says overwrites them. Refresh blocks signals while it
 * writes, so that a redraw isn't taken for user input. Activate runs once after the first show,
 * and Unload runs when the dialog finishes.
 */
#include "file_utils_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "qt_text.h"

namespace shell_qt {
namespace {

using shell::UtilityAction;

// Returns the pointer it was given, with its type kept, so that a widget can be created, named and
// stored in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Brings a list in line with items. Rows are rebuilt only when the count differs: 5 rows given 5
// items keep their rows and get new texts and marks, while 5 rows given 6 items are cleared and
// refilled. Either way the loop below can index items by row, since both counts then agree.
void ShowItems(QListWidget* list, const std::vector<shell::ListItem>& items, int current) {
  const QSignalBlocker blocker(list);
  if (list->count() != static_cast<int>(items.size())) {
    list->clear();
    for (const shell::ListItem& item : items) list->addItem(ToQt(item.text));
  }
  for (int i = 0; i < list->count(); ++i) {
    list->item(i)->setText(ToQt(items[static_cast<std::size_t>(i)].text));
    list->item(i)->setSelected(items[static_cast<std::size_t>(i)].selected);
  }
  // NoUpdate moves the current row without touching the selection just set; the plain
  // setCurrentRow could change the marks. An index outside the list, such as -1, leaves the
  // current row as it is.
  if (current >= 0 && current < list->count()) list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
}

// Qt ignores an attempt to uncheck the checked button of an exclusive group. A radio group
// therefore changes when the button that is to be on receives true, which switches its sibling
// off.
void SetChecked(QAbstractButton* button, bool checked) {
  const QSignalBlocker blocker(button);
  button->setChecked(checked);
}

}  // namespace

// The controller is held by reference and must outlive the dialog. It is given box_owner_ as its
// owner here, and the destructor takes that back.
FileUtilsDialog::FileUtilsDialog(shell::FileUtils& utils, QWidget* parent)
    : QDialog(parent), utils_(utils), box_owner_(new platform::QtWindow(this)) {
  setObjectName("frmFileUtils");
  setModal(true);
  box_owner_->hide();
  utils_.set_owner(box_owner_);

  auto* menus = new QMenuBar(this);
  QMenu* file = Named(menus->addMenu("&File"), "mnuFileUtils");
  QAction* run = Named(file->addAction("&Run"), "mnuFileUtilsRun");
  QAction* cancel = Named(file->addAction("&Cancel"), "mnuFileUtilsCancel");
  QMenu* utilities = Named(menus->addMenu("&Utilities"), "mnuUtilitiesUtils");
  // The order base, close, create, merge, view is shared by this table, the chosen array further
  // down and the indexes in action(). Changing one means changing all three, or a menu item would
  // start the wrong utility.
  const std::pair<const char*, const char*> items[] = {{"mnuUtilitiesBase", "Create &Base Update File"},
                                                      {"mnuUtilitiesClose", "Close &Current Update File"},
                                                      {"mnuUtilitiesNew", "Create &New Update FIle"},
                                                      {"mnuUtilitiesMerge", "&Merge Update File(s)"},
                                                      {"mnuUtilitiesView", "&View Update File"}};
  for (int i = 0; i < 5; ++i) actions_[i] = Named(utilities->addAction(items[i].second), items[i].first);

  auto* strip = Named(new QFrame(this), "btnUtilsToolBar");
  strip->setFrameShape(QFrame::StyledPanel);
  QPushButton* run_button = Named(new QPushButton("&Run", strip), "btnRunUtils");
  QPushButton* cancel_button = Named(new QPushButton("&Cancel", strip), "btnCancelUtils");
  auto* strip_layout = new QHBoxLayout(strip);
  strip_layout->addWidget(run_button);
  strip_layout->addWidget(cancel_button);
  strip_layout->addStretch();
  current_option_ = Named(new QLabel(this), "lblUtilsCurOption");
  QFont option_font = current_option_->font();
  option_font.setBold(true);
  current_option_->setFont(option_font);

  company_panel_ = Named(new QGroupBox(this), "fraNewCurBase");
  companies_ = Named(new QListWidget(company_panel_), "lbxCompIDs");
  // In this mode a click toggles one row and leaves the others alone, so the click handler can
  // report a single row and its new mark.
  companies_->setSelectionMode(QAbstractItemView::MultiSelection);
  all_companies_ = Named(new QCheckBox("Select All Company IDs", company_panel_), "chkAllCompIDs");
  overwrite_log_ = Named(new QCheckBox("Overwrite existing log file", company_panel_), "chkOvrWrite");
  preserve_frame_ = Named(new QGroupBox(company_panel_), "fraPreserve");
  remove_ = Named(new QRadioButton("Remove existing update files", preserve_frame_), "optnRemove");
  preserve_ = Named(new QRadioButton("Preserve existing update files ", preserve_frame_), "optnPreserve");
  auto* preserve_layout = new QVBoxLayout(preserve_frame_);
  preserve_layout->addWidget(remove_);
  preserve_layout->addWidget(preserve_);
  auto* options = new QVBoxLayout;
  options->addWidget(Named(new QLabel("Options", company_panel_), "lblNewCurBaseOptions"));
  options->addWidget(overwrite_log_);
  options->addWidget(preserve_frame_);
  options->addStretch();
  auto* company_layout = new QGridLayout(company_panel_);
  company_layout->addWidget(Named(new QLabel("Select one or more company IDs", company_panel_), "lblCompIDs"), 0, 0);
  company_layout->addWidget(companies_, 1, 0);
  company_layout->addWidget(all_companies_, 2, 0);
  company_layout->addLayout(options, 1, 1);
  company_layout->setColumnStretch(0, 1);
  company_layout->setColumnStretch(1, 1);

  file_panel_ = Named(new QGroupBox(this), "fraMergeView");
  view_files_ = Named(new QListWidget(file_panel_), "lbxFileNamesView");
  merge_files_ = Named(new QListWidget(file_panel_), "lbxFileNamesMerge");
  merge_files_->setSelectionMode(QAbstractItemView::MultiSelection);
  view_data_ = Named(new QGroupBox(file_panel_), "fraMergeViewFileData");
  auto* description = Named(new QGroupBox(view_data_), "fraCurFileDesc");
  file_type_ = Named(new QLabel(description), "lbldFileType");
  file_status_ = Named(new QLabel(description), "lbldFileStatus");
  file_version_ = Named(new QLabel(description), "lbldFileVerNumb");
  auto* description_layout = new QGridLayout(description);
  description_layout->addWidget(Named(new QLabel("Selected File Description ", description), "lblFileDesc"), 0, 0, 1, 2);
  description_layout->addWidget(Named(new QLabel("File type: ", description), "lblhFileType"), 1, 0);
  description_layout->addWidget(file_type_, 1, 1);
  description_layout->addWidget(Named(new QLabel("File status:", description), "lblhFileStatus"), 2, 0);
  description_layout->addWidget(file_status_, 2, 1);
  description_layout->addWidget(Named(new QLabel("Version number:", description), "lblhVerNumb"), 3, 0);
  description_layout->addWidget(file_version_, 3, 1);
  description_layout->setColumnStretch(1, 1);
  // Radio buttons exclude each other among the children of one parent. Types and statuses sit in
  // separate boxes so that choosing a status doesn't clear the chosen type.
  auto* types = Named(new QGroupBox(view_data_), "fraFileType");
  nexus_type_ = Named(new QRadioButton("Nexus", types), "obtnNexusFiles");
  prodconv_type_ = Named(new QRadioButton("Product Code Conversion", types), "obtnPCCFiles");
  all_types_ = Named(new QRadioButton("All", types), "obtnAllFiles");
  auto* types_layout = new QVBoxLayout(types);
  types_layout->addWidget(Named(new QLabel("Specify File Type", types), "lblhFileTypes"));
  for (QRadioButton* option : {nexus_type_, prodconv_type_, all_types_}) types_layout->addWidget(option);
  auto* statuses = Named(new QGroupBox(view_data_), "fraFileStatus");
  all_status_ = Named(new QRadioButton("All", statuses), "obtnAllStatus");
  closed_ = Named(new QRadioButton("Closed", statuses), "obtnClosed");
  open_ = Named(new QRadioButton("Open", statuses), "obtnOpen");
  auto* statuses_layout = new QVBoxLayout(statuses);
  statuses_layout->addWidget(Named(new QLabel("Specifiy File Status ", statuses), "Label1"));
  for (QRadioButton* option : {all_status_, closed_, open_}) statuses_layout->addWidget(option);
  auto* view_layout = new QGridLayout(view_data_);
  view_layout->addWidget(description, 0, 0, 1, 2);
  view_layout->addWidget(types, 1, 0);
  view_layout->addWidget(statuses, 1, 1);
  merge_options_ = Named(new QGroupBox(file_panel_), "fraMergeOptions");
  all_files_ = Named(new QCheckBox("Merge All Update Files ", merge_options_), "chkAllFiles");
  merge_overwrite_ = Named(new QCheckBox("Overwrite Existing Log ", merge_options_), "chkOverWrite");
  auto* merge_layout = new QVBoxLayout(merge_options_);
  merge_layout->addWidget(Named(new QLabel("Merge Options", merge_options_), "lblhMergeOpts"));
  merge_layout->addWidget(all_files_);
  merge_layout->addWidget(merge_overwrite_);
  merge_layout->addStretch();
  auto* file_layout = new QGridLayout(file_panel_);
  file_layout->addWidget(Named(new QLabel("Select File Name(s)", file_panel_), "lblhSelectFileName"), 0, 0);
  // The two lists share one grid cell, and the file data and merge options share the next. Refresh
  // shows exactly one of each pair, so they never overlap; a new widget in these cells needs the
  // same treatment.
  file_layout->addWidget(view_files_, 1, 0);
  file_layout->addWidget(merge_files_, 1, 0);
  file_layout->addWidget(view_data_, 1, 1);
  file_layout->addWidget(merge_options_, 1, 1);
  file_layout->setColumnStretch(0, 1);
  file_layout->setColumnStretch(1, 1);

  auto* main = Named(new QFrame(this), "fraUtilsMain");
  auto* main_layout = new QVBoxLayout(main);
  main_layout->addWidget(company_panel_);
  main_layout->addWidget(file_panel_);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addWidget(strip);
  layout->addWidget(current_option_);
  layout->addWidget(main, 1);

  // Wraps a handler so that Refresh follows it, whatever arguments the signal carries. The handler
  // is copied into the wrapper because the connection outlives this constructor. A handler that
  // changes anything the dialog displays belongs in this wrapper, otherwise the widgets keep
  // showing the old state.
  auto after = [this](auto handler) {
    return [this, handler](auto&&... args) {
      handler(args...);
      Refresh();
    };
  };
  const UtilityAction chosen[] = {UtilityAction::base, UtilityAction::close, UtilityAction::create,
                                  UtilityAction::merge, UtilityAction::view};
  for (int i = 0; i < 5; ++i) {
    // Copied per pass, because the handler runs long after the loop and its array are gone.
    const UtilityAction action = chosen[i];
    connect(actions_[i], &QAction::triggered, this, after([this, action](bool) { utils_.ChooseAction(action); }));
  }
  // Accepts any arguments, so one handler serves both the button's clicked and the menu's
  // triggered signal.
  auto run_now = after([this](auto&&...) { utils_.RunButton(); });
  connect(run_button, &QPushButton::clicked, this, run_now);
  connect(run, &QAction::triggered, this, run_now);
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
  connect(cancel, &QAction::triggered, this, &QDialog::reject);
  // By the time itemClicked arrives the list has already toggled the row, so isSelected() gives
  // the new mark, not the one before the click.
  connect(companies_, &QListWidget::itemClicked, this, after([this](QListWidgetItem* item) {
            utils_.ClickCompany(companies_->row(item), item->isSelected());
          }));
  connect(all_companies_, &QCheckBox::clicked, this, after([this](bool on) { utils_.CheckAllCompanies(on); }));
  connect(merge_files_, &QListWidget::itemClicked, this, after([this](QListWidgetItem* item) {
            utils_.ClickMergeFile(merge_files_->row(item), item->isSelected());
          }));
  connect(all_files_, &QCheckBox::clicked, this, after([this](bool on) { utils_.CheckAllFiles(on); }));
  // This signal also follows the keyboard, unlike itemClicked, but it fires for changes made in
  // code too. Refresh must therefore block it while it fills the list.
  connect(view_files_, &QListWidget::currentRowChanged, this, after([this](int row) { utils_.SelectViewFile(row); }));
  // No Refresh follows these two: the box already shows the value being stored.
  connect(overwrite_log_, &QCheckBox::clicked, this, [this](bool on) { utils_.SetOverwriteLog(on); });
  connect(merge_overwrite_, &QCheckBox::clicked, this, [this](bool on) { utils_.SetMergeOverwrite(on); });
  connect(remove_, &QRadioButton::clicked, this, after([this](bool) { utils_.ChoosePreserve(false); }));
  connect(preserve_, &QRadioButton::clicked, this, after([this](bool) { utils_.ChoosePreserve(true); }));
  const std::pair<QRadioButton*, shell::FileStatusFilter> filters[] = {{all_status_, shell::FileStatusFilter::all},
                                                                     {closed_, shell::FileStatusFilter::closed},
                                                                     {open_, shell::FileStatusFilter::open}};
  for (const auto& [option, which] : filters) {
    // A named copy is needed because a structured binding can't be captured by a lambda before
    // C++20.
    const shell::FileStatusFilter status = which;
    connect(option, &QRadioButton::clicked, this, after([this, status](bool) { utils_.ChooseStatus(status); }));
  }

  // Puts the controller's state into the widgets before the dialog is first shown.
  Refresh();
}

// box_owner_ goes away with the dialog while the controller lives on, so the controller must not
// keep pointing at it.
FileUtilsDialog::~FileUtilsDialog() { utils_.set_owner(nullptr); }

// Gives null for UtilityAction::none, which has no menu item, so callers have to allow for that.
QAction* FileUtilsDialog::action(UtilityAction which) const {
  switch (which) {
    case UtilityAction::base: return actions_[0];
    case UtilityAction::close: return actions_[1];
    case UtilityAction::create: return actions_[2];
    case UtilityAction::merge: return actions_[3];
    case UtilityAction::view: return actions_[4];
    case UtilityAction::none: break;
  }
  return nullptr;
}

// Copies the controller's state into every widget that depends on it. It sends nothing back to the
// controller, so it can be called at any time and repeated without effect.
void FileUtilsDialog::Refresh() {
  const shell::FileUtilsControls& c = utils_.controls();
  setWindowTitle(ToQt(c.caption));
  current_option_->setText(ToQt(c.current_option));
  company_panel_->setVisible(c.company_panel_shown);
  // The company panel wins when both flags are set; with neither set, both panels are hidden.
  file_panel_->setVisible(!c.company_panel_shown && c.file_panel_shown);
  ShowItems(companies_, c.company_ids, c.current_company);
  SetChecked(all_companies_, c.all_companies);
  SetChecked(overwrite_log_, c.overwrite_log);
  preserve_frame_->setVisible(c.base_options_shown);
  // With preserve false, the first call does nothing if that button is on; the second then turns
  // remove_ on and preserve_ off through the group.
  SetChecked(preserve_, c.preserve);
  SetChecked(remove_, !c.preserve);
  view_files_->setVisible(c.view_list_shown);
  merge_files_->setVisible(!c.view_list_shown);
  view_data_->setVisible(c.view_data_shown);
  merge_options_->setVisible(!c.view_data_shown);
  {
    // Clearing, filling and setting the row would each be able to emit currentRowChanged, which
    // calls SelectViewFile and then Refresh again, from inside this redraw. The blocker lasts to
    // the end of this block and so covers setCurrentRow as well.
    const QSignalBlocker blocker(view_files_);
    std::vector<std::string> shown;
    for (int i = 0; i < view_files_->count(); ++i) shown.push_back(FromQt(view_files_->item(i)->text()));
    // Names are compared, not just counts, so a list of the same length with other files is still
    // rebuilt, while an unchanged one keeps its rows.
    if (shown != c.view_files) {
      view_files_->clear();
      for (const std::string& name : c.view_files) view_files_->addItem(ToQt(name));
    }
    view_files_->setCurrentRow(c.view_selected);
  }
  {
    std::vector<shell::ListItem> items = c.merge_files;
    ShowItems(merge_files_, items, c.current_merge_file);
  }
  SetChecked(all_files_, c.all_files);
  SetChecked(merge_overwrite_, c.merge_overwrite);
  file_type_->setText(ToQt(c.file_type));
  file_status_->setText(ToQt(c.file_status));
  file_version_->setText(ToQt(c.file_version));
  nexus_type_->setEnabled(c.nexus_type_enabled);
  prodconv_type_->setEnabled(c.prodconv_type_enabled);
  all_types_->setEnabled(c.all_types_enabled);
  SetChecked(nexus_type_, c.nexus_type_chosen);
  SetChecked(prodconv_type_, c.prodconv_type_chosen);
  SetChecked(all_status_, c.status == shell::FileStatusFilter::all);
  SetChecked(closed_, c.status == shell::FileStatusFilter::closed);
  SetChecked(open_, c.status == shell::FileStatusFilter::open);
}

void FileUtilsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown, including after being restored, but
  // activation must happen once.
  if (activated_) return;
  activated_ = true;
  // Form_Activate, once the dialog is on screen.
  QTimer::singleShot(0, this, [this] { utils_.Activate(); });
}

// The Cancel button, the menu item, Escape and the window's close box all end in reject(), which
// calls done(), so Unload has one place to run. It comes before QDialog::done, while the dialog is
// still open and exec() has not returned.
void FileUtilsDialog::done(int result) {
  utils_.Unload();
  QDialog::done(result);
}

}  // namespace shell_qt
