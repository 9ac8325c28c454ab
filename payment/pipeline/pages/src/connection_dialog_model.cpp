#include "connection_dialog_model.h"

#include <cstdio>

namespace cardpipe_pages {
namespace {

std::string Decimal(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ConnectionVerdict ParseTimeout(std::string_view text, std::int16_t* timeout) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return {kNotAnInteger, kControlTimeout};
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return {kNotAnInteger, kControlTimeout};
    if (value <= kMaxTimeout) value = value * 10 + (c - '0');  // stops growing once out of range
  }
  if (negative) value = -value;
  if (value < 0 || value > kMaxTimeout) return {kTimeoutOutOfRange, kControlTimeout};
  *timeout = static_cast<std::int16_t>(value);
  return {};
}

ConnectionDialogModel::ConnectionDialogModel(ComponentKind kind, const PageValues& page) : kind_(kind), page_(page) {
  fields_.use_proxy = page.use_proxy != 0;
  fields_.proxy_address = page.proxy_address;
  fields_.proxy_port = page.proxy_port;
  fields_.proxy_username = page.proxy_username;
  fields_.proxy_password = page.proxy_password;
  fields_.proxy_confirmation = page.proxy_password;
  fields_.server_username = page.server_username;
  fields_.server_password = page.server_password;
  fields_.server_confirmation = page.server_password;
  fields_.timeout = Decimal(page.timeout);
  fields_.verify_certificate = page.verify_certificate != 0;
}

ConnectionVerdict ConnectionDialogModel::Check() const {
  if (fields_.server_password != fields_.server_confirmation) {
    return {kServerPasswordMismatch, kControlServerPasswordConfirmation};
  }
  if (fields_.proxy_password != fields_.proxy_confirmation) {
    return {kProxyPasswordMismatch, kControlProxyPasswordConfirmation};
  }
  if (kind_ == ComponentKind::kDirect) {
    std::int16_t timeout = 0;
    return ParseTimeout(fields_.timeout, &timeout);
  }
  return {};
}

PageValues ConnectionDialogModel::Edited() const {
  PageValues edited = page_;
  // A check box that did not change keeps the stored number, whatever true value it held.
  if (fields_.use_proxy != (page_.use_proxy != 0)) edited.use_proxy = fields_.use_proxy ? 1 : 0;
  edited.proxy_address = fields_.proxy_address;
  edited.proxy_port = fields_.proxy_port;
  edited.proxy_username = fields_.proxy_username;
  edited.proxy_password = fields_.proxy_password;
  edited.server_username = fields_.server_username;
  edited.server_password = fields_.server_password;
  if (kind_ == ComponentKind::kDirect) {
    ParseTimeout(fields_.timeout, &edited.timeout);
  } else if (fields_.verify_certificate != (page_.verify_certificate != 0)) {
    edited.verify_certificate = fields_.verify_certificate ? 1 : 0;
  }
  return edited;
}

}  // namespace cardpipe_pages
