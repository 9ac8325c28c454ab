// frmPostivaResults on screen: the modeless match picker over the nexus form's picker controls,
// a fixed-pitch list of match lines under its column headers, with Select and Cancel. While it
// is open the nexus window is disabled; the guard it holds enables the window again however the
// picker goes.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "nexus/nexus_form.h"

class QLineEdit;
class QListWidget;

namespace nexus_qt {

// Keeps a widget disabled for the guard's life.
class DisabledWhile {
 public:
  explicit DisabledWhile(QWidget* widget) : widget_(widget) { widget_->setEnabled(false); }
  ~DisabledWhile() {
    if (widget_) widget_->setEnabled(true);
  }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  QPointer<QWidget> widget_;
};

class MatchPicker : public QDialog {
 public:
  // Opens the picker over form, the nexus window, which stays disabled while the picker lives;
  // refresh shows the form's state after each event the picker hands to the model.
  static MatchPicker* Open(QWidget* form, nexus::NexusForm& model, std::function<void()> refresh);

  // The widget of a picker control, or null.
  QObject* control(const char* name) const;
  // Shows the model's picker controls.
  void Refresh();
  // Closed by the model: the form is enabled at once, the dialog goes when the event loop allows.
  void Dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape closes as the close box does

 private:
  // The form is disabled before the picker becomes its child: disabling a window disables the
  // child windows it already has.
  MatchPicker(QWidget* form, std::unique_ptr<DisabledWhile> form_disabled, nexus::NexusForm& model,
              std::function<void()> refresh);
  void Build();
  void Register(const char* name, QObject* object);

  nexus::NexusForm& model_;
  std::function<void()> refresh_;
  std::unique_ptr<DisabledWhile> form_disabled_;
  std::map<std::string, QObject*> controls_;
  QListWidget* list_ = nullptr;
  QLineEdit* chosen_ = nullptr;
  bool dismissed_ = false;
  bool refreshing_ = false;
};

}  // namespace nexus_qt
