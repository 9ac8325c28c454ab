// PRINT, MORE, LIST PRINT and QUERY PRINT through the linked formats.
#include <strings.h>

#include "fmt_table_store.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

constexpr int16_t kInvalidCommand = 3;
constexpr int16_t kUnsupportedFormat = 59;
constexpr int16_t kUnknownError = 999;

// A copy of every ordinary item of the request, in order; null when no list can be made.
TokenList* copy_request(TokenList* request) {
  TokenList* copy = tok_init_instance();
  if (copy == nullptr) return nullptr;
  const char* text = nullptr;
  for (uint32_t i = 0;; ++i) {
    int16_t id = tok_get_string(request, 0, i, &text);
    if (id == 0) break;
    tok_add_string(copy, id, text);
  }
  return copy;
}

int16_t send(FormatDocument& document, int16_t message, TokenList* reply) {
  void* host_data = document.host_data.empty() ? nullptr : document.host_data.data();
  return document.procedure(message, document.request, reply, &document.slot, host_data);
}

}  // namespace

FormatDocument::~FormatDocument() {
  if (request != nullptr) tok_dispose_instance(request);
}

int16_t fmt_find(TokenList* request, FormatModuleProc** procedure, int16_t* type) {
  const char* name = nullptr;
  if (tok_get_string(request, tokens::kFormat, 0, &name) != 0 && name != nullptr) {
    for (const FormatEntry* entry = fmt_table(); entry->document != 0; ++entry) {
      if (strcasecmp(entry->name, name) != 0) continue;
      *procedure = entry->procedure;
      *type = entry->type;
      return 0;
    }
  }
  return kUnsupportedFormat;
}

int16_t fmt_print(FormatDocument** current, TokenList* request, TokenList* reply, const void* host_data,
                  size_t host_data_size) {
  FormatModuleProc* procedure = nullptr;
  int16_t type = 0;
  if (int16_t status = fmt_find(request, &procedure, &type); status != 0) return status;
  fmt_free_document(current);
  if (int16_t status = procedure(FMT_VALIDATE, request, nullptr, nullptr, nullptr); status != 0) return status;

  TokenList* copy = copy_request(request);
  if (copy == nullptr) return kUnknownError;
  auto* document = new FormatDocument;
  document->request = copy;
  document->procedure = procedure;
  *current = document;

  if (fmt_is_long_build(type)) srv_release_worker();
  const auto* bytes = static_cast<const uint8_t*>(host_data);
  if (bytes != nullptr) document->host_data.assign(bytes, bytes + host_data_size);
  if (int16_t status = send(*document, FMT_BUILD, nullptr); status != 0) return status;
  return fmt_output(current, reply);
}

int16_t fmt_output(FormatDocument** current, TokenList* reply) {
  if (*current == nullptr) return kInvalidCommand;
  int16_t status = send(**current, FMT_OUTPUT, reply);
  int16_t more = 0;
  tok_get_boolean(reply, tokens::kMore, 0, &more);
  if (more == 0) fmt_free_document(current);
  return status;
}

void fmt_free_document(FormatDocument** current) {
  if (*current == nullptr) return;
  send(**current, FMT_FREE, nullptr);
  delete *current;
  *current = nullptr;
}

void fmt_clear_document(FormatDocument** current) { *current = nullptr; }

int16_t fmt_list_print(TokenList* request, TokenList* reply, void* host_data) {
  FormatModuleProc* procedure = nullptr;
  int16_t type = 0;
  if (int16_t status = fmt_find(request, &procedure, &type); status != 0) return status;
  return procedure(FMT_LIST, request, reply, nullptr, host_data);
}

int16_t fmt_query_print(TokenList* request, TokenList* reply) {
  FormatModuleProc* procedure = nullptr;
  int16_t type = 0;
  if (int16_t status = fmt_find(request, &procedure, &type); status != 0) return status;
  int16_t status = procedure(FMT_VALIDATE, request, nullptr, nullptr, nullptr);
  tok_add_boolean(reply, tokens::kValue, status == 0 ? 1 : 0);
  return 0;
}

}  // namespace foundation
