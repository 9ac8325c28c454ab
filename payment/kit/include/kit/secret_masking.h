// What the trace file and the socket's diagnostics never show: the values of card, check and
// payment-instruction items (as the library log), of the merchant key, and of secrets and
// passwords. Such values are shown as "****".
#pragma once

#include <string>
#include <string_view>

#include "kit/nv_list.h"

namespace paykit {

constexpr const char* kMaskedValue = "****";

// 1 when the value of an item of this name is never shown: names holding "cpi.", "card-" or
// "check-", or (in any case) "merchant_key", "merchant-key", "secret" or "password".
int trace_masks_value(const char* name);

// A copy of the items with every such value masked; null without memory.
NvListPtr MaskedItems(const NvList* items);

// A URL-encoded text ("a=b&c=d") with every such value masked; each part's name is decoded to
// decide, and every other byte stays as it was. Texts that are not URL-encoded pass unchanged.
std::string MaskUrlEncodedText(std::string_view text);

}  // namespace paykit
