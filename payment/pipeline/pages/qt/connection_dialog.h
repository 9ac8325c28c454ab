// The Connection dialogs: the proxy server and its authentication, the hidden server credentials,
// and the direct component's time-out or the SSL component's certificate check, over
// ConnectionDialogModel. OK shows why it was refused and puts the focus where the fault is.
#pragma once

#include <QDialog>

#include "connection_dialog_model.h"
#include "dialog_runner.h"

class QCheckBox;
class QLineEdit;

namespace cardpipe_pages {

class TimeoutField;

class ConnectionDialog : public QDialog {
 public:
  ConnectionDialog(ComponentKind kind, const PageValues& page, QWidget* parent = nullptr,
                   MessageShower show = WarningBox());

  // The page's values with what was changed; what OK hands over.
  PageValues Edited() const { return model_.Edited(); }

  QCheckBox* use_proxy() const { return use_proxy_; }
  QLineEdit* proxy_address() const { return proxy_address_; }
  QLineEdit* proxy_port() const { return proxy_port_; }
  QLineEdit* proxy_username() const { return proxy_username_; }
  QLineEdit* proxy_password() const { return proxy_password_; }
  QLineEdit* proxy_confirmation() const { return proxy_confirmation_; }
  QLineEdit* server_username() const { return server_username_; }
  QLineEdit* server_password() const { return server_password_; }
  QLineEdit* server_confirmation() const { return server_confirmation_; }
  TimeoutField* timeout() const { return timeout_; }         // direct only
  QCheckBox* verify_certificate() const { return verify_; }  // SSL only

  // Checks the fields; closes the dialog only when they pass.
  void accept() override;

 private:
  void ReadFields();
  void EnableProxyFields();
  QWidget* Control(int id) const;

  ConnectionDialogModel model_;
  MessageShower show_;
  QCheckBox* use_proxy_;             // 231
  QLineEdit* proxy_address_;         // 232
  QLineEdit* proxy_port_;            // 233
  QLineEdit* proxy_username_;        // 219
  QLineEdit* proxy_password_;        // 222
  QLineEdit* proxy_confirmation_;    // 224
  QLineEdit* server_username_;       // 212, hidden
  QLineEdit* server_password_;       // 215, hidden
  QLineEdit* server_confirmation_;   // 217, hidden
  TimeoutField* timeout_ = nullptr;  // 237 with 236
  QCheckBox* verify_ = nullptr;      // 226
};

}  // namespace cardpipe_pages
