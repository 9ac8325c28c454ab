#include "connection_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "qt_text.h"
#include "timeout_field.h"

namespace cardpipe_pages {
namespace {

QLineEdit* Edit(const char* name, const std::string& text, bool masked = false) {
  auto* edit = new QLineEdit(ToQt(text));
  edit->setObjectName(name);
  if (masked) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

}  // namespace

ConnectionDialog::ConnectionDialog(ComponentKind kind, const PageValues& page, QWidget* parent, MessageShower show)
    : QDialog(parent), model_(kind, page), show_(std::move(show)) {
  const ConnectionFields& f = model_.fields();
  setWindowTitle(ToQt(kConnectionCaption));

  use_proxy_ = new QCheckBox("Access the &Internet using a proxy server");
  use_proxy_->setObjectName("useProxy");
  use_proxy_->setChecked(f.use_proxy);
  proxy_address_ = Edit("proxyAddress", f.proxy_address);
  proxy_port_ = Edit("proxyPort", f.proxy_port);
  proxy_port_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), proxy_port_));
  proxy_port_->setMaximumWidth(proxy_port_->fontMetrics().horizontalAdvance("0000000000"));
  proxy_username_ = Edit("proxyUsername", f.proxy_username);
  proxy_password_ = Edit("proxyPassword", f.proxy_password, true);
  proxy_confirmation_ = Edit("proxyConfirmation", f.proxy_confirmation, true);
  // The server credentials are kept but not shown.
  server_username_ = Edit("serverUsername", f.server_username);
  server_password_ = Edit("serverPassword", f.server_password, true);
  server_confirmation_ = Edit("serverConfirmation", f.server_confirmation, true);
  for (QLineEdit* hidden : {server_username_, server_password_, server_confirmation_}) {
    hidden->setParent(this);
    hidden->hide();
  }

  auto* server_group = new QGroupBox("Proxy server");
  auto* server_form = new QFormLayout(server_group);
  server_form->addRow(use_proxy_);
  server_form->addRow(kind == ComponentKind::kDirect ? "&HTTP:" : "&Secure:", proxy_address_);
  server_form->addRow("&Port:", proxy_port_);

  auto* auth_group = new QGroupBox("Proxy authentication");
  auto* auth_form = new QFormLayout(auth_group);
  auth_form->addRow("&User name:", proxy_username_);
  auth_form->addRow("Pass&word:", proxy_password_);
  auth_form->addRow("&Confirm password:", proxy_confirmation_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(server_group);
  layout->addWidget(auth_group);
  if (kind == ComponentKind::kDirect) {
    timeout_ = new TimeoutField;
    timeout_->edit()->setText(ToQt(f.timeout));
    timeout_->edit()->setMaximumWidth(timeout_->fontMetrics().horizontalAdvance("000000000"));
    auto* timeout_form = new QFormLayout;
    timeout_form->addRow("&Time-out (seconds):", timeout_);
    layout->addLayout(timeout_form);
  } else {
    verify_ = new QCheckBox("&Verify Tillgate Certificate");
    verify_->setObjectName("verifyCertificate");
    verify_->setChecked(f.verify_certificate);
    layout->addWidget(verify_);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &ConnectionDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(use_proxy_, &QCheckBox::toggled, this, [this] { EnableProxyFields(); });
  EnableProxyFields();
}

void ConnectionDialog::EnableProxyFields() {
  for (QLineEdit* edit : {proxy_address_, proxy_port_, proxy_username_, proxy_password_, proxy_confirmation_}) {
    edit->setEnabled(use_proxy_->isChecked());
  }
}

void ConnectionDialog::ReadFields() {
  ConnectionFields& f = model_.fields();
  f.use_proxy = use_proxy_->isChecked();
  f.proxy_address = FromQt(proxy_address_->text());
  f.proxy_port = FromQt(proxy_port_->text());
  f.proxy_username = FromQt(proxy_username_->text());
  f.proxy_password = FromQt(proxy_password_->text());
  f.proxy_confirmation = FromQt(proxy_confirmation_->text());
  f.server_username = FromQt(server_username_->text());
  f.server_password = FromQt(server_password_->text());
  f.server_confirmation = FromQt(server_confirmation_->text());
  if (timeout_) f.timeout = FromQt(timeout_->edit()->text());
  if (verify_) f.verify_certificate = verify_->isChecked();
}

QWidget* ConnectionDialog::Control(int id) const {
  switch (id) {
    case kControlServerPasswordConfirmation:
      return server_confirmation_;
    case kControlProxyPasswordConfirmation:
      return proxy_confirmation_;
    case kControlTimeout:
      return timeout_ ? timeout_->edit() : nullptr;
    default:
      return nullptr;
  }
}

void ConnectionDialog::accept() {
  ReadFields();
  const ConnectionVerdict verdict = model_.Check();
  if (!verdict.accepted()) {
    if (show_) show_(this, ToQt(verdict.message));
    if (QWidget* control = Control(verdict.focus)) control->setFocus(Qt::OtherFocusReason);
    return;
  }
  QDialog::accept();
}

}  // namespace cardpipe_pages
