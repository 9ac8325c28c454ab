#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "about_window.h"
#include "logo.h"
#include "qt_text.h"
#include "shell/main_window_layout.h"
#include "sign_in_dialog.h"
#include "sub_window.h"

namespace shell_qt {
namespace {

using shell::Command;
using shell::HoverLabel;

struct ButtonPlace {
  Command command;
  shell::Rect rect;
};
constexpr ButtonPlace kButtons[] = {
    {Command::Environment, shell::kEnvironmentButton},
    {Command::Security, shell::kSecurityButton},
    {Command::Domica, shell::kDomicaButton},
    {Command::Exit, shell::kExitButton},
};

struct LabelPlace {
  const char* name;
  const char* caption;
  shell::Rect rect;
};
constexpr LabelPlace kLabels[] = {
    {"lblenvvars", "Environment ", shell::kEnvironmentLabel},
    {"lblPasswords", "Security", shell::kSecurityLabel},
    {"lblDomica", "Domica", shell::kDomicaLabel},
};

QRect ToQRect(const shell::Rect& r) { return {r.left, r.top, r.width, r.height}; }

}  // namespace

MainWindow::MainWindow(shell::ShellState& state, const FormTable& forms, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      forms_(forms),
      model_(state, *this, [this](std::string_view form) { return forms_.Find(form) != nullptr; }) {
  setObjectName("frmMDIToolKit");
  setWindowTitle(kProgramCaption);
  BuildMenus();

  auto* central = new QWidget(this);
  central->setObjectName("central");
  central->setMouseTracking(true);
  central->installEventFilter(this);
  auto* layout = new QGridLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolbar(central);
  layout->addWidget(toolbar_, 0, 0);

  mdi_ = new QMdiArea(central);
  mdi_->setObjectName("mdiArea");
  // A form larger than the area is reached by scrolling, not squeezed.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(mdi_, 1, 0);
  connections_.push_back(
      connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { SubWindowActivated(w); }));

  picture_ = new platform::QtWindow(central);
  picture_->setObjectName("pbxMDIMain");
  picture_->setMouseTracking(true);
  picture_->installEventFilter(this);
  logo_ = MakeLogo(picture_);
  layout->addWidget(picture_, 1, 0);
  picture_->raise();
  picture_->hide();
  setCentralWidget(central);

  for (std::size_t i = 0; i < labels_.size(); ++i) {
    auto* label = new QLabel(kLabels[i].caption, central);
    label->setObjectName(kLabels[i].name);
    label->setAutoFillBackground(true);
    label->setStyleSheet("QLabel { background: #ffffe1; border: 1px solid black; padding: 0 2px; }");
    label->setGeometry(ToQRect(kLabels[i].rect));
    // The designed width assumed the original's font; the text must fit whatever the font.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    label->setMouseTracking(true);
    label->installEventFilter(this);
    label->hide();
    labels_[i] = label;
  }
  state_.MainWindow = picture_;
  CommandsChanged();
}

MainWindow::~MainWindow() {
  // The children die after the model; nothing of theirs may reach it then.
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  if (state_.MainWindow == picture_) state_.MainWindow = nullptr;
}

void MainWindow::BuildMenus() {
  std::array<QMenu*, shell::kCommandCount> menus{};
  for (const shell::CommandEntry& entry : shell::Commands()) {
    const auto index = static_cast<std::size_t>(entry.id);
    QMenu* parent_menu = entry.parent == Command::None ? nullptr : menus[static_cast<std::size_t>(entry.parent)];
    if (entry.action == shell::CommandAction::submenu) {
      QMenu* menu = parent_menu ? parent_menu->addMenu(entry.caption) : menuBar()->addMenu(entry.caption);
      menu->setObjectName(entry.name);
      menu->menuAction()->setObjectName(entry.name);
      menus[index] = menu;
      actions_[index] = menu->menuAction();
      continue;
    }
    auto* action = new QAction(entry.caption, this);
    action->setObjectName(entry.name);
    // A button shows the icon text, which keeps its own mnemonic.
    if (entry.button_caption) action->setIconText(entry.button_caption);
    const Command command = entry.id;
    connect(action, &QAction::triggered, this, [this, command] { model_.Run(command); });
    parent_menu->addAction(action);
    actions_[index] = action;
  }
}

void MainWindow::BuildToolbar(QWidget* central) {
  toolbar_ = new QFrame(central);
  toolbar_->setObjectName("pbxToolBar");
  toolbar_->setFrameShape(QFrame::StyledPanel);
  toolbar_->setFixedHeight(shell::kToolbarHeight);
  toolbar_->setMouseTracking(true);
  toolbar_->installEventFilter(this);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(shell::CommandOf(kButtons[i].command).button);
    button->setDefaultAction(action(kButtons[i].command));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setGeometry(ToQRect(kButtons[i].rect));
    button->setMouseTracking(true);
    button->installEventFilter(this);
    buttons_[i] = button;
  }
}

QToolButton* MainWindow::button(Command command) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (kButtons[i].command == command) return buttons_[i];
  }
  return nullptr;
}

QWidget* MainWindow::picture() const { return picture_; }

void MainWindow::Load() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect full = screen->geometry();
  resize(full.size());
  // The work area, in twips as the sizing rule has it.
  const QRect work = screen->availableGeometry();
  const shell::FormBounds bounds = shell::GetWorkArea(
      {0, 0, double(width()) * shell::kTwipsPerPixel, double(height()) * shell::kTwipsPerPixel},
      {work.left(), work.top(), work.right() + 1, work.bottom() + 1}, shell::kTwipsPerPixel, shell::kTwipsPerPixel);
  resize(static_cast<int>(std::lround(bounds.width / shell::kTwipsPerPixel)),
         static_cast<int>(std::lround(bounds.height / shell::kTwipsPerPixel)));
  move(0, 0);
  const shell::ScreenSize size{full.width(), full.height()};
  model_.Load(&size);
}

void MainWindow::SetPictureVisible(bool visible) {
  picture_->setVisible(visible);
  if (visible) picture_->raise();
}

void MainWindow::SetToolbarVisible(bool visible) { toolbar_->setVisible(visible); }

void MainWindow::SetBusy(bool busy) {
  if (busy) {
    ++busy_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    --busy_;
    QApplication::restoreOverrideCursor();
  }
}

bool MainWindow::OpenForm(const char* name) {
  const FormFactory* factory = forms_.Find(name);
  QWidget* form = factory ? (*factory)(*this) : nullptr;
  if (!form) return false;
  form->setAttribute(Qt::WA_DeleteOnClose);
  OpenSubWindow(mdi_, form);
  return true;
}

void MainWindow::SubWindowActivated(QMdiSubWindow* window) {
  // Coming back from a box or another program activates the same child again: not a new
  // activation of the form.
  if (!window || window == last_active_) return;
  last_active_ = window;
  connections_.push_back(connect(window, &QObject::destroyed, this, [this, window] {
    if (last_active_ == window) last_active_ = nullptr;
  }));
  QWidget* form = window->widget();
  if (!form) return;
  QTimer::singleShot(0, form, [form] {
    QEvent activated(FormActivatedEvent());
    QCoreApplication::sendEvent(form, &activated);
  });
}

void MainWindow::ShowSignIn() {
  sign_in_ = new SignInDialog(
      state_, [this](const shell::UserRec& user) { model_.SignedIn(user); }, [this] { EndProgram(); }, this);
  connections_.push_back(connect(sign_in_, &QObject::destroyed, this, [this] { sign_in_ = nullptr; }));
  sign_in_->show();
}

void MainWindow::ShowAbout() {
  if (!about_) {
    about_ = new AboutWindow(this);
    connections_.push_back(connect(about_, &QObject::destroyed, this, [this] {
      about_ = nullptr;
      model_.AboutClosed();
    }));
  }
  about_->show();
  about_->raise();
}

bool MainWindow::CloseForms() {
  for (QMdiSubWindow* window : mdi_->subWindowList()) {
    if (!window->close()) return false;
  }
  return true;
}

void MainWindow::RequestExit() {
  // Not from inside the form's own handler, which is still running.
  QTimer::singleShot(0, this, [this] { model_.Exit(); });
}

void MainWindow::EndProgram() {
  ended_ = true;
  closing_ = true;
  if (about_) about_->close();
  // The last window closing ends the program's event loop.
  close();
}

void MainWindow::CommandsChanged() {
  for (const shell::CommandEntry& entry : shell::Commands()) {
    actions_[static_cast<std::size_t>(entry.id)]->setEnabled(model_.commands().runnable(entry.id));
  }
}

void MainWindow::HoverChanged() {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i]->setVisible(model_.hover().visible(static_cast<HoverLabel>(i)));
    if (labels_[i]->isVisible()) labels_[i]->raise();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !state_.MainWindowActivated) {
    // After the activation, so that its boxes and dialog do not run inside the event.
    QTimer::singleShot(0, this, [this] { model_.Activate(); });
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // The close box is Exit.
  event->ignore();
  model_.Exit();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayOut();
}

void MainWindow::LayOut() {
  const QWidget* central = centralWidget();
  const shell::MainLayout layout =
      shell::LayOutMainWindow(central->width(), height(), logo_->width(), logo_->height());
  if (QToolButton* exit = button(Command::Exit)) exit->move(layout.exit_left, exit->y());
  logo_->move(layout.logo_left, std::max(0, layout.logo_top));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == picture_) LayOut();
  if (event->type() != QEvent::MouseMove) return QMainWindow::eventFilter(watched, event);
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  // A move over a button or label is theirs alone: passed on to the toolbar below, it would
  // reset the labels at once.
  const bool dragging = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (watched == buttons_[i]) {
      model_.PointerOverButton(static_cast<HoverLabel>(i), at.x() * shell::kTwipsPerPixel,
                               at.y() * shell::kTwipsPerPixel);
      return !dragging;
    }
    if (watched == labels_[i]) {
      model_.PointerOverLabel(static_cast<HoverLabel>(i));
      return true;
    }
  }
  if (watched == toolbar_ || watched == picture_ || watched == centralWidget()) model_.ResetToolbarHints();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace shell_qt
