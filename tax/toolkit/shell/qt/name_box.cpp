#include "name_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "shell/user_lookup.h"

namespace shell_qt {
namespace {

class RefusedKeyBeep : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      if (text.size() == 1 && text[0].isPrint() && !shell::IsValidKey(text[0].unicode())) {
        QApplication::beep();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QLineEdit* MakeNameBox(const char* name, bool masked, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(8);
  box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Za-z]{0,8}"), box));
  box->installEventFilter(new RefusedKeyBeep(box));
  if (masked) {
    box->setEchoMode(QLineEdit::Password);
    // Each character shows as "*".
    box->setStyleSheet("lineedit-password-character: 42");
  }
  return box;
}

}  // namespace shell_qt
