/*
 * Builds the report form's widgets under the model's control names and keeps them equal to the
 * model. User input arrives through Handle for named commands or Act for other work; both drop it
 * during a refresh, during a job and after unloading, and otherwise end in Refresh, which copies
 * state and focus to the screen and closes the window when the model asks. The constructor's order
 * matters: model, widgets, commands, then Load and the first Refresh. Closing asks the job thread
 * first, then the model, and unloads the model once.
 */
#include "report_form_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "about_window.h"
#include "form_table.h"
#include "help_key.h"
#include "qt_text.h"
#include "report_form_window_commands.h"

namespace reports_qt {
namespace {

using shell_qt::ToQt;
using reports::kTwipsPerScreenPixel;

constexpr int kRowHeight = 20;                 // 300 twips
constexpr int kStateRowWidth = 1935 / 15;      // 1935 twips
// This and the two below are twips and pass through Px; the two above are pixels already, 1935 /
// 15 being 129.
constexpr int kOptionHeight = 270;
constexpr int kDateBoxHeight = 300;
constexpr int kFrameWidth = 5200;

// Drops the remainder: a height of 295 twips gives 19 pixels.
int Px(int twips) { return twips / kTwipsPerScreenPixel; }

// Red is the low byte: 0x00FFFF gives red 255, green 255 and blue 0, which is yellow.
QColor FromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Enter and Space as the rows' key handlers take them.
int KeyCode(int qt_key) {
  if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter) return 13;
  if (qt_key == Qt::Key_Space) return 32;
  return 0;
}

}  // namespace

// Holds the cards the window makes for itself when the caller brings no services; the model and
// the commands are set up with them, so they are kept with the window.
struct ReportFormWindow::Owned {
  reports::ToolkitReportCards cards;
};

ReportFormWindow::ReportFormWindow(shell::FormHost& host) : ReportFormWindow(host, std::make_unique<Owned>(), nullptr) {}

ReportFormWindow::ReportFormWindow(shell::FormHost& host, reports::ReportFormServices services)
    : ReportFormWindow(host, nullptr, &services) {}

// Exactly one of owned and services is set. owned_ is filled in the initialiser list because the
// body reads owned_->cards when services is null.
ReportFormWindow::ReportFormWindow(shell::FormHost& host, std::unique_ptr<Owned> owned,
                                   const reports::ReportFormServices* services)
    : owned_(std::move(owned)) {
  setObjectName("frmReports");
  const reports::ReportFormServices used = services ? *services : reports::ReportFormServices{owned_->cards};
  model_ = std::make_unique<reports::ReportForm>(host, used, this);
  // Build reads frame positions and the state lists from the model, so the model comes first; the
  // commands come after, as they take the fraTaxAudit widget that Build registers.
  Build();
  commands_ = std::make_unique<ReportFormWindowCommands>(host.state(), *model_, used.cards, *this,
                                                         qobject_cast<QWidget*>(control("fraTaxAudit")));
  connect(&commands_->job_thread, &shell_qt::WorkerJobThread::finished, this, [this] { Refresh(); });
  // The audit jobs paint on the form itself; the small box is the code reports' alone.
  if (const reports::ReportKind* kind = reports::ReportKindOf(host.state().CurrentScreen); kind && !kind->junk_window)
    commands_->junk->hide();
  shell_qt::InstallHelpKey(
      this, host.state(), [this] { return model_->HelpContext; }, [this] { return !commands_->job_thread.busy(); });
  // Load works in twips. Without a screen it gets the equivalent of 800 by 600 pixels; with one,
  // the area the desktop leaves available.
  int width = 800 * kTwipsPerScreenPixel, height = 600 * kTwipsPerScreenPixel;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    width = screen->availableGeometry().width() * kTwipsPerScreenPixel;
    height = screen->availableGeometry().height() * kTwipsPerScreenPixel;
  }
  model_->Load(width, height);
  const shell::Rect& place = model_->Placement;
  setGeometry(Px(place.left), Px(place.top), Px(place.width), Px(place.height));
  // The tool bar spans the form.
  if (auto* bar = qobject_cast<QWidget*>(control("pbxReportsToolBar"))) bar->setFixedWidth(Px(place.width));
  Refresh();
}

ReportFormWindow::~ReportFormWindow() = default;

shell_qt::WorkerJobThread& ReportFormWindow::job_thread() { return commands_->job_thread; }

// Gives null for a name that was not registered; Refresh relies on this to skip model controls
// that have no widget.
QObject* ReportFormWindow::control(const char* name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

// The map serves lookups by name, and the object name lets eventFilter tell which box an event
// came from. Registering a name again replaces the earlier entry.
void ReportFormWindow::Register(const char* name, QObject* object) {
  object->setObjectName(name);
  controls_[name] = object;
}

// Runs a named command from a button, option, check box or menu item. commands_ is used unchecked,
// so no such signal may arrive before the constructor has made it.
void ReportFormWindow::Handle(const char* name) {
  if (refreshing_ || unloaded_ || commands_->job_thread.busy()) return;
  if (std::string_view(name) == "mnuHelpOptAbout") {
    auto* about = new shell_qt::AboutWindow(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    return;
  }
  commands_->commands->Click(name);
  Refresh();
}

// Makes the same tests before the work, and the same Refresh after it, as Handle does for a named
// command. The work has run when Act returns, so it may refer to the caller's locals.
template <typename Work>
void ReportFormWindow::Act(Work work) {
  if (refreshing_ || unloaded_ || commands_->job_thread.busy()) return;
  work();
  Refresh();
}

QWidget* ReportFormWindow::Frame(const char* name, QWidget* parent, int left, int top, int width, int height) {
  auto* frame = new QGroupBox(parent);
  frame->setGeometry(Px(left), Px(top), Px(width), Px(height));
  Register(name, frame);
  return frame;
}

// The click handler keeps the name pointer, not a copy of its text, so name must outlive the
// button, as a string literal does. The same holds for options, check boxes, date boxes and
// actions.
QWidget* ReportFormWindow::Button(const char* name, const char* caption, QWidget* parent, int left, int top, int width,
                                  int height) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(Px(left), Px(top), Px(width), Px(height));
  Register(name, button);
  connect(button, &QPushButton::clicked, this, [this, name] { Handle(name); });
  return button;
}

QWidget* ReportFormWindow::Option(const char* name, const char* caption, QWidget* parent, int left, int top,
                                  int width) {
  auto* option = new QRadioButton(caption, parent);
  // The form decides which option is set; a click on the one set already changes nothing.
  option->setAutoExclusive(false);
  option->setGeometry(Px(left), Px(top), Px(width), Px(kOptionHeight));
  Register(name, option);
  // setChecked does not emit clicked, so an option set by Refresh does not come back as a command.
  connect(option, &QRadioButton::clicked, this, [this, name] { Handle(name); });
  return option;
}

QWidget* ReportFormWindow::Check(const char* name, const char* caption, QWidget* parent, int left, int top,
                                 int width) {
  auto* box = new QCheckBox(caption, parent);
  box->setGeometry(Px(left), Px(top), Px(width), Px(kOptionHeight));
  Register(name, box);
  // Qt has already flipped the box when this runs; the Refresh in Handle then sets it to the
  // model's value, so a change the model did not take is undone on screen.
  connect(box, &QCheckBox::clicked, this, [this, name] { Handle(name); });
  return box;
}

QWidget* ReportFormWindow::Label(const char* name, const char* caption, QWidget* parent, int left, int top,
                                 int width) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(Px(left), Px(top), Px(width), Px(kOptionHeight));
  Register(name, label);
  return label;
}

// most is the longest text the box takes, in characters. The event filter adds the key test and
// focus tracking; textEdited fires for the user's changes and not for Refresh's setText.
QLineEdit* ReportFormWindow::DateBox(const char* name, int most, QWidget* parent, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setMaxLength(most);
  box->setGeometry(Px(left), Px(top), Px(width), Px(kDateBoxHeight));
  Register(name, box);
  box->installEventFilter(this);
  connect(box, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    Act([this, name, text] { model_->Change(name, shell_qt::FromQt(text)); });
  });
  return box;
}

QAction* ReportFormWindow::Action(const char* name, const char* caption, QObject* parent) {
  auto* action = new QAction(caption, parent);
  Register(name, action);
  connect(action, &QAction::triggered, this, [this, name] { Handle(name); });
  return action;
}

void ReportFormWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  auto* file = bar->addMenu("&File");
  for (auto [name, caption] : {std::pair{"mnuFileOptReset", "R&eset"}, std::pair{"mnuFileOptRun", "&Run"},
                               std::pair{"mnuPrint", "&Print"}, std::pair{"mnuFileOptSave", "&Save"},
                               std::pair{"mnuFileOptExit", "E&xit"}}) {
    file->addAction(Action(name, caption, file));
  }
  auto* help = bar->addMenu("&Help");
  help->addAction(Action("mnuHelpOptTopics", "Help &Topics", help));
  help->addAction(Action("mnuHelpOptAbout", "&About", help));
  // The window's layout must exist here, so Build creates it before it calls BuildMenus.
  layout()->setMenuBar(bar);
}

void ReportFormWindow::BuildToolBar(QWidget* canvas) {
  auto* bar = new QWidget(canvas);
  bar->setGeometry(0, 0, Px(12000), Px(420));
  Register("pbxReportsToolBar", bar);
  struct Tool {
    const char* name;
    const char* caption;
    int left;
  };
  const Tool tools[] = {{"btnReSet", "Re&set", 120}, {"btnRun", "&Run", 1200},   {"btnSave", "Sa&ve", 2280},
                        {"cmdPrint", "&Print", 3360}, {"btnHelp", "&Help", 4440}, {"btnExit", "E&xit", 10680}};
  for (const Tool& tool : tools) Button(tool.name, tool.caption, bar, tool.left, 60, 975, 295);
  Button("btnNext", "&Next Screen...", bar, 5520, 60, 1500, 295);
}

void ReportFormWindow::BuildParameters(QWidget* audit) {
  const reports::ReportForm& form = *model_;
  // The left edges come from the model's controls, which Refresh also uses to place the frames.
  // Find's result is used unchecked, so a frame named here must be among those controls.
  const auto left = [&form](const char* frame) { return form.controls().Find(frame)->left; };
  struct Choice {
    const char* name;
    const char* caption;
  };
  // Two columns of choices in a frame: the first at 120, the second at `second`.
  const auto columns = [](int second, int rows, int index) {
    // Fills downwards first: with 3 rows, index 4 goes to the second column at y 420 + 280 * 1 =
    // 700. Indexes from twice the row count on would land on earlier ones.
    return std::pair{index < rows ? 120 : second, 420 + 280 * (index % rows)};
  };

  QWidget* type = Frame("fraDateType", audit, left("fraDateType"), 120, kFrameWidth, 1250);
  Label("lblDataType", "Date Type", type, 120, 150, 2000);
  const Choice types[] = {{"obtnAllDates", "All "},
                          {"obtnInvoiceDate", "Invoice"},
                          {"obtnTransDate", "Transaction "},
                          {"obtnFiscalDate", "Fiscal"},
                          {"obtnFiscAndTransDate", "Fiscal and Transaction Date"},
                          {"obtnTransWithDate", "Trans. w/ Invoice prior to \"To Date\""}};
  for (int i = 0; i < 6; ++i) {
    const auto [x, y] = columns(1700, 3, i);
    Option(types[i].name, types[i].caption, type, x, y, i < 3 ? 1550 : 3450);
  }

  // The frames are stacked 80 twips apart: the one above ends at 120 + 1250 = 1370 and this one
  // starts at 1450. Making a frame taller means moving those below it.
  QWidget* range = Frame("fraDateRange", audit, left("fraDateRange"), 1450, kFrameWidth, 1150);
  Label("lblDateRange", "Date Range", range, 120, 150, 2000);
  Label("lblFromDate", "From Date", range, 120, 460, 1100);
  DateBox("tbxFromMonth", 2, range, 1260, 420, 450);
  DateBox("tbxFromDay", 2, range, 1770, 420, 450);
  DateBox("tbxFromYear", 4, range, 2280, 420, 700);
  Label("lblToDate", "To Date", range, 120, 800, 1100);
  DateBox("tbxToMonth", 2, range, 1260, 760, 450);
  DateBox("tbxToDay", 2, range, 1770, 760, 450);
  DateBox("tbxToYear", 4, range, 2280, 760, 700);

  QWidget* detail = Frame("fraDetail", audit, left("fraDetail"), 2680, kFrameWidth, 950);
  Label("lblDetailLevel", "Detail Level", detail, 120, 150, 2000);
  const Choice levels[] = {{"obtnDetail", "Detail"}, {"obtnExtraDetail", "Extra Detail"},
                           {"obtnInvoiceSummary", "Invoice Summary"}, {"obtnCitySummary", "City Summary"}};
  for (int i = 0; i < 4; ++i) {
    const auto [x, y] = columns(2600, 2, i);
    Option(levels[i].name, levels[i].caption, detail, x, y, 2400);
  }

  QWidget* taxes = Frame("fraTaxType", audit, left("fraTaxType"), 3710, kFrameWidth, 950);
  Label("lblTaxType", "Tax Type", taxes, 120, 150, 2000);
  const Choice types_of_tax[] = {{"chkSalesUseTax", "Sales"}, {"chkUseTax", "Use "}, {"chkRentalTax", "Rental "},
                                 {"chkConUse", "Consumer Use "}, {"chkService", "Service"}};
  // Three columns of two.
  for (int i = 0; i < 5; ++i) Check(types_of_tax[i].name, types_of_tax[i].caption, taxes, 120 + 1700 * (i / 2), 420 + 280 * (i % 2), 1650);

  QWidget* misc = Frame("fraMisc", audit, left("fraMisc"), 4740, kFrameWidth, 950);
  Check("chkIncludeCompanyID", "Include Company ID", misc, 120, 180, 2250);
  Button("btnShowCompID", "&...", misc, 2400, 165, 360, 270);
  Check("chkRound", "Round Amounts", misc, 120, 540, 2250);
  Check("chkCompPrint", "Compressed Print", misc, 2850, 180, 2250);
  Check("chkDivSummary", "Division Summary", misc, 2850, 540, 2250);

  QWidget* summary = Frame("fraSummaryType", audit, left("fraSummaryType"), 5770, kFrameWidth, 950);
  Label("lblSummType", "Summary Type", summary, 120, 150, 2000);
  const Choice summaries[] = {{"obtnNone", "No Summary Type"}, {"obtnCustLoc", "Customer/Location"},
                              {"obtnLocation", "Location"}, {"obtnCustomer", "Customer"}};
  for (int i = 0; i < 4; ++i) {
    const auto [x, y] = columns(2600, 2, i);
    Option(summaries[i].name, summaries[i].caption, summary, x, y, 2400);
  }
}

void ReportFormWindow::BuildStates(QWidget* audit) {
  QWidget* states = Frame("fraStates", audit, 120, 120, 4750, 6000);
  Label("lblIncludeStates", "Options for States", states, 120, 60, 3000);
  QWidget* which = Frame("fraSelectStates", states, model_->controls().Find("fraSelectStates")->left, 330, 2100, 900);
  Option(job_kit::kAllStates, "All States", which, 120, 120, 1900);
  Option(job_kit::kSelectStates, "Selected States", which, 120, 480, 1900);
  QWidget* include = Frame("fraInclExclStates", states, 2400, 330, 2100, 900);
  Option(job_kit::kIncludeStates, "Include", include, 120, 120, 1900);
  Option(job_kit::kExcludeStates, "Exclude", include, 120, 480, 1900);
  Label("lblSelectStates", "Available States", states, 120, 1330, 1935);
  Label("lblSelectedStates", "Selected States", states, 2400, 1330, 1935);

  available_ = new shell_qt::PagedListView(reports::kStateRows, kStateRowWidth, kRowHeight, true, states);
  available_->move(Px(120), Px(1600));
  Register("tbxDSelectStates", available_);
  selected_ = new shell_qt::PagedListView(reports::kStateRows, kStateRowWidth, kRowHeight, true, states);
  selected_->move(Px(2400), Px(1600));
  Register("tbxDSelectedStates", selected_);
  Button("btnAddStates", "&Add States >", states, 120, 5560, 1935, 330);
  Button("btnRemoveStates", "<Re&move States", states, 2400, 5560, 1935, 330);

  // The rows follow a bar when its thumb is released, not while it is dragged.
  for (shell_qt::PagedListView* list : {available_, selected_}) {
    list->vertical_bar()->setTracking(false);
    list->horizontal_bar()->setTracking(false);
  }
  // The handlers below keep this reference, so the object behind it must stay in place as long as
  // the lists can call them.
  reports::ReportStateLists& lists = model_->states();
  // Handlers go by position. The last two are alike: each sends the positions of both bars, as
  // ScrollAvailable takes the pair. The key handler passes the Qt key through KeyCode first.
  available_->set_handlers({
      [this, &lists](int row) {
        Act([this, &lists, row] {
          model_->RowMouseDown(job_kit::StateList::kAvailable);
          lists.ClickAvailable(row);
        });
      },
      [this, &lists](int) { Act([&lists] { lists.AddStates(); }); },
      [this, &lists](int row, int key) { Act([&lists, row, key] { lists.KeyAvailable(row, KeyCode(key)); }); },
      [this, &lists](int) {
        Act([this, &lists] { lists.ScrollAvailable(available_->vertical_bar()->value(), available_->horizontal_bar()->value()); });
      },
      [this, &lists](int) {
        Act([this, &lists] { lists.ScrollAvailable(available_->vertical_bar()->value(), available_->horizontal_bar()->value()); });
      },
  });
  selected_->set_handlers({
      [this, &lists](int row) {
        Act([this, &lists, row] {
          model_->RowMouseDown(job_kit::StateList::kSelected);
          lists.ClickSelectedRow(row);
        });
      },
      [this, &lists](int) { Act([&lists] { lists.RemoveStates(); }); },
      [this, &lists](int row, int key) { Act([&lists, row, key] { lists.KeySelectedRow(row, KeyCode(key)); }); },
      [this, &lists](int) {
        Act([this, &lists] {
          lists.ScrollSelectedBars(selected_->vertical_bar()->value(), selected_->horizontal_bar()->value());
        });
      },
      [this, &lists](int) {
        Act([this, &lists] {
          lists.ScrollSelectedBars(selected_->vertical_bar()->value(), selected_->horizontal_bar()->value());
        });
      },
  });
}

void ReportFormWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  BuildMenus();
  auto* canvas = new QWidget(this);
  // Positions on the canvas are absolute, so a minimum of 12000 by 7400 twips, 800 by 493 pixels,
  // keeps the layout from squeezing it.
  canvas->setMinimumSize(Px(12000), Px(7400));
  layout->addWidget(canvas);
  BuildToolBar(canvas);
  auto* title = static_cast<QLabel*>(Label("lblWhatsGoinOn", "", canvas, 0, 2400, 12000));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.6);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  title->setFixedHeight(Px(600));
  Label("lblDisplayMessage", "", canvas, 0, 3200, 12000);
  auto* audit = new QWidget(canvas);
  // The panel lies over the area of the two labels above, so what is seen there depends on the
  // visible flags Refresh copies.
  audit->setGeometry(Px(60), Px(480), Px(12600), Px(6850));
  Register("fraTaxAudit", audit);
  BuildParameters(audit);
  BuildStates(audit);
}

// Called from Refresh while refreshing_ is up, so moving the bars does not reach the model as
// scrolling: Act drops it.
void ReportFormWindow::RefreshLists() {
  reports::ReportStateLists& lists = model_->states();
  available_->Paint(lists.available_rows());
  available_->SetVertical(lists.vscrlSelectStates.maximum, lists.vscrlSelectStates.large_change,
                          lists.vscrlSelectStates.value);
  available_->SetHorizontal(lists.hscrlSelectStates.maximum, lists.hscrlSelectStates.large_change,
                            lists.hscrlSelectStates.value);
  selected_->Paint(lists.selected_rows());
  selected_->SetVertical(lists.vscrlSelectedStates.maximum, lists.vscrlSelectedStates.large_change,
                         lists.vscrlSelectedStates.value);
  selected_->SetHorizontal(lists.hscrlSelectedStates.maximum, lists.hscrlSelectedStates.large_change,
                           lists.hscrlSelectedStates.value);
  for (int row = 0; row < reports::kStateRows; ++row) {
    available_->SetRowToolTip(row, ToQt(lists.AvailableToolTip(row)));
    selected_->SetRowToolTip(row, ToQt(lists.SelectedToolTip(row)));
    // A marked row drawn again shows yellow text.
    const shell::RowColours colours = lists.SelectedRowColours(row);
    QLabel* label = selected_->row(row);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, FromBgr(colours.background));
    palette.setColor(QPalette::WindowText, FromBgr(colours.text));
    label->setPalette(palette);
  }
  // Rows and bars follow the lists' Enabled.
  available_->setEnabled(model_->controls().enabled("tbxDSelectStates"));
  selected_->setEnabled(model_->controls().enabled("tbxDSelectedStates"));
}

// Copies the model's controls to the widgets by name. A nested call returns at once, since the
// outer one is still copying.
void ReportFormWindow::Refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  for (const auto& [name, c] : model_->controls().all()) {
    if (name == "frmReports") {
      setWindowTitle(ToQt(c.caption));
      continue;
    }
    QObject* object = control(name.c_str());
    if (object == nullptr || object == available_ || object == selected_) continue;
    if (auto* action = qobject_cast<QAction*>(object)) {
      action->setEnabled(c.enabled);
      action->setVisible(c.visible);
      continue;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) continue;
    widget->setEnabled(c.enabled);
    // isHidden is the widget's own flag; isVisible would also be false while the window itself is
    // not shown. Equal values mean that widget and model disagree: hidden and visible both true
    // means it must be shown.
    if (widget->isHidden() == c.visible) widget->setVisible(c.visible);
    // A negative left leaves the control where it is; the vertical position is kept in either
    // case.
    if (c.left >= 0) widget->move(Px(c.left), widget->y());
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      option->setChecked(c.value == 1);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setChecked(c.value == 1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // Writing equal text again would move the cursor to the end while the user types.
      if (shell_qt::FromQt(edit->text()) != c.caption) edit->setText(ToQt(c.caption));
    } else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !c.caption.empty()) {
      label->setText(ToQt(c.caption));
    }
  }
  RefreshLists();
  // Focus is moved when the model's Focus differs from what was last shown; otherwise a repaint
  // would pull the user back. focus_shown_ is set before setFocus, because the FocusIn that
  // follows can write it too.
  if (model_->Focus != focus_shown_) {
    focus_shown_ = model_->Focus;
    if (QWidget* target = qobject_cast<QWidget*>(control(focus_shown_.c_str()))) {
      target->setFocus();
    } else if (focus_shown_ == "vscrlSelectStates") {
      available_->vertical_bar()->setFocus();
    } else if (focus_shown_ == "vscrlSelectedStates") {
      selected_->vertical_bar()->setFocus();
    }
  }
  // Cleared before close, since closeEvent can call Refresh, which would return at once with the
  // flag up. unloaded_ stops a second close after the model is unloaded.
  refreshing_ = false;
  if (model_->close_requested() && !unloaded_) close();
}

// Installed on the date boxes. A typed key is first put to the model; a refused one beeps and is
// swallowed here, while an accepted one goes on to the line edit and comes back through
// textEdited.
bool ReportFormWindow::eventFilter(QObject* watched, QEvent* event) {
  const std::string name = shell_qt::FromQt(watched->objectName());
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys that type nothing (arrows, Tab, Delete) are the box's own.
    if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete)
      return false;
    // The model gets character codes: Backspace is 8, and the digit 7 gives 55.
    const int code = key->key() == Qt::Key_Backspace ? 8 : text.at(0).toLatin1();
    if (model_->KeyPress(name, code)) return false;
    QApplication::beep();
    return true;
  }
  // The focus has already moved to this box, so the model and focus_shown_ both take its name;
  // with the two equal, the next Refresh leaves the focus alone.
  if (event->type() == QEvent::FocusIn) {
    model_->Focus = name;
    focus_shown_ = name;
  } else if (event->type() == QEvent::FocusOut) {
    // After the focus has moved on: the form may move it again.
    QMetaObject::invokeMethod(
        this, [this, name] { Act([this, name] { model_->LostFocus(name); }); }, Qt::QueuedConnection);
  }
  // Focus events still go on to the box. The queued LostFocus call has this window as its context,
  // so Qt drops it if the window is destroyed first.
  return false;
}

bool ReportFormWindow::event(QEvent* event) {
  if (event->type() == shell_qt::FormActivatedEvent()) {
    model_->Activate();
    Refresh();
    return true;
  }
  return platform::QtWindow::event(event);
}

void ReportFormWindow::closeEvent(QCloseEvent* event) {
  if (commands_->job_thread.HoldClose()) {
    event->ignore();
    return;
  }
  if (!unloaded_) {
    // A refusal keeps the window open, and Refresh shows anything the model changed while
    // deciding.
    if (!model_->QueryUnload()) {
      Refresh();
      event->ignore();
      return;
    }
    // With unloaded_ set, a later close event is accepted without asking the model, and Handle and
    // Act drop whatever still arrives.
    model_->Unload();
    unloaded_ = true;
  }
  event->accept();
}

}  // namespace reports_qt
