/*
 * Copies presenter state into Qt widgets and carries edits, focus changes and the closing of
 * dialogs back. The Show overloads go one way with signals blocked, while BoxEdit wires the other
 * way. DialogWidget turns OK and Cancel into presenter calls and lets the presenter decide whether
 * OK closes the dialog.
 */
#include "qt_controls.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalBlocker>

namespace dmtest {
namespace {

// Returns false for every event, so the watched widget still handles its focus changes itself.
// Either callback may be empty.
class FocusFilter : public QObject {
 public:
  FocusFilter(QObject* parent, std::function<void()> got, std::function<void()> lost)
      : QObject(parent), got_(std::move(got)), lost_(std::move(lost)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && got_) got_();
    if (event->type() == QEvent::FocusOut && lost_) lost_();
    return false;
  }

 private:
  std::function<void()> got_;
  std::function<void()> lost_;
};

}  // namespace

void Show(QLineEdit* edit, const TextBox& box) {
  const QSignalBlocker block(edit);
  // setText moves the cursor to the end and drops the selection, so an unchanged text is left
  // alone.
  if (edit->text() != Q(box.text)) edit->setText(Q(box.text));
  edit->setEnabled(box.enabled);
}

void Show(QComboBox* combo, const ListControl& list) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& item : list.items) combo->addItem(Q(item));
  // Adding to an empty combo box makes the first item current, so the index is set after the
  // items; -1 leaves none chosen.
  combo->setCurrentIndex(list.index);
  combo->setEnabled(list.enabled);
}

void Show(QListWidget* widget, const ListControl& list) {
  const QSignalBlocker block(widget);
  widget->clear();
  for (const std::string& item : list.items) widget->addItem(Q(item));
  widget->setCurrentRow(list.index);
  if (list.index < 0) widget->clearSelection();
}

void OnFocus(QWidget* widget, std::function<void()> got, std::function<void()> lost) {
  widget->installEventFilter(new FocusFilter(widget, std::move(got), std::move(lost)));
}

QLineEdit* BoxEdit(const char* name, TextBox& box, std::function<void()> lost) {
  auto* edit = new QLineEdit(Q(box.text));
  edit->setObjectName(name);
  // textEdited is emitted for typing but not for setText, so Show cannot feed back into the box.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [&box](const QString& text) { box.text = S(text); });
  OnFocus(
      edit,
      [edit, &box] {
        box.selection_start = 0;
        box.selection_length = static_cast<int>(box.text.size());
        // The widget's own length is used because box.text is UTF-8: "é" counts 2 bytes there but
        // 1 character in the edit.
        edit->setSelection(box.selection_start, edit->text().size());
      },
      [edit, &box, lost] {
        if (!lost || !edit->window()->isVisible()) return;  // not while the dialog closes
        lost();
        Show(edit, box);
      });
  return edit;
}

DialogWidget::DialogWidget(Dialog& presenter, QWidget* parent) : QDialog(parent), presenter_(presenter) {
  setWindowTitle(Q(presenter.caption()));
}

// Belongs in the constructor: changing the window flags hides a widget that is already visible.
void DialogWidget::MakeFixed() {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setSizeGripEnabled(false);
}

QWidget* DialogWidget::OkCancelButtons() {
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &DialogWidget::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &DialogWidget::reject);
  return buttons;
}

void DialogWidget::LayOutFields(QLayout* fields) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(OkCancelButtons());
}

// Sync runs even when OK did not hide the presenter, so the dialog stays open showing the state OK
// left. The base accept, which ends exec, is called only once the presenter is no longer visible.
void DialogWidget::accept() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  presenter_.OK();
  QApplication::restoreOverrideCursor();
  Sync();
  if (!presenter_.visible()) QDialog::accept();
}

// Escape and the window's close button arrive here as well as Cancel. Unlike accept, this closes
// without asking visible().
void DialogWidget::reject() {
  presenter_.Cancel();
  QDialog::reject();
}

}  // namespace dmtest
