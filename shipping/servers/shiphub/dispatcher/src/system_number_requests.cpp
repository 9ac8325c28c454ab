// ENUM, QUERY and MODIFY SYSNBR.
#include <optional>

#include "foundation/server/server_threads.h"
#include "hub_handlers.h"
#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"
#include "shiphub/tables/hub_data.h"

namespace shiphub {
namespace {

std::optional<int32_t> optional_long(TokenList* request, int16_t id) {
  int32_t value = 0;
  if (!token_long(request, id, 0, &value)) return std::nullopt;
  return value;
}

}  // namespace

int16_t hub_enum_system_numbers(TokenList* request, TokenList* reply, HubConnection&) {
  std::optional<int16_t> id;
  if (int16_t wanted = 0; token_given_short(request, TOKEN_SYSNBR, &wanted)) id = wanted;
  for (const SystemNumber& number : hub_data().numbers.list(id)) {
    add_short(reply, TOKEN_ID, number.id);
    add_long(reply, TOKEN_VALUE, number.value);
    add_long(reply, TOKEN_START, number.start);
    add_long(reply, TOKEN_STOP, number.stop);
    add_long(reply, TOKEN_INCREMENT, number.step);
  }
  return 0;
}

int16_t hub_query_system_number(TokenList* request, TokenList* reply, HubConnection&) {
  int16_t id = 0;
  if (!token_given_short(request, TOKEN_SYSNBR, &id)) return foundation::kStatusNoHandler;
  int32_t value = 0;
  if (int16_t status = hub_data().numbers.take_next(id, &value); status != 0) return status;
  add_long(reply, TOKEN_VALUE, value);
  return 0;
}

int16_t hub_modify_system_number(TokenList* request, TokenList*, HubConnection&) {
  int16_t id = 0;
  if (!token_given_short(request, TOKEN_SYSNBR, &id)) return foundation::kStatusNoHandler;
  return hub_data().numbers.modify(id, optional_long(request, TOKEN_VALUE), optional_long(request, TOKEN_START),
                                   optional_long(request, TOKEN_STOP), optional_long(request, TOKEN_INCREMENT));
}

}  // namespace shiphub
