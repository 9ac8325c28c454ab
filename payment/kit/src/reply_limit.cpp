// The reply limit, from the family's registry key.
#include "kit/reply_limit.h"

#include <cstdint>

#include "platform/registry.h"

namespace paykit {

std::size_t ReplyLimit() {
  platform::RegKey key;
  std::uint32_t limit = 0;
  if (key.open(platform::HKEY_LOCAL_MACHINE, kReplyLimitKey) != platform::ERROR_SUCCESS ||
      key.query_dword(kReplyLimitValue, &limit) != platform::ERROR_SUCCESS || limit == 0) {
    return kDefaultReplyLimit;
  }
  return limit;
}

}  // namespace paykit
