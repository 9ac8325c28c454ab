// A module's answers to the nine messages as one table per export: what it describes on messages
// 6 to 9 and the handlers of messages 1 to 5. A handler left out answers 0 and does nothing.
#pragma once

#include <cstdint>
#include <span>

#include "formats/frame/day_document.h"
#include "formats/frame/document_description.h"
#include "formats/frame/module_init.h"
#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace fmtframe {

// One message's arguments (those it does not use are null), with the export's own number.
struct ModuleCall {
  int16_t variant;
  TokenList* request;
  TokenList* reply;
  void** slot;
  const foundation::FormatHostData* host;
};

using ModuleHandler = int16_t (*)(const ModuleCall& call);

struct ModuleDispatch {
  DocumentDescription document;               // message 6
  std::span<const StockDescription> stocks;   // message 7
  const char* variant_name;                   // message 8
  InitOrder init_order;                       // message 9
  int16_t variant = 0;                        // handed to the handlers as call.variant
  ModuleHandler list = nullptr;               // message 1
  ModuleHandler validate = nullptr;           // message 2
  ModuleHandler build = nullptr;              // message 3
  ModuleHandler output = nullptr;             // message 4
  ModuleHandler free = nullptr;               // message 5
};

// The export's answer to a message; 3 for a message outside the nine.
int16_t frame_dispatch(const ModuleDispatch& module, int16_t message, TokenList* request, TokenList* reply,
                       void** slot, void* host_data);

// The handlers day documents share: the closed days of the carrier, the next page of the
// document's spool job and the document's release.
template <int16_t Carrier>
int16_t frame_list_days_handler(const ModuleCall& call) {
  return frame_list_closed_days(call.request, call.reply, call.host, Carrier);
}
template <typename Document>
int16_t frame_page_handler(const ModuleCall& call) {
  return frame_send_page(call.slot != nullptr ? static_cast<Document*>(*call.slot) : nullptr, call.reply);
}
template <typename Document>
int16_t frame_free_handler(const ModuleCall& call) {
  frame_free_document<Document>(call.slot);
  return 0;
}

}  // namespace fmtframe
