#include "page_texts.h"

namespace cardpipe_pages {

PageInfo PageInfoFor(Build build, ComponentKind kind) {
  constexpr std::string_view kHelpFile = "cardpipe.hlp";  // 128, 121, 107, 104
  if (build == Build::kMts) {
    return kind == ComponentKind::kDirect
               ? PageInfo{"MtsDirectCreditPayment", kHelpFile, "MtsDirectCreditPayment"}  // 127, 129
               : PageInfo{"MtsSSLCreditPayment", kHelpFile, "MtsSSLCreditPayment"};       // 106, 108
  }
  return kind == ComponentKind::kDirect ? PageInfo{"DirectCreditPayment", kHelpFile, "DirectCreditPayment"}  // 120, 122
                                        : PageInfo{"SSLCreditPayment", kHelpFile, "SSLCreditPayment"};       // 103, 105
}

}  // namespace cardpipe_pages
