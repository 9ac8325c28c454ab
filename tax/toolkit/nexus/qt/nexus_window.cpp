/*
 * Builds the nexus window's widgets and keeps them in step with the form model, which decides what
 * they show. Widgets are registered under the model's control names; a user's action goes to the
 * model under that name, and Refresh then copies the model's controls back onto the widgets.
 * Refresh also paints the paged lists, opens or dismisses the match picker, moves the focus and
 * closes the window when the model asks. Some of these steps raise events that lead back into
 * Refresh, so refreshing_, opening_picker_ and unloaded_ mark the stages where such an event must
 * be ignored.
 */
#include "nexus_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "about_window.h"
#include "form_table.h"
#include "help_key.h"
#include "qt_text.h"

namespace nexus_qt {
namespace {

using nexus::Control;
using shell_qt::FromQt;
using shell_qt::ToQt;

// Text that the record's single-byte fields cannot hold.
bool OutsideLatin1(const QString& text) {
  // An e with an acute accent (0xE9) passes, the euro sign (0x20AC) does not. A character beyond
  // 16 bits comes as two surrogates, both above 0xFF, so it is caught as well.
  for (QChar c : text) {
    if (c.unicode() > 0xFF) return true;
  }
  return false;
}

// Sets a flag just where it differs from the model. WA_ForceDisabled means the opposite of
// enabled, and isHidden the opposite of visible, so equal values are the mismatch.
void ApplyCommon(QWidget* widget, const Control& c) {
  // The widget's own flag: while the match picker holds the window disabled, every widget reads
  // as disabled, and the model's changes must still land.
  if (widget->testAttribute(Qt::WA_ForceDisabled) == c.enabled) widget->setEnabled(c.enabled);
  // A hidden parent hides its children; only the control's own flag is ours.
  if (widget->isHidden() == c.visible) widget->setVisible(c.visible);
}

// Copies one model control onto its widget, picking the fields by widget type. Actions come first
// because they are not widgets. A type without a branch, such as a plain frame or a scroll bar,
// gets just the enabled and visible flags.
void Apply(QObject* object, const Control& c) {
  if (auto* action = qobject_cast<QAction*>(object)) {
    action->setText(ToQt(c.caption));
    action->setEnabled(c.enabled);
    action->setVisible(c.visible);
    return;
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return;
  ApplyCommon(widget, c);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    // A length of 0 or less means no limit of the form's own, and 32767 is Qt's default. The limit
    // is set before the text because Qt cuts the text to the limit in force.
    box->setMaxLength(c.max_length > 0 ? c.max_length : 32767);
    box->setReadOnly(c.read_only);
    // Setting the text moves the cursor to the end, so equal text is left alone; otherwise typing
    // in the middle of a box would lose its place at each Refresh.
    if (box->text() != ToQt(c.text)) box->setText(ToQt(c.text));
  } else if (auto* toggle = qobject_cast<QCheckBox*>(widget)) {
    const QSignalBlocker quiet(toggle);
    // Just 1 counts as checked; any other value clears the box.
    toggle->setChecked(c.value == 1);
    toggle->setText(ToQt(c.caption));
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(ToQt(c.caption));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(ToQt(c.caption));
    // Captions right-aligned by design turn left for the Canadian form.
    if (label->property("designAlign").toBool())
      label->setAlignment((c.left_aligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QSignalBlocker quiet(combo);
    // The count is compared first, so the loop cannot index past the model's items. The list is
    // refilled just when an entry differs.
    bool same = combo->count() == static_cast<int>(c.items.size());
    for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == ToQt(c.items[i]);
    if (!same) {
      combo->clear();
      for (const std::string& item : c.items) combo->addItem(ToQt(item));
    }
    // A list with a box laid over it shows its choice through the box only.
    const bool overlaid = combo->property("overlaid").toBool();
    // An index of -1 shows no choice. A value past the end gives the same: with 5 items, 4 is the
    // last one shown and 5 shows none.
    combo->setCurrentIndex(overlaid || c.value >= combo->count() ? -1 : c.value);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    // Clearing the list and setting its row both change the current row, which is wired to the
    // model's Choose; blocked signals keep the refill from overwriting the choice.
    const QSignalBlocker quiet(list);
    bool same = list->count() == static_cast<int>(c.items.size());
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == ToQt(c.items[i]);
    if (!same) {
      list->clear();
      for (const std::string& item : c.items) list->addItem(ToQt(item));
    }
    list->setCurrentRow(c.value);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(ToQt(c.caption));
  }
}

// Makes a caption with fixed text. It is not registered, so Refresh does not touch it.
QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

NexusWindow::NexusWindow(shell::FormHost& host) : NexusWindow(host, std::make_unique<nexus::NexbaseStore>(), nullptr) {}

// The store stays the caller's; the window takes no ownership of it.
NexusWindow::NexusWindow(shell::FormHost& host, nexus::NexusStore& store) : NexusWindow(host, nullptr, &store) {}

// Both public constructors end here, one passing a store to own and the other a pointer to a
// store. One of the two must be set. Members are initialised in the order of their declaration, so
// owned_store_ has to be declared before model_, which is built on it.
NexusWindow::NexusWindow(shell::FormHost& host, std::unique_ptr<nexus::NexusStore> owned, nexus::NexusStore* store)
    : owned_store_(std::move(owned)), model_(host, store ? *store : *owned_store_, this) {
  setObjectName("frmNexusMain");
  setWindowTitle(nexus::kFormTitle);
  shell_qt::InstallHelpKey(this, host.state(), [this] { return model_.iHelpContext; });
  // The order matters: Build registers the widgets, Load fills the model, and the Refresh at the
  // end can then find a widget for each name it paints. Without a primary screen the placement is
  // skipped.
  Build();
  model_.Load();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const shell::Rect place = model_.Placement(screen->availableGeometry().width(), screen->availableGeometry().height());
    setGeometry(place.left, place.top, place.width, place.height);
  }
  Refresh();
}

// Null for a name that has no widget. Refresh counts on this to pass over model controls that are
// not on the window.
QObject* NexusWindow::control(const char* name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

// The object name is what eventFilter later reads to tell the model which control an event belongs
// to, so it has to match the key. The table does not own the object.
void NexusWindow::Register(const char* name, QObject* object) {
  object->setObjectName(name);
  controls_[name] = object;
}

// Makes a text box whose edits, keys and focus changes reach the model. The handler keeps the name
// as a bare pointer, so it must outlive the box; literals and the static control tables do. The
// same holds for the makers below that capture a name.
QLineEdit* NexusWindow::Box(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  Register(name, box);
  box->installEventFilter(this);
  // textEdited fires for the user's edits and not for setText, so the text Refresh writes does not
  // come back as an edit.
  connect(box, &QLineEdit::textEdited, this, [this, box, name](const QString& text) {
    if (OutsideLatin1(text)) {
      QApplication::beep();
      Refresh();  // back to what the record can hold
      return;
    }
    (void)box;
    model_.Edit(name, FromQt(text));
    Refresh();
  });
  return box;
}

QWidget* NexusWindow::Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  Register(name, label);
  return label;
}

// Uses clicked, which setChecked does not raise, so just the user's clicks are sent, as 1 or 0.
QWidget* NexusWindow::Toggle(const char* name, QWidget* parent) {
  auto* toggle = new QCheckBox(parent);
  Register(name, toggle);
  connect(toggle, &QCheckBox::clicked, this, [this, name](bool checked) {
    model_.SetValue(name, checked ? 1 : 0);
    Refresh();
  });
  return toggle;
}

// activated fires on the user's pick even when it is the item already current, and not when
// Refresh sets the index.
QWidget* NexusWindow::List(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  Register(name, list);
  list->installEventFilter(this);
  connect(list, QOverload<int>::of(&QComboBox::activated), this, [this, name](int position) {
    model_.Choose(name, position);
    Refresh();
  });
  return list;
}

QWidget* NexusWindow::Button(const char* name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  Register(name, button);
  connect(button, &QPushButton::clicked, this, [this, name] {
    model_.Click(name);
    Refresh();
  });
  return button;
}

QAction* NexusWindow::Action(const char* name, QObject* parent) {
  auto* action = new QAction(parent);
  Register(name, action);
  connect(action, &QAction::triggered, this, [this, name] {
    // The About window is shown from here without going through the model. It is modeless and
    // deletes itself on closing.
    if (std::string_view(name) == "mnuHelpOptAbout") {
      auto* about = new shell_qt::AboutWindow(this);
      about->setAttribute(Qt::WA_DeleteOnClose);
      about->show();
      return;
    }
    model_.Click(name);
    Refresh();
  });
  return action;
}

// Puts the search panel, the company page and both nexus pages into one column. They all exist
// from the start and are registered, so the model's visible flags decide which can be seen.
void NexusWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);
  QMenu* file = menus->addMenu("&File");
  // A menu's title, enabled state and visibility belong to its action, so that is what gets
  // registered and what Apply updates.
  Register("mnuFile", file->menuAction());
  for (const char* name : {"FilesubmnuNew", "FilesubmnuDelete", "FilesubmnuSearch", "FilesubmnuSave"})
    file->addAction(Action(name, file));
  file->addSeparator();
  file->addAction(Action("FilesubmnuNexus", file));
  file->addSeparator();
  file->addAction(Action("FilesubmnuExit", file));
  QMenu* help = menus->addMenu("&Help");
  Register("mnuHelp", help->menuAction());
  help->addAction(Action("mnuHelpOptTopics", help));
  help->addAction(Action("mnuHelpOptAbout", help));

  auto* toolbar = new QFrame(this);
  toolbar->setObjectName("pbxNexusToolBar");
  toolbar->setFrameShape(QFrame::StyledPanel);
  auto* tools = new QHBoxLayout(toolbar);
  tools->setContentsMargins(4, 2, 4, 2);
  for (const char* name : {"btnNew", "btnCancelNew", "btnDelete", "btnSearch", "btnSave", "btnNexus", "btnHelp",
                           "btnNexReport", "btnFileUtilities"})
    tools->addWidget(Button(name, toolbar));
  tools->addStretch();
  tools->addWidget(Button("btnExit", toolbar));
  layout->addWidget(toolbar);

  layout->addWidget(BuildSearch());

  auto* page = new QFrame(this);
  Register("fraCompProfile", page);
  auto* sections = new QVBoxLayout(page);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->addWidget(BuildCompany());
  auto* addresses = new QHBoxLayout;
  for (const nexus::SectionControls* s : nexus::kAddressSections) addresses->addWidget(BuildAddress(*s));
  sections->addLayout(addresses);
  sections->addStretch();
  layout->addWidget(page, 1);
  // --- State and local nexus ---
  layout->addWidget(BuildStateNexusPage(), 1);
  layout->addWidget(BuildLocalNexusPage(), 1);
}

QWidget* NexusWindow::BuildSearch() {
  auto* panel = new QGroupBox(this);
  Register("fraDomicaSearch", panel);
  auto* grid = new QGridLayout(panel);
  grid->addWidget(Label("lblPartialSearch", panel), 0, 0);
  grid->addWidget(Box("tbxEnterCompID", panel), 0, 1);
  grid->addWidget(Button("btnSearchSelect", panel), 0, 2);
  grid->addWidget(Button("btnCancelSearch", panel), 0, 3);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The headings were laid out in the window's proportional font, which spaces them over the
  // list's fixed columns.
  QWidget* header1 = Label("lblSearchhdr1", panel);
  QWidget* header2 = Label("lblSearchhdr2", panel);
  grid->addWidget(header1, 1, 0, 1, 4);
  grid->addWidget(header2, 2, 0, 1, 4);
  auto* list = new QListWidget(panel);
  Register("cbxSearchDisplay", list);
  list->setFont(fixed);
  list->setMinimumHeight(160);
  list->installEventFilter(this);
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row changed while Refresh is painting is not the user's choice.
    if (refreshing_) return;
    model_.Choose("cbxSearchDisplay", row);
  });
  // Does what choosing a row and pressing the select button does. The row is handed over first, so
  // the command finds the double-clicked line as the choice.
  connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
    model_.Choose("cbxSearchDisplay", list->row(item));
    model_.Click("btnSearchSelect");
    Refresh();
  });
  grid->addWidget(list, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  return panel;
}

// Lays out the state row of a section: the caption in column 0, then the code box and the state
// list across columns 1 to 3, so the caller's grid needs four columns.
void NexusWindow::AddState(QGridLayout* grid, int row, const nexus::SectionControls& s, QWidget* parent) {
  QWidget* state_caption = Label(s.state_caption, parent);
  // Marks the caption for Apply, which then sets its side from the control's left_aligned flag at
  // each Refresh.
  state_caption->setProperty("designAlign", true);
  grid->addWidget(state_caption, row, 0);
  auto* state = new QHBoxLayout;
  QLineEdit* code = Box(s.state_code, parent);
  code->setMaximumWidth(36);
  state->addWidget(code);
  state->addWidget(Overlaid(s.states, s.states_overlay, nullptr, parent), 1);
  grid->addLayout(state, row, 1, 1, 3);
}

// Stacks up to three widgets in one grid cell, made from the bottom up because later siblings lie
// on top. A null under leaves out the lowest one.
QWidget* NexusWindow::Overlaid(const char* list, const char* overlay, const char* under, QWidget* parent) {
  // The list's text area shows the choice through the box laid over it; both lie over the
  // display they replace.
  auto* place = new QWidget(parent);
  auto* stack = new QGridLayout(place);
  stack->setContentsMargins(0, 0, 0, 0);
  if (under) stack->addWidget(Label(under, place), 0, 0);
  QWidget* choices = List(list, place);
  // Tells Apply to keep the list's index at -1. The box on top is transparent, so the list's own
  // text would otherwise show through it.
  choices->setProperty("overlaid", true);
  stack->addWidget(choices, 0, 0);
  QLineEdit* shown = Box(overlay, place);
  shown->setReadOnly(true);
  shown->setFocusPolicy(Qt::NoFocus);
  // Mouse clicks fall through to the list, so it still opens where the box covers it.
  shown->setAttribute(Qt::WA_TransparentForMouseEvents);
  shown->setFrame(false);
  shown->setStyleSheet("background: transparent");
  shown->setMinimumWidth(110);
  stack->addWidget(shown, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  stack->setContentsMargins(0, 0, 0, 0);
  return place;
}

// Builds the company section: company fields in columns 0 to 3, the tax, jurisdiction and file
// switches in columns 4 and 5.
QGroupBox* NexusWindow::BuildCompany() {
  const nexus::SectionControls& s = nexus::kCompanyControls;
  auto* frame = new QGroupBox(this);
  Register(s.frame, frame);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(Caption("Company ID", frame), 0, 0);
  grid->addWidget(Box("tbxCompID", frame), 0, 1);
  grid->addWidget(Caption("Company Master", frame), 0, 2);
  grid->addWidget(Toggle("tbtnCompMaster", frame), 0, 3);
  grid->addWidget(Caption("Business Location", frame), 1, 0);
  grid->addWidget(Box("tbxBusLocID", frame), 1, 1);
  grid->addWidget(Caption("Business Division", frame), 1, 2);
  grid->addWidget(Box("tbxBusDivision", frame), 1, 3);
  grid->addWidget(Caption("Cost Center", frame), 2, 0);
  grid->addWidget(Box("tbxCostCenter", frame), 2, 1);
  AddState(grid, 3, s, frame);
  QWidget* city = Label(s.city_caption, frame);
  city->setProperty("designAlign", true);
  grid->addWidget(city, 4, 0);
  grid->addWidget(Box(s.city, frame), 4, 1);
  QWidget* zip = Label(s.zip_caption, frame);
  zip->setProperty("designAlign", true);
  grid->addWidget(zip, 4, 2);
  grid->addWidget(Box(s.zip, frame), 4, 3);
  QWidget* county = Label(s.county_caption, frame);
  county->setProperty("designAlign", true);
  grid->addWidget(county, 5, 0);
  auto* county_row = new QHBoxLayout;
  QLineEdit* county_code = Box(s.county_code, frame);
  county_code->setMaximumWidth(48);
  county_row->addWidget(county_code);
  // The county name and the province list share one place, with the name lying underneath.
  county_row->addWidget(Overlaid(s.provinces, s.provinces_overlay, s.county_name, frame), 1);
  grid->addLayout(county_row, 5, 1);
  QWidget* geo = Label(s.geo_caption, frame);
  geo->setProperty("designAlign", true);
  grid->addWidget(geo, 5, 2);
  grid->addWidget(Label(s.geo, frame), 5, 3);
  grid->addWidget(Caption("Service Indicator", frame), 6, 0);
  grid->addWidget(List(s.service, frame), 6, 1);
  grid->addWidget(Caption("Tax all States ", frame), 0, 4);
  grid->addWidget(Toggle("tbtnTaxAllStates", frame), 0, 5);
  grid->addWidget(Caption("Use Jurisdiction ", frame), 1, 4);
  grid->addWidget(Toggle("tbtnUseJuris", frame), 1, 5);
  grid->addWidget(Caption("Use Error File ", frame), 2, 4);
  grid->addWidget(Toggle("tbtnUseErrorFile", frame), 2, 5);
  grid->addWidget(Caption("Use Audit File ", frame), 3, 4);
  grid->addWidget(Toggle("tbtnUseAuditFile", frame), 3, 5);
  grid->addWidget(Caption("Audit File", frame), 4, 4);
  grid->addWidget(Box("tbxAuditFile", frame), 4, 5);
  grid->addWidget(Button(s.verify, frame), 6, 4, 1, 2);
  QWidget* verified = Label(s.verified, frame);
  static_cast<QLabel*>(verified)->setFrameStyle(QFrame::Panel | QFrame::Raised);
  static_cast<QLabel*>(verified)->setAlignment(Qt::AlignCenter);
  // Same cell as the verify button. Refresh shows the panel just when the button is hidden, so the
  // two do not cover each other.
  grid->addWidget(verified, 6, 4, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return frame;
}

// Builds one address section from its table of control names, so Build can use the same code for
// each entry of kAddressSections. A new entry needs names not used elsewhere, or its widgets
// replace the others in the control table.
QGroupBox* NexusWindow::BuildAddress(const nexus::SectionControls& s) {
  auto* frame = new QGroupBox(this);
  Register(s.frame, frame);
  auto* grid = new QGridLayout(frame);
  AddState(grid, 0, s, frame);
  QWidget* city = Label(s.city_caption, frame);
  city->setProperty("designAlign", true);
  grid->addWidget(city, 1, 0);
  grid->addWidget(Box(s.city, frame), 1, 1, 1, 3);
  QWidget* zip = Label(s.zip_caption, frame);
  zip->setProperty("designAlign", true);
  grid->addWidget(zip, 2, 0);
  Box(s.zip, frame)->setMinimumWidth(72);
  // Box has registered the zip box by now, so it can be looked up by name.
  grid->addWidget(qobject_cast<QWidget*>(control(s.zip)), 2, 1);
  QWidget* geo = Label(s.geo_caption, frame);
  geo->setProperty("designAlign", true);
  grid->addWidget(geo, 2, 2);
  grid->addWidget(Label(s.geo, frame), 2, 3);
  QWidget* county = Label(s.county_caption, frame);
  county->setProperty("designAlign", true);
  grid->addWidget(county, 3, 0);
  QLineEdit* county_code = Box(s.county_code, frame);
  county_code->setMaximumWidth(48);
  grid->addWidget(county_code, 3, 1);
  grid->addWidget(Overlaid(s.provinces, s.provinces_overlay, s.county_name, frame), 3, 2, 1, 2);
  grid->addWidget(Caption("Service Indicator", frame), 4, 0);
  grid->addWidget(List(s.service, frame), 4, 1, 1, 3);
  grid->addWidget(Caption("Same as Company", frame), 5, 0);
  grid->addWidget(Toggle(s.same_as_company, frame), 5, 1);
  grid->addWidget(Caption("Place of Business", frame), 5, 2);
  grid->addWidget(Toggle(s.place_of_business, frame), 5, 3);
  grid->addWidget(Button(s.verify, frame), 6, 0, 1, 4);
  QWidget* verified = Label(s.verified, frame);
  static_cast<QLabel*>(verified)->setFrameStyle(QFrame::Panel | QFrame::Raised);
  static_cast<QLabel*>(verified)->setAlignment(Qt::AlignCenter);
  // Shares its cell with the verify button, as in the company section.
  grid->addWidget(verified, 6, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return frame;
}

// Brings the whole window in line with the model; the handlers call it after passing an event on.
// refreshing_ covers the painting alone. It is cleared before the picker, focus and close steps,
// as these can raise events that run Refresh again from inside.
void NexusWindow::Refresh() {
  refreshing_ = true;
  for (const auto& [name, c] : model_.controls().all()) {
    if (QObject* object = control(name.c_str())) Apply(object, c);
  }
  // Each "Verified" panel shows where its verify command is hidden.
  for (const nexus::SectionControls* s : nexus::kAllSections) {
    const Control* verify = model_.controls().Find(s->verify);
    // Runs after the loop above so that it has the last word on the panel's visibility.
    if (auto* panel = qobject_cast<QWidget*>(control(s->verified)); panel && verify) panel->setVisible(!verify->visible);
  }
  PaintNexusLists();
  refreshing_ = false;
  SyncPicker();
  const std::string focus = model_.TakeFocus();
  // Moving the focus sends a FocusOut to the box that had it, which eventFilter reports to the
  // model. A name with no widget leaves the focus where it is.
  if (auto* widget = qobject_cast<QWidget*>(control(focus.c_str()))) widget->setFocus();
  // unloaded_ keeps a Refresh that comes after the unload from closing the window a second time.
  if (model_.close_requested() && !unloaded_) close();
}

bool NexusWindow::event(QEvent* event) {
  if (event->type() == shell_qt::FormActivatedEvent()) {
    model_.Activate();
    Refresh();
    return true;
  }
  return platform::QtWindow::event(event);
}

// Sees the events of the text boxes, drop-down lists and search list before they do. True swallows
// the event, false lets the widget handle it.
bool NexusWindow::eventFilter(QObject* watched, QEvent* event) {
  const std::string name = watched->objectName().toStdString();
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Tab moves the focus; the form never sees it as a key.
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Just keys that produce one character from 1 to 255 go to the model. Arrow and function keys
    // carry no text and pass straight to the widget.
    if (!tab && text.size() == 1 && text[0].unicode() > 0 && text[0].unicode() < 0x100) {
      const char typed = static_cast<char>(text[0].unicode());
      const char passed = model_.KeyPress(name, typed);
      // A code box may have been emptied for the key to start a new code.
      if (passed != 0) Refresh();
      // The model's answer decides: the same character lets the widget handle the key itself, 0
      // drops it, and a different one replaces it.
      if (passed == typed) return false;
      if (passed != 0) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
          // The changed key goes in as if it had been typed.
          QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(static_cast<uchar>(passed))));
          // The new event passes through this filter again. If 'a' was answered with 'A', the
          // model is now asked about 'A' and must answer 'A' for it to reach the box; an answer
          // that kept changing would never settle. On a list the changed key is dropped.
          QCoreApplication::sendEvent(box, &changed);
        }
      }
      Refresh();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // Only a move to another control of the form counts; a box or another window taking the
    // focus for a while does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // While the picker opens, disabling the form takes the focus away, and that must not count as
    // the user leaving the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || opening_picker_) return false;
    model_.LostFocus(name);
    Refresh();
  } else if (event->type() == QEvent::MouseButtonRelease && name.find("CountyCode") != std::string::npos) {
    // A locked county code box hands the focus on.
    model_.Click(name);
    Refresh();
  }
  return false;
}

// Makes the dialog match the model's picker_open state: dismisses it, opens it or repaints it.
// Refresh calls this each time, so it has to cope with nothing having changed.
void NexusWindow::SyncPicker() {
  if (!model_.picker_open()) {
    // Dismiss enables the form at once while the dialog goes later, so the pointer is dropped here
    // and a new picker can be opened meanwhile.
    if (picker_) picker_->Dismiss();
    picker_ = nullptr;
    return;
  }
  if (!picker_) {
    // Disabling the form takes the focus from its box, and that focus move comes back here
    // before the first picker is in hand.
    if (opening_picker_) return;
    // Set around Open so that a Refresh raised from inside it returns above and does not open a
    // second picker.
    opening_picker_ = true;
    picker_ = MatchPicker::Open(this, model_, [this] { Refresh(); });
    opening_picker_ = false;
  }
  picker_->Refresh();
  if (model_.TakePickerToFront()) {
    picker_->raise();
    picker_->activateWindow();
  }
}

// Asks the model before closing, telling it whether the form itself requested the close or it came
// from outside, such as the close box. A refusal repaints the form and keeps the window open.
void NexusWindow::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    if (!model_.QueryUnload(model_.close_requested())) {
      Refresh();
      event->ignore();
      return;
    }
    // Runs once: with unloaded_ set, a later close event is accepted without asking the model or
    // unloading again.
    model_.Unload();
    unloaded_ = true;
  }
  event->accept();
}

}  // namespace nexus_qt
