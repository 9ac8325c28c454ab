/*
 * Builds the whole About box in its constructor: the logo, the labels and the OK button stacked in
 * one column, then sized and placed over the main window. Nothing is refreshed later, and closing
 * ends the object's life, so each showing needs a new one.
 */
#include "about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "logo.h"
#include "shell/main_window_layout.h"

namespace shell_qt {
namespace {

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* main_window) : QDialog(main_window) {
  setObjectName("frmAboutToolkit");
  // Qt deletes the window once it closes, so it has to be created with new and not on the stack.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString("About ") + kProgramCaption);

  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("btnAboutOK");
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  platform_ = Label("lblPlatform", QString(), this);
  // The platform label starts empty; the load appends its text.
  platform_->setText(platform_->text() + "(Windows NT/Windows 95)");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLogo(this), 0, Qt::AlignHCenter);
  layout->addWidget(Label("lblProduct", kProgramCaption, this), 0, Qt::AlignHCenter);
  layout->addWidget(Label("lblRelease", "Release 3.1", this), 0, Qt::AlignHCenter);
  layout->addWidget(Label("lblVersion", "Version 1.1 ", this), 0, Qt::AlignHCenter);
  layout->addWidget(platform_, 0, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  layout->addLayout(buttons);

  // The size must be settled first because the centring reads width() and height(). CentreOn's
  // point is relative to the main window, and mapToGlobal turns it into screen coordinates.
  adjustSize();
  if (main_window) {
    const shell::Point at = shell::CentreOn(main_window->width(), main_window->height(), width(), height());
    move(main_window->mapToGlobal(QPoint(at.x, at.y)));
  }
}

}  // namespace shell_qt
