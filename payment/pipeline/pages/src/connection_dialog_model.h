// The logic of the Connection dialogs (direct: with the time-out; SSL: with the certificate
// check). The proxy fields take input only while the proxy box is checked. OK is refused while a
// password and its confirmation differ (the hidden server pair first), or, for the direct
// component, while the time-out is not an integer from 0 to 32767; otherwise the values that
// differ from the page's copy are taken over.
#pragma once

#include <string>
#include <string_view>

#include "page_texts.h"
#include "page_values.h"

namespace cardpipe_pages {

// Control numbers a refused OK puts the focus on.
enum ConnectionControl : int {
  kControlServerPasswordConfirmation = 217,
  kControlProxyPasswordConfirmation = 224,
  kControlTimeout = 237,
};

inline constexpr int kMaxTimeout = 32767;

struct ConnectionFields {
  bool use_proxy = false;
  std::string proxy_address;
  std::string proxy_port;
  std::string proxy_username;
  std::string proxy_password;
  std::string proxy_confirmation;
  std::string server_username;  // the server fields are hidden
  std::string server_password;
  std::string server_confirmation;
  std::string timeout;              // direct: the edit's text
  bool verify_certificate = false;  // SSL
};

// Why OK was refused: the message and the control that gets the focus; accepted when message is
// empty.
struct ConnectionVerdict {
  std::string_view message;
  int focus = 0;
  bool accepted() const { return message.empty(); }
};

class ConnectionDialogModel {
 public:
  ConnectionDialogModel(ComponentKind kind, const PageValues& page);

  ComponentKind kind() const { return kind_; }
  ConnectionFields& fields() { return fields_; }
  const ConnectionFields& fields() const { return fields_; }
  bool proxy_fields_enabled() const { return fields_.use_proxy; }

  ConnectionVerdict Check() const;
  // The page's values with what the dialog changed; call after an accepted Check.
  PageValues Edited() const;

 private:
  const ComponentKind kind_;
  const PageValues page_;
  ConnectionFields fields_;
};

// The time-out edit's text as a number from 0 to 32767 (blanks around it allowed); the standard
// validation message otherwise.
ConnectionVerdict ParseTimeout(std::string_view text, std::int16_t* timeout);

}  // namespace cardpipe_pages
