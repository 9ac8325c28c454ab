// Showing the presenters' control state in Qt widgets, and handing the user's edits and focus
// changes back to them.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <functional>
#include <string>

#include "controls.h"
#include "dialog.h"

class QLayout;

namespace dmtest {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

// Twips at the screen's 96 dots an inch.
inline int Pixels(int twips) { return twips / 15; }

void Show(QLineEdit* edit, const TextBox& box);
void Show(QComboBox* combo, const ListControl& list);
void Show(QListWidget* widget, const ListControl& list);

// A line edit whose edits go to the box at once, which selects its text as the box says when it
// gets the focus, and which runs lost when it loses it.
QLineEdit* BoxEdit(const char* name, TextBox& box, std::function<void()> lost = {});

// Runs the callbacks when the widget gets and loses the focus.
void OnFocus(QWidget* widget, std::function<void()> got, std::function<void()> lost);

// A dialog over a presenter: OK and Cancel run the presenter's and close it once the presenter
// has hidden itself; closing the window is Cancel.
class DialogWidget : public QDialog {
 public:
  DialogWidget(Dialog& presenter, QWidget* parent);

  // The row of OK and Cancel, OK the default button.
  QWidget* OkCancelButtons();
  // The dialog's one column: the fields, then OK and Cancel.
  void LayOutFields(QLayout* fields);
  // Shows the presenter's state again.
  virtual void Sync() = 0;

  void accept() override;
  void reject() override;

 protected:
  // A fixed dialog border with no minimise or maximise button and no task-bar button.
  void MakeFixed();

 private:
  Dialog& presenter_;
};

}  // namespace dmtest
