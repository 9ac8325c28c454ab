/*
 * Turns a presenter into a matching widget and runs it modally until the user closes it. WidgetFor
 * picks the widget by the presenter's dynamic type, and ShowModal places it, runs it and destroys
 * it, while the presenter stays with the caller and keeps the entered values.
 */
#include "qt_dialog_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "config_dialog_widgets.h"
#include "profile_dialog_widgets.h"

namespace dmtest {
namespace {

// Each dialog type needs a line here; for an unknown one the result is null and ShowModal returns
// without showing anything.
std::unique_ptr<DialogWidget> WidgetFor(Dialog& dialog, QWidget* owner) {
  if (auto* d = dynamic_cast<ConnectDialog*>(&dialog)) return std::make_unique<ProfileChoiceWidget>(*d, d->cmbProfile, nullptr, owner);
  if (auto* d = dynamic_cast<LockProfileDialog*>(&dialog)) {
    return std::make_unique<ProfileChoiceWidget>(*d, d->cmbProfile, &d->chkLocked, owner);
  }
  if (auto* d = dynamic_cast<DeleteProfileDialog*>(&dialog)) return std::make_unique<ProfileChoiceWidget>(*d, d->cmbProfile, nullptr, owner);
  if (auto* d = dynamic_cast<AddProfileDialog*>(&dialog)) return std::make_unique<AddProfileWidget>(*d, owner);
  if (auto* d = dynamic_cast<PackingDialog*>(&dialog)) return std::make_unique<PackingWidget>(*d, owner);
  if (auto* d = dynamic_cast<ShippingDialog*>(&dialog)) return std::make_unique<ShippingWidget>(*d, owner);
  if (auto* d = dynamic_cast<HandlingDialog*>(&dialog)) return std::make_unique<HandlingWidget>(*d, owner);
  if (auto* d = dynamic_cast<RatingDialog*>(&dialog)) return std::make_unique<RatingWidget>(*d, owner);
  if (auto* d = dynamic_cast<ShippingMethodDialog*>(&dialog)) return std::make_unique<ShippingMethodWidget>(*d, owner);
  return nullptr;
}

}  // namespace

void QtDialogHost::ShowModal(Dialog& dialog) {
  std::unique_ptr<DialogWidget> widget = WidgetFor(dialog, owner_);
  if (!widget) return;
  // The size must be settled before centring. A main window at left 100 and 800 wide puts a 300
  // wide dialog at 100 + 250 = 350.
  widget->adjustSize();
  if (owner_ != nullptr) {
    const QRect main = owner_->frameGeometry();
    widget->move(main.left() + (main.width() - widget->width()) / 2, main.top() + (main.height() - widget->height()) / 2);
  }
  if (on_shown) {
    DialogWidget* shown = widget.get();
    // exec blocks, so the call is queued first and runs once exec's event loop is turning. With
    // shown as its context, it is dropped if the widget is destroyed earlier.
    QTimer::singleShot(0, shown, [this, shown] { on_shown(shown); });
  }
  widget->exec();
}

void QtMessageShower::Show(const std::string& text, const std::string& title) {
  // The active window may be an open dialog, which then owns the box; with none active the box has
  // no owner.
  QMessageBox::warning(QApplication::activeWindow(), Q(title), Q(text), QMessageBox::Ok);
}

}  // namespace dmtest
