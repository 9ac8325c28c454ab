/*
 * Shows the matches in a dialog beside the running form and hands each choice, button, Enter key
 * and closing to the NexusForm model. The model holds the state: a handler calls one of its Picker
 * functions, and Refresh then copies picker_controls() into the widgets of the same names.
 * Choosing a row refreshes the picker alone, while commands and closing run the refresh_ callback
 * given to Open. refreshing_ keeps changes made by Refresh from coming back as user choices, and
 * dismissed_ stops updates and closing reports once Dismiss has run.
 */
#include "match_picker.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_text.h"

namespace nexus_qt {
namespace {

using shell_qt::ToQt;

struct Header {
  const char* name;
  int column;  // where its column starts in a match line, from 1
};
// The columns follow from the match line's widths, each field plus one blank: 1 + 5 + 1 = 7, 7 + 4
// + 1 = 12, 12 + 5 + 1 = 18, and so on to 84, where the last three characters end at 86,
// kMatchLineLength. A change to the line's layout must be repeated here.
const Header kHeaders[] = {{"lblPostivaHdr1", 1},     {"lblPstvExt1", 7},        {"lblPstvRange", 12},
                           {"lblPstvRangeExt", 18},   {"lblPstvGeo", 23},        {"lblPstvCity", 26},
                           {"lblPstvCountyCode", 53}, {"lblPstvCountyName", 57}, {"lblPstvOutside", 84}};

bool IsHeader(std::string_view name) {
  for (const Header& h : kHeaders) {
    if (name == h.name) return true;
  }
  return false;
}

// A header wraps at its blanks: its first word above the rest; a single word stands below.
QString HeaderText(const std::string& caption) {
  QString text = ToQt(caption);
  text.replace("\r\n", "\n");
  // A caption with line breaks of its own keeps them; only the blanks around each line go.
  if (text.contains('\n')) {
    QStringList lines = text.split('\n');
    for (QString& line : lines) line = line.trimmed();
    return lines.join('\n');
  }
  text = text.trimmed();
  const int blank = text.indexOf(' ');
  // "City" becomes an empty line above "City", so that single words stand level with the lower
  // line of the others; "County Code" becomes "County" above "Code".
  if (blank < 0) return "\n" + text;
  return text.left(blank) + "\n" + text.mid(blank).trimmed();
}

QLabel* BoldLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font("Arial");
  font.setPointSizeF(9.75);
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

// The caller does not own the returned picker: it deletes itself through Dismiss, or goes with the
// form, its Qt parent. show() returns at once, so the picker is still up when this returns.
MatchPicker* MatchPicker::Open(QWidget* form, nexus::NexusForm& model, std::function<void()> refresh) {
  auto form_disabled = std::make_unique<DisabledWhile>(form);
  auto* picker = new MatchPicker(form, std::move(form_disabled), model, std::move(refresh));
  picker->show();
  return picker;
}

MatchPicker::MatchPicker(QWidget* form, std::unique_ptr<DisabledWhile> form_disabled, nexus::NexusForm& model,
                         std::function<void()> refresh)
    : QDialog(form), model_(model), refresh_(std::move(refresh)), form_disabled_(std::move(form_disabled)) {
  setObjectName("frmPostivaResults");
  setModal(false);
  // Build must come first, because Refresh finds the widgets through list_, chosen_ and the names
  // registered there.
  Build();
  Refresh();
}

QObject* MatchPicker::control(const char* name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

// The name must be the one the model uses for the control, since Refresh pairs the two by name
// alone.
void MatchPicker::Register(const char* name, QObject* object) {
  object->setObjectName(name);
  controls_[name] = object;
}

void MatchPicker::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* message = new QHBoxLayout;
  QLabel* title = BoldLabel(this);
  Register("lblPostivaResults", title);
  message->addWidget(title);
  QLabel* result = BoldLabel(this);
  Register("lblDPostivaResults", result);
  message->addWidget(result, 1);
  layout->addLayout(message);

  // Columns wide enough for the two-line headers above them, as the design's font gave them.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  while (QFontMetrics(fixed).horizontalAdvance('0') < 8) fixed.setPointSizeF(fixed.pointSizeF() + 0.5);
  const int cell = QFontMetrics(fixed).horizontalAdvance('0');
  // Created before the headers, though laid out below them, because its frame width and character
  // cell give the headers their positions.
  list_ = new QListWidget(this);
  Register("cbxPostivaResults", list_);
  list_->setFont(fixed);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  const int inset = list_->frameWidth() + 2;  // where an item's text starts
  // Room for the last header, which is wider than its column.
  const int width = cell * static_cast<int>(nexus::kMatchLineLength + 8) + 2 * inset;

  // The headers stand over their columns in the fixed-pitch list below.
  auto* headers = new QFrame(this);
  headers->setObjectName("fraPstvHeaders");
  headers->setFrameStyle(QFrame::Box | QFrame::Plain);
  QFont header_font("Arial");
  header_font.setPointSizeF(7);
  header_font.setBold(true);
  const int height = QFontMetrics(header_font).lineSpacing() * 2 + 6;
  headers->setFixedSize(width, height);
  for (const Header& h : kHeaders) {
    auto* label = new QLabel(headers);
    Register(h.name, label);
    label->setFont(header_font);
    // Columns count from 1, so a header at column 26 starts 25 cells after the inset, above the
    // 26th character of a line.
    label->move(inset + (h.column - 1) * cell, 2);
  }
  layout->addWidget(headers);

  chosen_ = new QLineEdit(this);
  Register("cbxPostivaResultsChosen", chosen_);
  chosen_->setFont(fixed);
  // Only a line of the list is taken, never typed text.
  chosen_->setReadOnly(true);
  chosen_->installEventFilter(this);
  layout->addWidget(chosen_);
  list_->setMinimumSize(width, cell * 14);
  list_->installEventFilter(this);
  layout->addWidget(list_, 1);
  // A chosen line is a selected one: the current row that focus alone sets is not a choice.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    // Refresh changes the selection itself; without this test that would reach the model as a new
    // choice.
    if (refreshing_) return;
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // An emptied selection is reported as row -1.
    model_.PickerChoose(chosen.isEmpty() ? -1 : list_->row(chosen.front()));
    Refresh();
  });
  // A key that moves the current row without choosing it (Ctrl with an arrow) is taken back once
  // the event is over, so that no row looks chosen that is not.
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    if (refreshing_) return;
    // With this as its context, the queued call is dropped if the picker is destroyed first.
    QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The row is chosen before the command, so that the command acts on the row under the mouse.
    model_.PickerChoose(list_->row(item));
    model_.PickerClick("btnSelectPostiva");
    refresh_();
  });

  auto* buttons = new QHBoxLayout;
  for (const char* name : {"btnSelectPostiva", "btnCancelPostiva"}) {
    auto* button = new QPushButton(this);
    Register(name, button);
    // Push buttons in a QDialog are auto-default, and Enter could click one; here Enter in the
    // list or the field goes through eventFilter instead.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, name] {
      // Capturing the pointer is enough, as it points to a string literal that outlives the loop.
      model_.PickerClick(name);
      refresh_();
    });
    buttons->addWidget(button);
    if (std::string_view(name) == "btnSelectPostiva") buttons->addStretch();
  }
  layout->addLayout(buttons);
  setTabOrder(list_, qobject_cast<QWidget*>(control("btnSelectPostiva")));
  setTabOrder(qobject_cast<QWidget*>(control("btnSelectPostiva")), qobject_cast<QWidget*>(control("btnCancelPostiva")));
  list_->setFocus();
}

void MatchPicker::Refresh() {
  if (dismissed_) return;
  refreshing_ = true;
  for (const auto& [name, c] : model_.picker_controls().all()) {
    if (name == "frmPostivaResults") {
      setWindowTitle(ToQt(c.caption));
      continue;
    }
    if (name == "cbxPostivaResults") {
      // The list is refilled only when its lines differ, since clearing it would lose the scroll
      // position at every choice. Unequal counts skip the comparison loop, which keeps the index
      // within c.items.
      bool same = list_->count() == static_cast<int>(c.items.size());
      for (int i = 0; same && i < list_->count(); ++i) same = list_->item(i)->text() == ToQt(c.items[i]);
      if (!same) {
        list_->clear();
        for (const std::string& item : c.items) list_->addItem(ToQt(item));
      }
      // The row drawn as current is always the chosen one, or none.
      if (c.value >= 0) {
        list_->setCurrentRow(c.value);
      } else {
        // Both calls are needed: clearing the selection alone leaves the current row in place.
        list_->clearSelection();
        list_->setCurrentIndex(QModelIndex());
      }
      chosen_->setText(ToQt(c.text));
      continue;
    }
    auto* widget = qobject_cast<QWidget*>(control(name.c_str()));
    // Controls of the model that have no widget here are passed over.
    if (!widget) continue;
    widget->setVisible(c.visible);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->setText(ToQt(c.caption));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(IsHeader(name) ? HeaderText(c.caption) : ToQt(c.caption));
      // The headers lie in a frame without a layout, so nothing else would fit them to their new
      // text.
      label->adjustSize();
    }
  }
  refreshing_ = false;
}

// The flag is set first, so that a close event arriving from here on does not report to the model.
// deleteLater leaves the object alive until control returns to the event loop, so a picker handler
// that led here can still finish.
void MatchPicker::Dismiss() {
  dismissed_ = true;
  form_disabled_.reset();
  hide();
  deleteLater();
}

// Watches the list and the chosen line. Both Enter keys reach the model as '\r', and returning
// true keeps the widget and the dialog from acting on them as well.
bool MatchPicker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      model_.PickerKeyPress('\r');
      refresh_();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void MatchPicker::closeEvent(QCloseEvent* event) {
  // Closing by the user is reported to the model; after Dismiss there is nothing left to report.
  if (!dismissed_) {
    model_.PickerClosed();
    refresh_();
  }
  event->accept();
}

// Escape calls reject, which in QDialog hides the dialog without a close event; going through
// close() lets the model hear of it.
void MatchPicker::reject() { close(); }

}  // namespace nexus_qt
