/*
 * Puts a form model on screen and feeds user events back to it. The constructor makes the results
 * box, the job thread and the model, in that order, then builds the widgets, loads the model and
 * paints it. After that a click, key or scroll goes to the model or one of its lists, and Refresh
 * copies the model's controls, slots and lists back into the widgets, so the model decides what is
 * shown. The refreshing_ flag keeps that copying from being taken for user input.
 */
#include "product_master_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "about_window.h"
#include "form_table.h"
#include "form_window_close.h"
#include "help_key.h"
#include "qt_text.h"
#include "state_list_views.h"

namespace masters_qt {
namespace {

using shell_qt::ToQt;

constexpr int kRowHeight = 18;
constexpr int kStateRowWidth = 170;
constexpr int kCodeRowWidth = 60;
constexpr int kDescriptionRowWidth = 360;

}  // namespace

// Built just by the constructor that is given no services; with services passed in, owned_ stays
// null. It is the window's first member, so it is destroyed after the model and job thread that
// use it.
struct ProductMasterWindow::Owned {
  job_kit::ToolkitCardStore cards;
  job_kit::BoundJobExports jobs;
};

ProductMasterWindow::ProductMasterWindow(shell::FormHost& host)
    : ProductMasterWindow(host, std::make_unique<Owned>(), nullptr) {}

ProductMasterWindow::ProductMasterWindow(shell::FormHost& host, masters::ProductMasterServices services)
    : ProductMasterWindow(host, nullptr, &services) {}

// Exactly one of owned and services is non-null. The services pointer is read only during
// construction, so it may point at the calling constructor's own parameter.
ProductMasterWindow::ProductMasterWindow(shell::FormHost& host, std::unique_ptr<Owned> owned,
                                         const masters::ProductMasterServices* services)
    : owned_(std::move(owned)) {
  setObjectName("frmProductMaster");
  // A child of the window, not a member object: Qt deletes it in the base destructor, after model_
  // and job_thread_, which both hold its pointer, are gone.
  results_ = new platform::QtWindow(this);
  results_->setObjectName("tbxDisplayProdResults");
  results_->setAutoFillBackground(true);
  results_->hide();
  job_thread_ = std::make_unique<shell_qt::WorkerJobThread>(this, std::vector<QWidget*>{results_});
  // A finished job may have changed the controls, and Handle drops clicks while the thread is
  // busy, so the window is painted again once the job ends.
  connect(job_thread_.get(), &shell_qt::WorkerJobThread::finished, this, [this] { Refresh(); });
  const masters::ProductMasterServices given =
      services ? *services : masters::ProductMasterServices{owned_->cards, owned_->jobs};
  // Cards, jobs, clock and printer come from the given services, but the last one is replaced by
  // this window's own job thread, so a runner passed in by the caller is not used.
  model_ = std::make_unique<masters::ProductMasterForm>(
      host, masters::ProductMasterServices{given.cards, given.jobs, given.clock, given.printer, *job_thread_}, this,
      results_);
  // The model alone shows and hides the results box, through this callback; raise is needed
  // because the box lies over the laid out widgets instead of among them.
  model_->set_results_shown([this](bool shown) {
    results_->setVisible(shown);
    if (shown) results_->raise();
  });
  shell_qt::InstallHelpKey(
      this, host.state(), [this] { return model_->HelpContext; }, [this] { return !job_thread_->busy(); });
  // Build needs model_ to exist, since BuildStates takes a reference to its state lists. Load
  // comes after, and the Refresh at the end brings what it loaded into the finished widgets.
  Build();
  model_->Load();
  // With no primary screen the window keeps the size and place Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const shell::Rect place = model_->Placement(screen->availableGeometry().width(), screen->availableGeometry().height());
    setGeometry(place.left, place.top, place.width, place.height);
  }
  Refresh();
}

// Defined here because Owned is incomplete in the header, and the unique_ptr holding it needs the
// full type to delete it.
ProductMasterWindow::~ProductMasterWindow() = default;

// An unknown name gives null and not an error; Refresh relies on this to pass over model controls
// that have no widget here.
QObject* ProductMasterWindow::control(const char* name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

// The name is the key by which Refresh matches a widget to the model's control, so it must equal
// the model's name exactly and be used once; a second object under the same name would replace the
// first.
void ProductMasterWindow::Register(const char* name, QObject* object) {
  object->setObjectName(name);
  controls_[name] = object;
}

// The common path for buttons, menu entries and options. Events are dropped during a repaint and
// while a job runs; the About entry is answered here and never reaches the model.
void ProductMasterWindow::Handle(const char* name) {
  if (refreshing_ || job_thread_->busy()) return;
  if (std::string_view(name) == "mnuHelpAbout") {
    auto* about = new shell_qt::AboutWindow(this);
    // Each choice of About makes a new window, which this attribute deletes when it is closed.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    return;
  }
  model_->Click(name);
  Refresh();
}

QWidget* ProductMasterWindow::Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  Register(name, button);
  // The lambda keeps the bare pointer, so name must live as long as the button. A string literal
  // does; the c_str of a temporary string would not.
  connect(button, &QPushButton::clicked, this, [this, name] { Handle(name); });
  return button;
}

QWidget* ProductMasterWindow::Option(const char* name, const char* caption, QWidget* parent) {
  auto* option = new QRadioButton(caption, parent);
  // The form decides which option is set; a click on the one set already changes nothing.
  option->setAutoExclusive(false);
  Register(name, option);
  connect(option, &QRadioButton::clicked, this, [this, name] {
    // With auto exclusion off, Qt unchecks a set option when it is clicked. If the model already
    // has value 1, Handle is skipped and Refresh puts the mark back. Refresh also undoes the click
    // when Handle drops it because a job is running.
    const shell::Control* c = model_->controls().Find(name);
    if (c == nullptr || c->value != 1) Handle(name);
    Refresh();
  });
  return option;
}

QWidget* ProductMasterWindow::Label(const char* name, const char* caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  Register(name, label);
  return label;
}

QAction* ProductMasterWindow::Action(const char* name, const char* caption, QObject* parent) {
  auto* action = new QAction(caption, parent);
  Register(name, action);
  connect(action, &QAction::triggered, this, [this, name] { Handle(name); });
  return action;
}

void ProductMasterWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  auto* file = bar->addMenu("&File");
  for (auto [name, caption] : {std::pair{"mnuFileOptReset", "R&eset"}, std::pair{"mnuFileOptRun", "&Run"},
                               std::pair{"mnuFileOptSave", "&Save"}, std::pair{"mnuPrint", "&Print"},
                               std::pair{"mnuFileOptExit", "E&xit"}}) {
    file->addAction(Action(name, caption, file));
  }
  auto* help = bar->addMenu("&Help");
  help->addAction(Action("mnuHelpTopics", "Help &Topics", help));
  help->addAction(Action("mnuHelpAbout", "&About", help));
  // The window's layout must already be set here, which is why Build creates it before calling
  // BuildMenus.
  layout()->setMenuBar(bar);
}

QWidget* ProductMasterWindow::BuildToolBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("pbxProductToolBar");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 2);
  for (auto [name, caption] : {std::pair{"btnReSet", "R&eset"}, std::pair{"btnRun", "&Run"},
                               std::pair{"btnSave", "&Save"}, std::pair{"cmdPrint", "&Print"},
                               std::pair{"btnHelp", "&Help"}}) {
    row->addWidget(Button(name, caption, bar));
  }
  row->addStretch();
  row->addWidget(Button("btnExit", "E&xit", bar));
  return bar;
}

QGroupBox* ProductMasterWindow::BuildProducts() {
  auto* frame = new QGroupBox(this);
  Register("fraSelectProducts", frame);
  auto* grid = new QGridLayout(frame);
  auto* options = new QGroupBox(frame);
  Register("fraProductOptions", options);
  auto* option_column = new QVBoxLayout(options);
  option_column->addWidget(Option(job_kit::kAllProducts, "All Product Codes", options));
  option_column->addWidget(Option(job_kit::kProductRange, "Product Code Range", options));
  option_column->addWidget(Option(job_kit::kSelectProducts, "Select Product Codes", options));
  grid->addWidget(options, 0, 0, 1, 2);

  grid->addWidget(Label("lblProdCodes", "Product Code", frame), 1, 0);
  grid->addWidget(Label("lblProdDesc", "Product Code Description", frame), 1, 1);
  codes_ = new shell_qt::PagedListView(job_kit::kListRows, kCodeRowWidth, kRowHeight, false, frame);
  // One scroll bar serves both columns: the code column's own is hidden, and the description
  // column's bars move the product list that both are painted from. Equal row counts and heights
  // keep a code beside its description.
  codes_->vertical_bar()->hide();
  Register("lblDProdCodes", codes_);
  descriptions_ = new shell_qt::PagedListView(job_kit::kListRows, kDescriptionRowWidth, kRowHeight, true, frame);
  Register("tbxDProdDesc", descriptions_);
  // Makes the row handler for either column; code_column tells the model which of the two was
  // used.
  const auto toggle = [this](bool code_column) {
    return [this, code_column](int row) {
      if (refreshing_) return;
      model_->selection().ToggleRow(row, code_column);
      Refresh();
    };
  };
  // Serves both bars and ignores the value passed in, reading the two positions together so that
  // moving one bar keeps the other where it is.
  const auto bars = [this](int) {
    if (refreshing_) return;
    model_->products().Scroll(descriptions_->vertical_bar()->value(), descriptions_->horizontal_bar()->value());
    Refresh();
  };
  codes_->set_handlers({toggle(true), {}, {}, {}, {}});
  descriptions_->set_handlers({toggle(false), {},
                               [this](int row, int key) {
                                 // Keys that ListKey maps to 0 are ignored; any other toggles the
                                 // row as the description column's row handler does.
                                 if (ListKey(key) != 0 && !refreshing_) {
                                   model_->selection().ToggleRow(row, false);
                                   Refresh();
                                 }
                               },
                               bars, bars});
  grid->addWidget(codes_, 2, 0, Qt::AlignTop);
  grid->addWidget(descriptions_, 2, 1, Qt::AlignTop);

  auto* chosen = new QWidget(frame);
  auto* slot_grid = new QGridLayout(chosen);
  slot_grid->addWidget(Label("lblProducts", "Products to Include", chosen), 0, 0, 1, 3);
  slot_grid->addWidget(Label("lblSelectionType", "Products Selected", chosen), 1, 0, 1, 3);
  static const char* const kSlotNames[] = {"lblDProdCode0", "lblDProdCode1", "lblDProdCode2",
                                           "lblDProdCode3", "lblDProdCode4", "lblDProdCode5"};
  static const char* const kRangeNames[] = {"lblFrom1", "lblTo1", "lblFrom2", "lblTo2", "lblFrom3", "lblTo3"};
  // Both name arrays hold six entries, so kSlots must not exceed 6. Even i is a From and odd i a
  // To: i = 3 puts lblTo2 and lblDProdCode3 on grid row 5. The last, i = 5, takes row 7, just
  // above the buttons on rows 8 and 9.
  for (int i = 0; i < job_kit::kSlots; ++i) {
    slot_grid->addWidget(Label(kRangeNames[i], i % 2 == 0 ? "From" : "To", chosen), 2 + i, 0);
    auto* slot = static_cast<QLabel*>(Label(kSlotNames[i], "", chosen));
    slot->setFrameShape(QFrame::Box);
    slot->setMinimumWidth(70);
    slot_grid->addWidget(slot, 2 + i, 1);
  }
  slot_grid->addWidget(Button("btnAddCodes", "&Add Codes >", chosen), 8, 0, 1, 2);
  slot_grid->addWidget(Button("btnRemoveCodes", "<&Remove All Codes", chosen), 9, 0, 1, 2);
  slot_grid->setRowStretch(10, 1);
  grid->addWidget(chosen, 0, 2, 3, 1);
  return frame;
}

QGroupBox* ProductMasterWindow::BuildStates() {
  auto* frame = new QGroupBox(this);
  Register("fraStates", frame);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(Label("lblStatesOptions", "Options for States", frame), 0, 0, 1, 3);
  auto* coverage = new QGroupBox(frame);
  Register("fraSelectStates", coverage);
  auto* coverage_row = new QHBoxLayout(coverage);
  coverage_row->addWidget(Option(job_kit::kAllStates, "All States", coverage));
  coverage_row->addWidget(Option(job_kit::kSelectStates, "Selected States", coverage));
  grid->addWidget(coverage, 1, 0);
  auto* include = new QGroupBox(frame);
  Register("fraInclExclStates", include);
  auto* include_row = new QHBoxLayout(include);
  include_row->addWidget(Option(job_kit::kExcludeStates, "Exclude ", include));
  include_row->addWidget(Option(job_kit::kIncludeStates, "Include ", include));
  grid->addWidget(include, 1, 2);

  grid->addWidget(Label("Label3", "Available States", frame), 2, 0);
  grid->addWidget(Label("Label2", "Selected States", frame), 2, 2);
  available_ = new shell_qt::PagedListView(job_kit::kListRows, kStateRowWidth, kRowHeight, true, frame);
  Register("tbxDSelectStates", available_);
  selected_ = new shell_qt::PagedListView(job_kit::kListRows, kStateRowWidth, kRowHeight, true, frame);
  Register("tbxDSelectedStates", selected_);
  // The handlers below keep this reference after the function returns; it names an object inside
  // model_, so the model must not be replaced while the window lives.
  job_kit::StateLists& lists = model_->states();
  // Wraps a list action with the repaint guard before it and a Refresh after it. The generic
  // arguments let one wrapper serve handlers taking a row, a row and a key, or a bar value.
  const auto act = [this](auto work) {
    return [this, work](auto... arguments) {
      if (refreshing_) return;
      work(arguments...);
      Refresh();
    };
  };
  available_->set_handlers({act([&lists](int row) { lists.ClickAvailable(row); }),
                            act([this](int) { model_->Click("btnAddStates"); }),
                            act([&lists](int row, int key) { lists.KeyAvailable(row, ListKey(key)); }),
                            act([this, &lists](int) {
                              lists.ScrollAvailable(available_->vertical_bar()->value(),
                                                    available_->horizontal_bar()->value());
                            }),
                            act([this, &lists](int) {
                              lists.ScrollAvailable(available_->vertical_bar()->value(),
                                                    available_->horizontal_bar()->value());
                            })});
  selected_->set_handlers({act([&lists](int row) { lists.ClickSelected(row); }),
                           act([this](int) { model_->Click("btnRemoveStates"); }),
                           act([&lists](int row, int key) { lists.KeySelected(row, ListKey(key)); }),
                           act([this, &lists](int) {
                             lists.ScrollSelected(selected_->vertical_bar()->value(),
                                                  selected_->horizontal_bar()->value());
                           }),
                           act([this, &lists](int) {
                             lists.ScrollSelected(selected_->vertical_bar()->value(),
                                                  selected_->horizontal_bar()->value());
                           })});
  grid->addWidget(available_, 3, 0, Qt::AlignTop);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button("btnAddStates", "&Add States>", frame));
  buttons->addWidget(Button("btnRemoveStates", "<&Remove States", frame));
  buttons->addStretch();
  grid->addLayout(buttons, 3, 1);
  grid->addWidget(selected_, 3, 2, Qt::AlignTop);
  return frame;
}

void ProductMasterWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  BuildMenus();
  layout->addWidget(BuildToolBar());
  auto* title = static_cast<QLabel*>(Label("lblReportName", "Load Product File", this));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  title->setFont(bold);
  layout->addWidget(title);
  auto* body = new QHBoxLayout;
  body->addWidget(BuildProducts());
  body->addWidget(BuildStates());
  body->addStretch();
  layout->addLayout(body);
  layout->addStretch();
  // The results box is in no layout, so its place is set by hand and stays fixed when the window
  // is resized.
  results_->setGeometry(40, 120, 640, 200);
}

// Copies the whole model into the widgets; safe to call at any time, since a nested call returns
// at once.
void ProductMasterWindow::Refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  const shell::FormControls& controls = model_->controls();
  for (const auto& [name, c] : controls.all()) {
    if (name == "frmProductMaster") {
      setWindowTitle(ToQt(c.caption));
      continue;
    }
    QObject* object = control(name.c_str());
    if (object == nullptr) continue;
    // Actions are tested first because a QAction is not a QWidget and would be skipped by the cast
    // below.
    if (auto* action = qobject_cast<QAction*>(object)) {
      action->setEnabled(c.enabled);
      action->setVisible(c.visible);
      continue;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    // The results box is left out so that its visibility stays with the callback set in the
    // constructor.
    if (widget == nullptr || widget == results_) continue;
    widget->setEnabled(c.enabled);
    // Compares with isHidden, not isVisible: before the window is first shown, isVisible is false
    // for every child, while isHidden tells whether the widget itself was hidden. Equal values
    // mean the two disagree, as when hidden is true and visible is true.
    if (widget->isHidden() == c.visible) widget->setVisible(c.visible);
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      // setChecked does not emit clicked, so the option's handler is not run. A label with an
      // empty caption in the model keeps the text it was built with.
      option->setChecked(c.value == 1);
    } else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !c.caption.empty()) {
      label->setText(ToQt(c.caption));
    }
  }
  // Help stands where Print would be when Print is hidden.
  if (const shell::Control* help = controls.Find("btnHelp"); help != nullptr && help->left >= 0) {
    // Must follow the loop, which may just have made this button visible from its own control.
    if (auto* print = qobject_cast<QWidget*>(control("cmdPrint"))) print->setVisible(false);
  }
  // The slots are filled from the selection and not from captions, so an emptied slot is cleared,
  // which the loop above would not do for an empty caption.
  for (int i = 0; i < job_kit::kSlots; ++i) {
    const std::string name = "lblDProdCode" + std::to_string(i);
    if (auto* slot = qobject_cast<QLabel*>(control(name.c_str())))
      slot->setText(ToQt(model_->selection().lblDProdCode[static_cast<size_t>(i)]));
  }

  PaintStateLists(*available_, *selected_, model_->states());
  job_kit::ProductList& products = model_->products();
  codes_->Paint(products.code_rows());
  descriptions_->Paint(products.description_rows());
  // Setting a bar can fire its handler; refreshing_ is still true here, so the handler returns
  // without scrolling the model.
  descriptions_->SetVertical(products.vscrlSelectProducts.maximum, products.vscrlSelectProducts.large_change,
                             products.vscrlSelectProducts.value);
  descriptions_->SetHorizontal(products.hscrlSelectProducts.maximum, products.hscrlSelectProducts.large_change,
                               products.hscrlSelectProducts.value);
  // Cleared before close, because a No to the closing question calls Refresh again and that call
  // must not be turned away. The unloaded_ test prevents a second close once the form has
  // unloaded.
  refreshing_ = false;
  if (model_->close_requested() && !unloaded_) close();
}

bool ProductMasterWindow::event(QEvent* event) {
  // The activation event is consumed here, after the model has acted on it and been repainted;
  // other events go to the base window.
  if (event->type() == shell_qt::FormActivatedEvent()) {
    model_->Activate();
    Refresh();
    return true;
  }
  return platform::QtWindow::event(event);
}

void ProductMasterWindow::closeEvent(QCloseEvent* event) {
  // unloaded_ is passed by reference and set once the model is unloaded, so a later close event
  // skips the question and does not unload again.
  CloseFormWindow(event, *model_, unloaded_, [this] { Refresh(); }, *job_thread_);
}

}  // namespace masters_qt
