// Local system-number counters and the questions to the shipping server, under one lock.
#include "foundation/tm/tm_request_numbers.h"

#include <chrono>
#include <climits>
#include <mutex>

#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_status.h"
#include "foundation/ipc/tm_request_tokens.h"

namespace {

constexpr std::chrono::milliseconds kLockTimeout{45000};

// Held while a number is drawn or asked for; a caller that does not get it in time gets 127.
std::unique_lock<std::timed_mutex> numbers_lock() {
  static std::timed_mutex lock;
  return std::unique_lock<std::timed_mutex>(lock, kLockTimeout);
}

// Counts down from 0; one that is not negative any more (or would pass the smallest value) starts
// again at -1.
int32_t next_local(int32_t& counter) {
  if (counter > 0 || counter == INT32_MIN) counter = 0;
  return --counter;
}

// One question to the server: verb with SYSNBR = the id, answered by VALUE.
uint16_t ask_server(int16_t verb, int16_t number_id, IpcConnection* server, int32_t& value) {
  trn_tokens::ScopedList request, reply;
  if (!request || !reply || !trn_tokens::add(request.get(), verb) ||
      !trn_tokens::add_short(request.get(), trn_tokens::kSysNbr, 0, number_id))
    return kTrnNoServerNumber;
  if (trn_server_exchange(server, request.get(), reply.get()) != 0) return kTrnNoServerNumber;
  int32_t answer = 0;
  if (!trn_tokens::long_value(reply.get(), trn_tokens::kValue, 0, 0, answer)) return kTrnNoServerNumber;
  value = answer;
  return 0;
}

bool is_number_id(int16_t id) { return id == kTrnNumberMli || id == kTrnNumberMsn || id == kTrnNumberBundleId; }

}  // namespace

uint16_t trn_next_number(int16_t number_id, bool from_server, IpcConnection* server, int32_t& value) {
  if (!is_number_id(number_id) || (number_id == kTrnNumberBundleId && !from_server)) return kTrnInvalidCommand;
  auto hold = numbers_lock();
  if (!hold.owns_lock()) return kTrnConflictingTask;
  if (from_server) return ask_server(trn_tokens::kQuery, number_id, server, value);
  static int32_t mli = 0, msn = 0;
  value = next_local(number_id == kTrnNumberMli ? mli : msn);
  return 0;
}

uint16_t trn_query_number(int16_t number_id, IpcConnection* server, int32_t& value) {
  if (!is_number_id(number_id)) return kTrnInvalidCommand;
  auto hold = numbers_lock();
  if (!hold.owns_lock()) return kTrnConflictingTask;
  return ask_server(trn_tokens::kEnum, number_id, server, value);
}
