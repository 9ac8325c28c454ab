/*
 * Builds the zip job window and keeps it in step with a ZipJobForm model. Buttons, options, named
 * menu items and double clicks in the lists go through Click, which hands the name to the model,
 * refreshes, and posts a close if the model asks for one. Marks, keys and scrolling go to the
 * model's state lists directly and then refresh. Refresh copies the model's controls and lists to
 * the widgets, matching them by name. Construction has a fixed order: display, job thread, model,
 * widgets, Load, and only then the first Refresh.
 */
#include "zip_job_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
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
constexpr int kRowWidth = 1935 / kTwipsPerPixel;
constexpr int kRowHeight = 300 / kTwipsPerPixel;
// Integer division drops the remainder, so 1000 / 15 gives 66 pixels; the height, 375 / 15, is
// exactly 25.
constexpr int kButtonWidth = 1000 / kTwipsPerPixel;
constexpr int kButtonHeight = 375 / kTwipsPerPixel;
constexpr int kDisplayHeight = 120;

// The bar's buttons at their designed places (twips), which some kinds move.
struct BarButton {
  const char* name;
  const char* caption;
  int left;
};
// The gaps leave room for the button width: Run starts at 100 / 15 = 6 and ends at 72, and Save
// starts at 1200 / 15 = 80.
constexpr BarButton kBarButtons[] = {
    {"btnRun", "&Run", 100},        {"btnSave", "&Save", 1200},  {"btnReSet", "&Reset", 2300},
    {"cmdPrint", "&Print", 3360},   {"btnHelp", "&Help", 4460},  {"btnExit", "E&xit", 5560},
};

// The length is passed so that the whole string is converted byte for byte, zero bytes included.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

}  // namespace

ZipJobWindow::ZipJobWindow(shell::FormHost& host) : ZipJobWindow(host, masters::ZipJobServices{cards_, jobs_}) {}

// Lets the caller supply the card store, job exports, clock and printer. The members are set up in
// the body, so the order of the statements carries the dependencies.
ZipJobWindow::ZipJobWindow(shell::FormHost& host, masters::ZipJobServices services) {
  setObjectName("frmPostiva");
  display_ = new platform::QtWindow(this);
  display_->setObjectName("tbxPostivaDisplay");
  display_->setMinimumHeight(kDisplayHeight);
  display_->setAutoFillBackground(true);
  // Comes after display_, which it is given, and before the model, whose services refer to it.
  job_thread_ = std::make_unique<shell_qt::WorkerJobThread>(this, std::vector<QWidget*>{display_});
  connect(job_thread_.get(), &shell_qt::WorkerJobThread::finished, this, [this] { Refresh(); });
  // Four services are taken over from the caller and the fifth is always this window's own thread,
  // so the busy checks here watch the same thread that the model is given.
  model_ = std::make_unique<masters::ZipJobForm>(
      host, masters::ZipJobServices{services.cards, services.jobs, services.clock, services.printer, *job_thread_},
      this, display_);
  // Lets the model show or hide the display by itself, without waiting for the next Refresh.
  model_->set_display_shown([this](bool shown) { display_->setVisible(shown); });
  shell_qt::InstallHelpKey(
      this, host.state(), [this] { return model_->HelpContext; }, [this] { return !job_thread_->busy(); });
  // Build needs the model, because it connects the list views to model_->states(). Load follows
  // once the widgets exist.
  Build();
  model_->Load();
  // The title is taken once, after Load; Refresh does not touch it, so a later change of this
  // caption would not show.
  setWindowTitle(Latin1(model_->controls().Find("frmPostiva")->caption));
  // With no primary screen the window keeps the geometry Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const shell::Rect place = model_->Placement(screen->geometry().width(), screen->geometry().height());
    setGeometry(place.left, place.top, place.width, place.height);
  }
  Refresh();
}

// Creates the widgets once and enters those the model controls in widgets_ or actions_ under the
// model's names. Initial texts are only defaults for labels, since Refresh replaces them when the
// model has a caption.
void ZipJobWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);
  QMenu* file = menus->addMenu("&File");
  const std::pair<const char*, const char*> file_items[] = {{"mnuFileOptReset", "Re&set"},
                                                             {"mnuFileOptRun", "&Run"},
                                                             {"mnuFileOptSave", "&Save"},
                                                             {"mnuPrint", "&Print"},
                                                             {"mnuFileOptExit", "E&xit"}};
  for (const auto& [name, caption] : file_items) {
    actions_[name] = file->addAction(caption);
    // The handler copies the name pointer, not the text. That works because the names are string
    // literals, which last as long as the program. Exit goes through Click like the rest, so the
    // model decides whether the window closes.
    connect(actions_[name], &QAction::triggered, this, [this, name = name] { Click(name); });
  }
  QMenu* help = menus->addMenu("&Help");
  actions_["mnuFileOptTopics"] = help->addAction("Help &Topics");
  connect(actions_["mnuFileOptTopics"], &QAction::triggered, this, [this] { Click("mnuFileOptTopics"); });
  // About has no entry in actions_, so Refresh leaves it as it is, and it opens even while a job
  // runs.
  QAction* about = help->addAction("&About");
  connect(about, &QAction::triggered, this, [] { (new shell_qt::AboutWindow(nullptr))->show(); });

  auto* heading = new QLabel(this);
  heading->setAlignment(Qt::AlignCenter);
  QFont heading_font = heading->font();
  heading_font.setBold(true);
  heading->setFont(heading_font);
  widgets_["lblLoadPstvCounties"] = heading;
  layout->addWidget(heading);
  auto* status = new QLabel(this);
  status->setAlignment(Qt::AlignCenter);
  widgets_["lblWhatsGoinOn"] = status;
  layout->addWidget(status);

  // The state lists with their buttons and options.
  auto* states = new QGroupBox(this);
  // In this window fraSelectStates is the frame around the lists, buttons and options, while
  // fraStates is the small frame holding the All and Select options.
  widgets_["fraSelectStates"] = states;
  auto* states_layout = new QHBoxLayout(states);
  auto* available_column = new QVBoxLayout;
  auto* available_label = new QLabel("Available States", states);
  // The label over the available list goes by lblSelectedStates, and the one over the chosen list
  // by lblSelectStates. Refresh sets their captions by these names.
  widgets_["lblSelectedStates"] = available_label;
  available_column->addWidget(available_label);
  available_ = new shell_qt::PagedListView(job_kit::kListRows, kRowWidth, kRowHeight, true, states);
  available_column->addWidget(available_);
  states_layout->addLayout(available_column);
  auto* buttons = new QVBoxLayout;
  auto* add = new QPushButton("&Add States>", states);
  auto* remove = new QPushButton("<&Remove States", states);
  widgets_["btnAddStates"] = add;
  widgets_["btnRemoveStates"] = remove;
  connect(add, &QPushButton::clicked, this, [this] { Click("btnAddStates"); });
  connect(remove, &QPushButton::clicked, this, [this] { Click("btnRemoveStates"); });
  buttons->addStretch();
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  states_layout->addLayout(buttons);
  auto* selected_column = new QVBoxLayout;
  auto* selected_label = new QLabel("Selected States", states);
  widgets_["lblSelectStates"] = selected_label;
  selected_column->addWidget(selected_label);
  selected_ = new shell_qt::PagedListView(job_kit::kListRows, kRowWidth, kRowHeight, true, states);
  selected_column->addWidget(selected_);
  states_layout->addLayout(selected_column);

  auto* options = new QVBoxLayout;
  auto* options_label = new QLabel(states);
  widgets_["lblStatesOptions"] = options_label;
  options->addWidget(options_label);
  // Builds a frame with two options and enters all three in widgets_. It captures by reference and
  // is used only inside Build; the click handlers it connects hold just the window and the name
  // pointer, so they can outlive it.
  auto add_option_frame = [&](const char* frame, const std::pair<const char*, const char*> (&pair)[2],
                              QWidget* parent, QLayout* into) {
    auto* box = new QGroupBox(parent);
    widgets_[frame] = box;
    auto* box_layout = new QVBoxLayout(box);
    for (const auto& [name, caption] : pair) {
      auto* option = new QRadioButton(caption, box);
      // The model decides which of a pair is chosen.
      option->setAutoExclusive(false);
      widgets_[name] = option;
      box_layout->addWidget(option);
      connect(option, &QRadioButton::clicked, this, [this, name = name] { Click(name); });
    }
    into->addWidget(box);
  };
  add_option_frame("fraStates", {{job_kit::kAllStates, "All States"}, {job_kit::kSelectStates, "Select States"}},
                   states, options);
  add_option_frame("fraInclExclStates",
                   {{job_kit::kIncludeStates, "Include "}, {job_kit::kExcludeStates, "Exclude "}}, states, options);
  options->addStretch();
  states_layout->addLayout(options);
  // The frame gets a row widget of its own so that Refresh can align it to the centre or the left
  // without moving anything else in the column.
  states_row_ = new QWidget(this);
  auto* row = new QHBoxLayout(states_row_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(states);
  layout->addWidget(states_row_);

  // The ZIP code report's options.
  auto* reporting = new QGroupBox(this);
  widgets_["fraReporting"] = reporting;
  auto* reporting_layout = new QHBoxLayout(reporting);
  for (const auto& [frame, label, first, second] :
       {std::tuple{"fraPrintOptions", "Print Options",
                   std::pair<const char*, const char*>{masters::kSuppressPartOfCity, "Suppress part-of-city Information"},
                   std::pair<const char*, const char*>{masters::kPartOfCity, "Print part-of-city Information"}},
        std::tuple{"fraReportSeq", "Report Sequence",
                   std::pair<const char*, const char*>{masters::kCityTownSequence, "City/Town Name Sequence"},
                   std::pair<const char*, const char*>{masters::kZipSequence, "ZIP Code Sequence"}}}) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(label, reporting));
    // add_option_frame takes an array of exactly two pairs, so the two tuple members are gathered
    // into one first.
    const std::pair<const char*, const char*> pair[2] = {first, second};
    add_option_frame(frame, pair, reporting, column);
    reporting_layout->addLayout(column);
  }
  layout->addWidget(reporting);

  layout->addWidget(display_);
  layout->addStretch();

  auto* bar = new QWidget(this);
  bar->setObjectName("pbxProductToolBar");
  // The extra 8 pixels leave 4 above and 4 below the buttons, which are placed at y = 4.
  bar->setFixedHeight(kButtonHeight + 8);
  for (const BarButton& button_place : kBarButtons) {
    auto* button = new QPushButton(button_place.caption, bar);
    // The bar has no layout, so positions set here, or later by Refresh, stay as they are.
    button->setGeometry(button_place.left / kTwipsPerPixel, 4, kButtonWidth, kButtonHeight);
    widgets_[button_place.name] = button;
    connect(button, &QPushButton::clicked, this, [this, name = button_place.name] { Click(name); });
  }
  layout->addWidget(bar);

  // Comes last because it needs both views. A double click enters Click by button name and so gets
  // the same busy check as the button itself.
  ConnectStateLists(
      *available_, *selected_, model_->states(), [this](const char* button) { Click(button); }, [this] { Refresh(); },
      refreshing_);
}

QWidget* ZipJobWindow::widget(const std::string& name) const {
  const auto found = widgets_.find(name);
  return found == widgets_.end() ? nullptr : found->second;
}

QAction* ZipJobWindow::action(const std::string& name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

// The common way in for named controls. Refresh runs before the close request is looked at, so the
// window shows the result of the click even if it is about to close.
void ZipJobWindow::Click(const char* name) {
  if (job_thread_->busy()) return;
  model_->Click(name);
  Refresh();
  // Posting the close lets the signal of the clicked button finish before the window begins to
  // close.
  if (model_->close_requested()) QTimer::singleShot(0, this, &QWidget::close);
}

// Copies the model to the widgets with refreshing_ set throughout, so that bars moved by
// PaintStateLists do not scroll the model again. The flag has to be cleared on every way out.
void ZipJobWindow::Refresh() {
  refreshing_ = true;
  const shell::FormControls& controls = model_->controls();
  for (const auto& [name, widget] : widgets_) {
    const shell::Control* control = controls.Find(name);
    // Names without a control in the model are left alone.
    if (control == nullptr) continue;
    widget->setEnabled(control->enabled);
    widget->setVisible(control->visible);
    // Sets the mark again after each click, since an option without auto-exclusion clears itself
    // when clicked a second time. Only the value 1 counts as chosen.
    if (auto* option = qobject_cast<QRadioButton*>(widget)) option->setChecked(control->value == 1);
    // Labels with an empty caption keep their built text, such as "Available States".
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !control->caption.empty())
      label->setText(Latin1(control->caption));
    // A negative left means no position is given and the button stays put. Otherwise only x
    // changes: a left of 2300 moves the button to 2300 / 15 = 153.
    if (control->left >= 0 && qobject_cast<QPushButton*>(widget) != nullptr)
      widget->move(control->left / kTwipsPerPixel, widget->y());
  }
  for (const auto& [name, item] : actions_) {
    const shell::Control* control = controls.Find(name);
    if (control == nullptr) continue;
    item->setEnabled(control->enabled);
    item->setVisible(control->visible);
  }
  // The rows and bars follow their frame's Enabled.
  const bool available_on = controls.enabled("tbxDSelectStates");
  const bool selected_on = controls.enabled("tbxDSelectedStates");
  available_->setEnabled(available_on);
  selected_->setEnabled(selected_on);
  job_kit::SelectionLists& lists = model_->states();
  PaintStateLists(*available_, *selected_, lists);
  // Each visible row gets its entry number as a tool tip: entry 7 shows "7", and a negative entry
  // clears the tip so that none is left from an earlier page. Both lists are walked with the same
  // row count.
  for (int r = 0; r < lists.rows(); ++r) {
    const int shown = lists.available_rows().row(r).entry;
    available_->SetRowToolTip(r, shown < 0 ? QString() : QString::number(shown));
    const int chosen = lists.selected_rows().row(r).entry;
    selected_->SetRowToolTip(r, chosen < 0 ? QString() : QString::number(chosen));
  }
  // Centred across the window, or at its left.
  states_row_->layout()->setAlignment(widget("fraSelectStates"),
                                      model_->StateFrameCentred() ? Qt::AlignHCenter : Qt::AlignLeft);
  // The display is not in widgets_, so its visibility is set by name, besides the callback given
  // to the model.
  display_->setVisible(controls.visible("tbxPostivaDisplay"));
  refreshing_ = false;
}

bool ZipJobWindow::event(QEvent* event) {
  if (event->type() == shell_qt::FormActivatedEvent()) {
    model_->Activate();
    if (model_->close_requested()) {
      // When activation ends in a close request, the model is unloaded at once and unloaded_
      // records it for closeEvent, which runs later from the posted close.
      model_->Unload();
      unloaded_ = true;
      QTimer::singleShot(0, this, &QWidget::close);
    }
    Refresh();
    // Returning true marks the activation as handled; other events go to the base class.
    return true;
  }
  return platform::QtWindow::event(event);
}

// unloaded_ tells the shared helper whether the activation path has already unloaded the model.
void ZipJobWindow::closeEvent(QCloseEvent* event) {
  CloseFormWindow(event, *model_, unloaded_, [this] { Refresh(); }, *job_thread_);
}

}  // namespace masters_qt
