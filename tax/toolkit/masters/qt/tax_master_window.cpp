/*
 * Builds the widgets of the tax master form and keeps them in step with the TaxMasterForm model,
 * which holds the state. A user action reaches the model as a control name or a list index, and
 * Refresh then copies the model's controls, lists and combo entries back to the widgets. Two maps,
 * from name to widget and from name to action, join the sides, so their keys have to match the
 * model's control names. The constructor builds everything, loads the model, places the window and
 * refreshes; activation and closing arrive later through event and closeEvent.
 */
#include "tax_master_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "about_window.h"
#include "form_table.h"
#include "form_window_close.h"
#include "help_key.h"
#include "paged_list_view.h"
#include "state_list_views.h"

namespace masters_qt {
namespace {

constexpr int kTwipsPerPixel = 15;
// Sizes are written in twips and divided down to pixels: 1935 / 15 gives rows 129 pixels wide, and
// 300 / 15 gives rows 20 pixels high.
constexpr int kRowWidth = 1935 / kTwipsPerPixel;
constexpr int kRowHeight = 300 / kTwipsPerPixel;

// Each byte becomes the character with the same code, so byte 0xE9 shows as é. Passing the length
// keeps the conversion from stopping at a zero byte.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

}  // namespace

// The initializers depend on the order of the members in the header: results_ comes before
// job_thread_, which is given it, and model_ comes last because it takes the cards, the jobs, the
// thread and the results box. Moving a declaration there changes the order here. results_ is a
// child of the window, so Qt deletes it.
TaxMasterWindow::TaxMasterWindow(shell::FormHost& host)
    : results_(new platform::QtWindow(this)),
      job_thread_(this, {results_}),
      model_(host, masters::TaxMasterServices{cards_, jobs_, job_kit::SystemRetryClock(), nullptr, job_thread_}, this,
             results_) {
  // A job ends outside any click handler, so the widgets need this refresh to show what the job
  // left in the model.
  connect(&job_thread_, &shell_qt::WorkerJobThread::finished, this, [this] { Refresh(); });
  // Both lambdas read their value when called, so the help context is the model's current one and
  // the second answers false while a job runs.
  shell_qt::InstallHelpKey(
      this, host.state(), [this] { return model_.HelpContext; }, [this] { return !job_thread_.busy(); });
  setObjectName("frmTaxMaster");
  auto* layout = new QVBoxLayout(this);

  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);
  QMenu* file = menus->addMenu("&File");
  AddAction(file, "mnuFileOptReset", "Re&set");
  AddAction(file, "mnuFileOptRun", "&Run");
  AddAction(file, "mnuFileOptSave", "&Save");
  AddAction(file, "mnuPrint", "&Print");
  // Exit is wired straight to close and stays out of actions_, so Refresh never disables or hides
  // it. The same holds for About and for the tool bar's Exit button. Closing this way still passes
  // through closeEvent.
  QAction* exit = file->addAction("E&xit");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  QMenu* help = menus->addMenu("&Help");
  AddAction(help, "mnuFileOptTopics", "Help &Topics");
  QAction* about = help->addAction("&About");
  connect(about, &QAction::triggered, this, [] { (new shell_qt::AboutWindow(nullptr))->show(); });

  auto* toolbar = new QWidget(this);
  toolbar->setObjectName("pbxProductToolBar");
  auto* buttons = new QHBoxLayout(toolbar);
  buttons->setContentsMargins(0, 0, 0, 0);
  for (auto [name, caption] : {std::pair{"btnReSet", "&Reset"}, {"btnRun", "&Run"}, {"btnSave", "&Save"},
                               {"cmdPrint", "&Print"}, {"btnHelp", "&Help"}}) {
    buttons->addWidget(AddButton(toolbar, name, caption, false));
  }
  buttons->addStretch();
  auto* exit_button = new QPushButton("E&xit", toolbar);
  exit_button->setObjectName("btnExit");
  connect(exit_button, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(exit_button);
  layout->addWidget(toolbar);

  report_name_ = new QLabel(this);
  report_name_->setObjectName("lblReportName");
  QFont title = report_name_->font();
  title.setBold(true);
  title.setPointSize(title.pointSize() + 4);
  report_name_->setFont(title);
  report_name_->setAlignment(Qt::AlignCenter);
  layout->addWidget(report_name_);

  groups_ = new QHBoxLayout;
  // The order in which items are added matters: the stretch after the administration codes has
  // index 1, which Refresh uses to change its factor.
  groups_->addWidget(BuildAdminCodes());
  groups_->addStretch();  // kept at 0 unless the states are centred
  groups_->addWidget(BuildStates());
  groups_->addWidget(BuildReportOptions());
  // This trailing stretch takes the spare width. With the stretch at index 1 at 0 the groups stay
  // to the left; with both at 1 the spare width is split evenly around the groups between them.
  groups_->addStretch(1);
  layout->addLayout(groups_);

  results_->setObjectName("tbxDisplayTaxResults");
  results_->setMinimumHeight(60);
  results_->setAutoFillBackground(true);
  layout->addWidget(results_);
  layout->addStretch();
  // Set before Load so that the callback is in place for whatever the model does from then on.
  // repaint draws the box at once, where update would wait for the event loop to come round.
  model_.set_results_shown([this](bool shown) {
    results_->setVisible(shown);
    if (shown) results_->repaint();
  });

  // Load runs after the groups are built and before Placement and Refresh, so the position and the
  // first display both come from the loaded model.
  model_.Load();
  // These sizes are used only when Qt reports no primary screen, so Placement has a size to work
  // with either way.
  int screen_width = 1024, screen_height = 768;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    screen_width = screen->geometry().width();
    screen_height = screen->geometry().height();
  }
  const shell::Rect place = model_.Placement(screen_width, screen_height);
  setGeometry(place.left, place.top, place.width, place.height);
  Refresh();
}

// Makes a radio button when option is true and a push button otherwise. The name serves three
// ends: the object name, the key in controls_ that Refresh looks up, and the text handed to the
// model's Click. A name used twice would replace the earlier widget in the map.
QAbstractButton* TaxMasterWindow::AddButton(QWidget* parent, const char* name, const char* caption, bool option) {
  QAbstractButton* button = nullptr;
  if (option) {
    auto* radio = new QRadioButton(caption, parent);
    // The model keeps which option of a group is set.
    radio->setAutoExclusive(false);
    button = radio;
  } else {
    button = new QPushButton(caption, parent);
  }
  button->setObjectName(name);
  controls_[name] = button;
  // The handler keeps its own string, so it does not depend on how long the caller's name pointer
  // stays valid.
  const std::string control = name;
  connect(button, &QAbstractButton::clicked, this, [this, control] {
    // Clicks are dropped while a job runs or while Refresh is setting the widgets, so the model is
    // not changed in the middle of either.
    if (refreshing_ || job_thread_.busy()) return;
    model_.Click(control);
    Refresh();
  });
  return button;
}

// The menu counterpart of AddButton. A menu item and a button for the same action carry different
// names, such as mnuFileOptRun and btnRun, and each is enabled and shown by its own control in the
// model.
QAction* TaxMasterWindow::AddAction(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  actions_[name] = action;
  const std::string control = name;
  connect(action, &QAction::triggered, this, [this, control] {
    if (job_thread_.busy()) return;
    model_.Click(control);
    Refresh();
  });
  return action;
}

// The two list views have to exist before ConnectStateLists at the end, which takes them by
// reference. They are kept out of controls_ because Refresh paints and enables them separately.
QGroupBox* TaxMasterWindow::BuildStates() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName("fraStates");
  controls_["fraStates"] = frame;
  auto* layout = new QVBoxLayout(frame);
  auto* lists = new QHBoxLayout;
  auto* available = new QVBoxLayout;
  available->addWidget(new QLabel("Available States", frame));
  available_ = new shell_qt::PagedListView(job_kit::kListRows, kRowWidth, kRowHeight, true, frame);
  available_->setObjectName("tbxDSelectStates");
  available->addWidget(available_);
  lists->addLayout(available);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(AddButton(frame, "btnAddStates", "&Add States>", false));
  middle->addWidget(AddButton(frame, "btnRemoveStates", "<&Remove States", false));
  middle->addStretch();
  lists->addLayout(middle);
  auto* chosen = new QVBoxLayout;
  chosen->addWidget(new QLabel("Selected States", frame));
  chosen_ = new shell_qt::PagedListView(job_kit::kListRows, kRowWidth, kRowHeight, true, frame);
  chosen_->setObjectName("tbxDSelectedStates");
  chosen->addWidget(chosen_);
  lists->addLayout(chosen);
  layout->addLayout(lists);

  auto* options_label = new QLabel("Options for States", frame);
  // The one label entered in controls_; Refresh relies on this key standing for a QLabel when it
  // sets the text.
  controls_["lblStatesOptions"] = options_label;
  layout->addWidget(options_label);
  auto* options = new QHBoxLayout;
  auto* coverage = new QGroupBox(frame);
  coverage->setObjectName("fraSelectStates");
  auto* coverage_layout = new QVBoxLayout(coverage);
  coverage_layout->addWidget(AddButton(coverage, job_kit::kAllStates, "All States", true));
  coverage_layout->addWidget(AddButton(coverage, job_kit::kSelectStates, "Selected States", true));
  options->addWidget(coverage);
  auto* incl_excl = new QGroupBox(frame);
  incl_excl->setObjectName("fraInclExclStates");
  controls_["fraInclExclStates"] = incl_excl;
  auto* incl_excl_layout = new QVBoxLayout(incl_excl);
  incl_excl_layout->addWidget(AddButton(incl_excl, job_kit::kIncludeStates, "Include", true));
  incl_excl_layout->addWidget(AddButton(incl_excl, job_kit::kExcludeStates, "Exclude ", true));
  options->addWidget(incl_excl);
  options->addStretch();
  layout->addLayout(options);

  // refreshing_ is passed as the member itself, so the scroll handlers see it change during
  // Refresh. The double click's button name goes to the model's Click just as the real button's
  // does.
  ConnectStateLists(
      *available_, *chosen_, model_.states(),
      [this](const char* button) {
        model_.Click(button);
        Refresh();
      },
      [this] { Refresh(); }, refreshing_);
  return frame;
}

QGroupBox* TaxMasterWindow::BuildReportOptions() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName("fraReportOptions");
  controls_["fraReportOptions"] = frame;
  auto* layout = new QVBoxLayout(frame);
  auto* sequence = new QGroupBox(frame);
  sequence->setObjectName("fraPrintSeq");
  auto* sequence_layout = new QVBoxLayout(sequence);
  sequence_layout->addWidget(new QLabel("Print Sequence", sequence));
  sequence_layout->addWidget(AddButton(sequence, masters::kByCountyCity, "By County, City", true));
  sequence_layout->addWidget(AddButton(sequence, masters::kByZipCode, "By ZIP Code, County, City", true));
  sequence_layout->addWidget(AddButton(sequence, masters::kByState, "By State, County, ZIP Code ", true));
  layout->addWidget(sequence);
  auto* dups = new QGroupBox(frame);
  dups->setObjectName("fraDupZips");
  auto* dups_layout = new QVBoxLayout(dups);
  dups_layout->addWidget(new QLabel("Duplicate ZIP Codes", dups));
  dups_layout->addWidget(AddButton(dups, masters::kDupsOnly, "Duplicate ZIP Codes Only", true));
  dups_layout->addWidget(AddButton(dups, masters::kAllRecords, "All Records", true));
  layout->addWidget(dups);
  layout->addStretch();
  return frame;
}

QGroupBox* TaxMasterWindow::BuildAdminCodes() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName("fraAdminCodes");
  controls_["fraAdminCodes"] = frame;
  auto* layout = new QVBoxLayout(frame);
  // The combo boxes start empty; Refresh fills them from the model's two lists.
  admin_states_ = new QComboBox(frame);
  admin_states_->setObjectName("cbxAdminStates");
  admin_states_->setMinimumContentsLength(20);
  layout->addWidget(admin_states_);
  auto* types = new QGroupBox(frame);
  types->setObjectName("fraRecType");
  auto* types_layout = new QVBoxLayout(types);
  types_layout->addWidget(new QLabel("Record Type", types));
  types_layout->addWidget(AddButton(types, masters::kStateRecord, "State Record", true));
  types_layout->addWidget(AddButton(types, masters::kCountyRecord, "County Record", true));
  types_layout->addWidget(AddButton(types, masters::kCityTownRecord, "City/Town Record", true));
  layout->addWidget(types);
  admin_codes_ = new QComboBox(frame);
  admin_codes_->setObjectName("cbxAdminCodes");
  admin_codes_->setMinimumContentsLength(24);
  layout->addWidget(admin_codes_);
  layout->addStretch();
  // activated fires only for a choice made by the user, even when the same entry is picked again,
  // so the refill in Refresh does not come back here. The index is the position in the model's
  // list, as the items are added in that order.
  connect(admin_states_, &QComboBox::activated, this, [this](int index) {
    model_.ChooseAdminState(index);
    Refresh();
  });
  connect(admin_codes_, &QComboBox::activated, this, [this](int index) {
    model_.ChooseAdminCode(index);
    Refresh();
  });
  return frame;
}

QWidget* TaxMasterWindow::control(const std::string& name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

QAction* TaxMasterWindow::action(const std::string& name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

// Copies the model's state to the widgets and changes nothing in the model. refreshing_ stays set
// from the first line to the last, so scroll and click handlers ignore events raised by the
// copying. An early return added between them would leave those handlers switched off.
void TaxMasterWindow::Refresh() {
  refreshing_ = true;
  const shell::FormControls& c = model_.controls();
  if (const shell::Control* form = c.Find("frmTaxMaster")) setWindowTitle(Latin1(form->caption));
  if (const shell::Control* name = c.Find("lblReportName")) report_name_->setText(Latin1(name->caption));
  for (const auto& [name, widget] : controls_) {
    const shell::Control* state = c.Find(name);
    // A widget whose name the model does not know keeps its present look.
    if (state == nullptr) continue;
    widget->setEnabled(state->enabled);
    widget->setVisible(state->visible);
    // With auto-exclusion off, clicking a set option clears it on screen, so the mark is put back
    // here from the model's value.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) radio->setChecked(state->value != 0);
    // An empty caption leaves the text given when the label was built.
    if (name == "lblStatesOptions" && !state->caption.empty()) static_cast<QLabel*>(widget)->setText(Latin1(state->caption));
  }
  for (const auto& [name, action] : actions_) {
    const shell::Control* state = c.Find(name);
    if (state == nullptr) continue;
    action->setEnabled(state->enabled);
    action->setVisible(state->visible);
  }
  // The results box is not in controls_, so the loop above does not reach it and its visibility is
  // set here by name.
  results_->setVisible(c.visible("tbxDisplayTaxResults"));
  // Index 1 is the stretch before the states: a factor of 1 balances the trailing stretch, and 0
  // lets the groups move left.
  groups_->setStretch(1, model_.CentreStates ? 1 : 0);
  PaintStateLists(*available_, *chosen_, model_.states());
  available_->setEnabled(c.enabled("tbxDSelectStates"));
  chosen_->setEnabled(c.enabled("tbxDSelectedStates"));
  for (auto [box, list] : {std::pair{admin_states_, &model_.cbxAdminStates}, {admin_codes_, &model_.cbxAdminCodes}}) {
    // Clearing and refilling would otherwise send index changes for entries that are only being
    // put back. The blocker lasts for one pass of the loop, so signals work again once that box is
    // filled.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& item : list->items) box->addItem(Latin1(item));
    box->setCurrentIndex(list->selected);
  }
  refreshing_ = false;
}

bool TaxMasterWindow::event(QEvent* event) {
  if (event->type() == shell_qt::FormActivatedEvent()) {
    model_.Activate();
    // The close is posted rather than called, so it runs after this event has been handled and the
    // refresh below is done.
    if (model_.close_requested()) QTimer::singleShot(0, this, &QWidget::close);
    Refresh();
    return true;
  }
  return platform::QtWindow::event(event);
}

// A title bar close and both Exit items arrive here. The shared helper gets the model, the refresh
// and the job thread along with the event.
void TaxMasterWindow::closeEvent(QCloseEvent* event) {
  // A form that failed to load closes without the question (Activate cleared the changes).
  CloseFormWindow(event, model_, unloaded_, [this] { Refresh(); }, job_thread_);
}

}  // namespace masters_qt
