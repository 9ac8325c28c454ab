// A request list and its reply list for one exchange with another server, disposed together.
#pragma once

#include "foundation/ipc/token_stubs.h"

namespace foundation {

class ExchangeLists {
 public:
  ExchangeLists() : request(tok_init_instance()), reply(tok_init_instance()) {}
  ~ExchangeLists() {
    if (request != nullptr) tok_dispose_instance(request);
    if (reply != nullptr) tok_dispose_instance(reply);
  }
  ExchangeLists(const ExchangeLists&) = delete;
  ExchangeLists& operator=(const ExchangeLists&) = delete;

  // False when either list could not be made.
  bool made() const { return request != nullptr && reply != nullptr; }

  TokenList* request;
  TokenList* reply;
};

}  // namespace foundation
