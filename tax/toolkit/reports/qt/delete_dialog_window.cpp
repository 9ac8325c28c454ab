/*
 * Shows the caller's delete options as four radio buttons and writes the choice back only when
 * Delete is clicked. The constructor lays the controls out from twips, sets them from the options
 * and wires both buttons. On Delete, StoreOptions() runs first, then the callback, and the dialog
 * closes last; Cancel leaves the options as they were.
 */
#include "delete_dialog_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "reports/prod_code_conv.h"

namespace reports_qt {
namespace {

using reports::kTwipsPerPixel;

// Integer division drops any fraction of a pixel, for each of the four values on its own.
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

}  // namespace

DeleteDialogWindow::DeleteDialogWindow(reports::DeleteDialogOptions& options, std::function<void()> on_delete,
                                       std::function<void()> on_cancel, QWidget* parent)
    : QDialog(parent), options_(options) {
  setWindowTitle(QString());
  setObjectName("frmDelProdCode");
  setFixedSize(5415 / kTwipsPerPixel, 3135 / kTwipsPerPixel);
  auto* frame = new QFrame(this);
  frame->setObjectName("fraProdConvDelete");
  frame->setGeometry(0, 0, width(), height());
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette grey = frame->palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  // A withdrawn option stays readable on the grey.
  grey.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  grey.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  frame->setPalette(grey);

  auto* label = new QLabel(reports::kDeleteOptionsLabel, frame);
  // Only the corner is taken from this rectangle, so its size can be zero; the label sizes itself
  // below.
  label->move(Twips(840, 240, 0, 0).topLeft());
  label->adjustSize();  // the window's font may be wider than the designed 3780 twips
  const char* captions[] = {reports::kDeleteCompCaption, reports::kDeleteBusLocCaption, reports::kDeleteProdCaption,
                            reports::kDeleteSelectedCaption};
  const char* names[] = {"obtnDeleteComp", "obtnDeleteBusLoc", "obtnDeleteProd", "obtnDeleteSelected"};
  const int tops[] = {720, 1080, 1480, 1890};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    options_buttons_[i] = new QRadioButton(captions[i], frame);
    options_buttons_[i]->setObjectName(names[i]);
    options_buttons_[i]->setGeometry(Twips(1440, tops[i], 3600, 300));
    group->addButton(options_buttons_[i]);
  }
  // The group is exclusive: checking one button unchecks the others, and false cannot uncheck the
  // checked one. With options 0 and 2 both true, button 2 ends up checked; with none true, no
  // button is.
  options_buttons_[0]->setChecked(options.obtnDeleteComp);
  options_buttons_[1]->setChecked(options.obtnDeleteBusLoc);
  options_buttons_[2]->setChecked(options.obtnDeleteProd);
  options_buttons_[3]->setChecked(options.obtnDeleteSelected);
  options_buttons_[3]->setEnabled(options.selected_enabled);

  delete_ = new QPushButton("&Delete", frame);
  delete_->setGeometry(Twips(600, 2520, 975, 300));
  cancel_ = new QPushButton("&Cancel", frame);
  cancel_->setGeometry(Twips(3960, 2520, 975, 300));
  // The callback takes no arguments, so the choice must be in options_ before it runs.
  connect(delete_, &QPushButton::clicked, this, [this, on_delete] {
    StoreOptions();
    on_delete();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this, on_cancel] {
    on_cancel();
    reject();
  });

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
}

// The scope's numeric value is the index, so DeleteScope must number its values 0 to 3 in the
// order of names[].
QRadioButton* DeleteDialogWindow::option(reports::DeleteScope scope) const {
  return options_buttons_[static_cast<int>(scope)];
}

// Writes into the caller's own object, which must therefore outlive the dialog.
void DeleteDialogWindow::StoreOptions() {
  options_.obtnDeleteComp = options_buttons_[0]->isChecked();
  options_.obtnDeleteBusLoc = options_buttons_[1]->isChecked();
  options_.obtnDeleteProd = options_buttons_[2]->isChecked();
  options_.obtnDeleteSelected = options_buttons_[3]->isChecked();
}

}  // namespace reports_qt
