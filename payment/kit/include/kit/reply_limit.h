// The longest reply the kit takes from the payment gateway. A real reply is a few hundred bytes;
// without a limit, whoever answers a post could make the process hold (and show the shopper) a
// reply of any size.
//
// The limit is the DWORD MAXREPLY under HKEY_LOCAL_MACHINE\Software\Quorvanta, in bytes; absent
// or 0 it is 1 MiB. It is read at every post, so a change needs no restart.
#pragma once

#include <cstddef>

namespace paykit {

constexpr const char* kReplyLimitKey = "Software\\Quorvanta";
constexpr const char* kReplyLimitValue = "MAXREPLY";
constexpr std::size_t kDefaultReplyLimit = 1048576;

std::size_t ReplyLimit();

}  // namespace paykit
