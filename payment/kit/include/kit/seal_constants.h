// Fixed inputs of the sealed-block key derivation.
//
// THE PAYMENT GATEWAY HOLDS THE SAME VALUES. They were chosen once; changing any of them makes
// every sealed request unreadable to the gateway and every reply unreadable to the kit. The
// gateway side used by the tests, and the independent peer in tests/tools, read them from here.
#pragma once

#include <string_view>

namespace paykit {

// Keys of the 80-byte-block keyed digest: 40 characters of the Base64 alphabet each.
inline constexpr std::string_view kSealC1 = "1wtMSKSZeE5A1PSlU3d6xWkEeVPox/JQxA/HxgEV";
inline constexpr std::string_view kSealC2 = "QDsFWvt9xcSYco9jr1ptThrEdubai8ecGpfxCoRv";
inline constexpr std::string_view kSealC3 = "3IH6z+fPYRsgzYQYsgiAaklmx8emZkUFBBnwtFOE";
inline constexpr std::string_view kSealC4 = "oxRbcsb4ttE/IwG/foIMJxQZt5BGb3AamCMlrM6C";
inline constexpr std::string_view kSealC5 = "4nI3DR5tXhxj7bE/3eGXw6NZK3c3ykdcn1nYud5g";

// A: 20 characters, the message of the request digest key's first step.
inline constexpr std::string_view kSealTextA = "Keep the ledger true";
// B: 22 characters, the message of the reply digest key's second step.
inline constexpr std::string_view kSealTextB = "Every reply is checked";
// L: 21 characters, the label of the merchant-to-gateway direction.
inline constexpr std::string_view kSealDirectionLabel = "merchant-to-gateway.1";

static_assert(kSealC1.size() == 40 && kSealC2.size() == 40 && kSealC3.size() == 40 && kSealC4.size() == 40 &&
              kSealC5.size() == 40);
static_assert(kSealTextA.size() == 20 && kSealTextB.size() == 22 && kSealDirectionLabel.size() == 21);

}  // namespace paykit
