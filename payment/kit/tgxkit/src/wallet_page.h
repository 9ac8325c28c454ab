// The wallet page: the HTML fragment a store page embeds to start the shopper's Java wallet.
//
// The merchant offer (the argument block without "MF", with the kit's "version", "quorvanta-id"
// and the configured tax-and-shipping and payment URLs) is signed under the merchant key and
// written URL-encoded into the page template, whose "#NAME#" placeholders take the configuration's
// items, the offer ("MO"), the two "MF" snippets and the URL scheme ("https" unless
// AWS_URL_PREFIX says otherwise). Every value substituted is escaped for an HTML attribute, so an
// "MF" value or a setting cannot end its attribute or open markup; values are not percent-encoded.
#pragma once

#include <string>
#include <string_view>

#include "kit/message_block.h"

namespace tgxkit {

// CWallet: the class behind the wallet handles and objects; it holds nothing.
class CWallet {
 public:
  static constexpr const char* kClassName = "CWallet";
};

// &, <, >, " and ' as character references.
std::string EscapeHtmlAttribute(std::string_view text);

// The page for a configuration and the offer's items; the signing's failure, or 0.
[[nodiscard]] paykit::TgxResult BuildWalletPage(const paykit::CMessageBlock& config, const paykit::CMessageBlock& args,
                                  std::string* page);

}  // namespace tgxkit
