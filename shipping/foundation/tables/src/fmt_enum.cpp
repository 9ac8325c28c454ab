// ENUM DOCUMENT, ENUM STOCK and ENUM FORMAT over the linked formats.
#include "fmt_table_store.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

constexpr int16_t kInvalidDocumentType = 144;

// Copies the occurrence of id from one list to another as text (an absent item as empty text).
void copy_text(TokenList* from, int16_t id, uint32_t occurrence, TokenList* to) {
  const char* text = "";
  if (tok_get_string(from, id, occurrence, &text) == 0 || text == nullptr) text = "";
  tok_add_string(to, id, text);
}

// The scratch list of one listing, released at its end.
class Scratch {
 public:
  Scratch() : list_(tok_init_instance()) {}
  ~Scratch() {
    if (list_ != nullptr) tok_dispose_instance(list_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  TokenList* get() const { return list_; }

 private:
  TokenList* list_;
};

}  // namespace

int fmt_id_listed(int16_t value, TokenList* list) {
  int16_t id = 0;
  for (uint32_t i = 0; tok_get_short(list, tokens::kId, i, 0, 1, &id) != 0; ++i) {
    if (id == value) return 1;
  }
  return 0;
}

int16_t fmt_enum_documents(TokenList* reply) {
  Scratch scratch;
  if (scratch.get() == nullptr) return 0;
  for (const FormatEntry* entry = fmt_table(); entry->document != 0; ++entry) {
    tok_start_add(scratch.get());
    entry->procedure(FMT_DESCRIBE, nullptr, scratch.get(), nullptr, nullptr);
    int16_t document = 0;
    tok_get_short(scratch.get(), tokens::kId, 0, 0, 1, &document);
    if (fmt_id_listed(document, reply)) continue;
    tok_add_short(reply, tokens::kId, 0, document);
    copy_text(scratch.get(), tokens::kName, 0, reply);
    copy_text(scratch.get(), tokens::kType, 0, reply);
    copy_text(scratch.get(), tokens::kScript, 0, reply);
  }
  return 0;
}

int16_t fmt_enum_stocks(TokenList* reply) {
  Scratch scratch;
  if (scratch.get() == nullptr) return 0;
  for (const FormatEntry* entry = fmt_table(); entry->document != 0; ++entry) {
    tok_start_add(scratch.get());
    entry->procedure(FMT_STOCKS, nullptr, scratch.get(), nullptr, nullptr);
    int16_t stock = 0;
    for (uint32_t k = 0; tok_get_short(scratch.get(), tokens::kId, k, 0, 1, &stock) != 0; ++k) {
      if (fmt_id_listed(stock, reply)) continue;
      tok_add_short(reply, tokens::kId, 0, stock);
      copy_text(scratch.get(), tokens::kName, k, reply);
      copy_text(scratch.get(), tokens::kShortName, k, reply);
      copy_text(scratch.get(), tokens::kLength, k, reply);
      copy_text(scratch.get(), tokens::kWidth, k, reply);
    }
  }
  return 0;
}

int16_t fmt_enum_formats(TokenList* request, TokenList* reply) {
  int16_t document = 0;
  tok_get_short(request, tokens::kDocument, 0, 0, 1, &document);
  bool found = false;
  for (const FormatEntry* entry = fmt_table(); entry->document != 0; ++entry) {
    if (entry->document != document) continue;
    found = true;
    tok_add_string(reply, tokens::kId, entry->name);
    entry->procedure(FMT_VARIANT, nullptr, reply, nullptr, nullptr);
  }
  return found ? 0 : kInvalidDocumentType;
}

}  // namespace foundation
