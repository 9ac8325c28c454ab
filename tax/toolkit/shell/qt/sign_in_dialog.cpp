#include "sign_in_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "logo.h"
#include "name_box.h"
#include "qt_text.h"
#include "shell/main_window_layout.h"
#include "shell/sign_in.h"

namespace shell_qt {

SignInDialog::SignInDialog(shell::ShellState& state, SignedIn signed_in, Cancelled cancelled, QWidget* main_window)
    : platform::QtWindow(main_window), state_(state), signed_in_(std::move(signed_in)), cancelled_(std::move(cancelled)) {
  setObjectName("frmSignIn");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString(kProgramCaption) + " Login");

  names_ = new QComboBox(this);
  names_->setObjectName("cbxUserNames");
  names_->setEditable(false);  // the name comes from the list
  state_.LoadingControls = true;
  for (const shell::UserNameEntry& entry : shell::SortedUserNames(state_)) names_->addItem(ToQt(entry.name), entry.index);
  if (names_->count() > 0) names_->setCurrentIndex(0);
  state_.LoadingControls = false;

  password_ = MakeNameBox("tbxEnterPassword", true, this);
  login_ = new QPushButton("&Login", this);
  login_->setObjectName("btnLogin");
  cancel_ = new QPushButton("&Cancel", this);
  cancel_->setObjectName("btnCancel");
  for (QPushButton* button : {login_, cancel_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  auto* names_label = new QLabel("User Names", this);
  names_label->setObjectName("lblUserNames");
  auto* password_label = new QLabel("Enter Password", this);
  password_label->setObjectName("lblLabel1");
  auto* fields = new QGridLayout;
  fields->addWidget(names_label, 0, 0);
  fields->addWidget(names_, 0, 1);
  fields->addWidget(password_label, 1, 0);
  fields->addWidget(password_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(login_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLogo(this), 0, Qt::AlignHCenter);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setTabOrder(names_, password_);
  setTabOrder(password_, login_);
  setTabOrder(login_, cancel_);

  connect(login_, &QPushButton::clicked, this, [this] { Login(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

  adjustSize();
  if (main_window) {
    const shell::Point at = shell::CentreOn(main_window->width(), main_window->height(), width(), height());
    move(main_window->mapToGlobal(QPoint(at.x, at.y)));
  }
}

void SignInDialog::Login() {
  const shell::SignInResult result =
      shell::SignIn(state_, this, FromQt(names_->currentText()), FromQt(password_->text()));
  if (result.index < 0) return;
  const shell::UserRec user = state_.UserRecs[static_cast<std::size_t>(result.index)];
  done_ = true;
  close();
  signed_in_(user);
}

void SignInDialog::Cancel() {
  done_ = true;
  close();
  cancelled_();
}

void SignInDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  // The close box is Cancel.
  if (!done_) {
    done_ = true;
    QTimer::singleShot(0, [cancelled = cancelled_] { cancelled(); });
  }
}

void SignInDialog::showEvent(QShowEvent* event) {
  platform::QtWindow::showEvent(event);
  password_->setFocus();
}

}  // namespace shell_qt
