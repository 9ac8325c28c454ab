/*
 * Runs widget tests without a screen or a user. A timer object finds the active message box,
 * records its title and text and presses a button, even while the code that opened the box waits
 * in its own event loop. The fixture creates one application for the process, lets queued events
 * and deletions run, and saves pictures on request. The layout checks walk a window's widgets and
 * return a line of text for each fault, so an empty result means none was found; a form can first
 * be placed in a main window area for this.
 */
#include "widget_fixture.h"

#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QTimerEvent>
#include <QWidget>

#include "paged_list_view.h"
#include "sub_window.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // The sanitizer runtime finds this function by its name, so neither the name nor the default
  // visibility may change.
  return "leak:libfontconfig.so\n";
}

namespace shell_qt::testing {

// Looks for a box every 5 milliseconds. The timer needs the application to exist, which holds
// because the suite is set up before a fixture is constructed.
BoxAnswerer::BoxAnswerer() { startTimer(5); }

void BoxAnswerer::Script(std::vector<QMessageBox::StandardButton> answers) {
  // Replaces any answers still waiting, but leaves the recorded boxes alone.
  answers_.assign(answers.begin(), answers.end());
}

void BoxAnswerer::timerEvent(QTimerEvent*) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  // Recorded before the click, since the click ends the box and its owner may then destroy it.
  boxes.push_back({box->windowTitle(), box->text()});
  QAbstractButton* button = nullptr;
  if (!answers_.empty()) {
    button = box->button(answers_.front());
    // The answer is used up even if the box has no such button; the default button is then pressed
    // instead.
    answers_.pop_front();
  }
  if (!button) button = box->defaultButton();
  if (!button) button = box->buttons().value(0);
  button->click();
}

void WidgetTest::SetUpTestSuite() {
  // The last argument 0 keeps a platform already set in the environment, so the tests can also be
  // run on a real display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps referring to argc and argv as long as it lives, so they must be static.
  static int argc = 1;
  static char name[] = "toolkit_shell_widget_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
}

void WidgetTest::Settle() {
  // Several passes, because handling one event can queue another. processEvents alone does not
  // carry out deleteLater here, so the deferred deletions are sent explicitly.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void WidgetTest::Screenshot(QWidget* widget, const char* name) {
  const char* dir = std::getenv("SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  widget->grab().save(QString("%1/%2.png").arg(dir, name));
}

namespace {

// A row of a paged list shows a slice of a longer text that its bar slides.
bool InPagedList(const QWidget* widget) {
  // Starts at the parent, so the rows and bars inside a paged list are exempt but the list itself
  // is not.
  for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
    if (dynamic_cast<const PagedListView*>(up) != nullptr) return true;
  return false;
}

// A label without text shows nothing to cover.
bool Shows(const QWidget* widget) {
  // Only a label can count as showing nothing; any other widget gives a null cast and is taken to
  // show something.
  const auto* label = qobject_cast<const QLabel*>(widget);
  return label == nullptr || !label->text().isEmpty() || !label->pixmap().isNull();
}

// The forms' text boxes that stand in a list's text ("tbxcbxCompStates" over "cbxCompStates").
bool Overlays(const QWidget* over, const QWidget* under) {
  return over->objectName() == "tbx" + under->objectName();
}

}  // namespace

std::vector<std::string> LayoutFaultsOpened(QWidget* form) {
  // Placing the form in the area changes its parent, position and visibility, so these are noted
  // first and restored below.
  const QRect placed = form->geometry();
  const bool shown = form->isVisible();
  QMdiArea area;
  area.resize(1024, 768 - 120);  // less the main window's menus, tool bar and frame
  area.show();
  OpenSubWindow(&area, form);
  QCoreApplication::processEvents();
  std::vector<std::string> faults = LayoutFaults(form);
  // The form goes back to its owner, a window of its own again, as it was.
  area.removeSubWindow(form);
  // Follows the removal because the geometry is meant for a top-level window. The removal itself
  // must come before area goes out of scope, which would otherwise delete the form as its child.
  form->setGeometry(placed);
  form->setVisible(shown);
  QCoreApplication::processEvents();
  return faults;
}

// Works in two passes: first whether each label, button and combo box has room for its text, then
// whether shown siblings overlap.
std::vector<std::string> LayoutFaults(QWidget* window) {
  std::vector<std::string> faults;
  const auto name_of = [](const QWidget* widget) {
    const QString name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
    return name.toStdString();
  };
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show if the window did, so the check also works on
    // a window that is hidden.
    if (widget->isWindow() || !widget->isVisibleTo(window) || InPagedList(widget)) continue;
    // What the widget's text takes at its font, with the room the widget keeps beside it.
    QSize need;
    QString text;
    const QFontMetrics metrics(widget->font());
    // Blanks at the end of a text show nothing.
    const auto text_size = [&](QString shown) {
      while (shown.endsWith(' ')) shown.chop(1);
      // The flag treats an ampersand as a shortcut mark, so "&Cancel" is measured as "Cancel".
      return metrics.size(Qt::TextShowMnemonic, shown);
    };
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      if (!text.isEmpty() && label->wordWrap()) {
        // Wrapped text adapts to the width, so only the height it needs at the present width is
        // compared.
        if (label->height() < label->heightForWidth(label->width()))
          faults.push_back(name_of(widget) + " \"" + text.toStdString() + "\" is cut below");
        continue;
      }
      need = label->sizeHint();
    } else if (auto* check = qobject_cast<QAbstractButton*>(widget)) {
      text = check->text();
      need = text_size(text);
      if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) {
        const bool box = qobject_cast<QCheckBox*>(widget) != nullptr;
        QStyle* style = widget->style();
        // Adds the indicator and the gap beside it to the text, taken from the style so that the
        // check follows the look in use.
        need.rwidth() += style->pixelMetric(box ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, widget) +
                         style->pixelMetric(box ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                            nullptr, widget);
      } else {
        need.rwidth() += 2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
      }
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
      text = box->currentText();
      // Measures the current entry only; longer entries further down the list are not checked.
      need = text_size(text);
      need.rwidth() += widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget) + 8;
    }
    // Widgets of other kinds reach this point with no text set and are skipped along with empty
    // ones.
    if (text.isEmpty()) continue;
    // Too small in either direction is a fault: a 60x20 button whose text needs 72x16 is reported
    // for its width.
    if (widget->width() < need.width() || widget->height() < need.height()) {
      faults.push_back(name_of(widget) + " \"" + text.toStdString() + "\" is " + std::to_string(widget->width()) +
                       "x" + std::to_string(widget->height()) + ", needs " + std::to_string(need.width()) + "x" +
                       std::to_string(need.height()));
    }
  }
  const std::vector<QWidget*> parents = [&] {
    // The window goes in first because findChildren returns only its descendants, and its own
    // direct children need comparing too.
    std::vector<QWidget*> all{window};
    for (QWidget* widget : window->findChildren<QWidget*>()) all.push_back(widget);
    return all;
  }();
  for (QWidget* parent : parents) {
    std::vector<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow() && child->isVisibleTo(window)) shown.push_back(child);
    // Siblings share their parent's coordinates, so their geometries compare directly. Starting j
    // after i takes each pair once, and widgets that merely touch do not intersect: one covering x
    // 0 to 9 and one starting at 10 pass.
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        if (Shows(shown[i]) && Shows(shown[j]) && !Overlays(shown[i], shown[j]) && !Overlays(shown[j], shown[i]) &&
            shown[i]->geometry().intersects(shown[j]->geometry()))
          faults.push_back(name_of(shown[i]) + " overlaps " + name_of(shown[j]));
  }
  return faults;
}

}  // namespace shell_qt::testing
