// Messages 6, 7 and 8.
#include "formats/frame/document_description.h"

#include "foundation/ipc/token_stubs.h"
#include "frame_tokens.h"

namespace fmtframe {

// Turns a module's description data into reply tokens: its document, the stocks it prints on and
// its variant. The name token serves all three kinds of reply, so a reader tells them apart by the
// message it sent.
void frame_describe(TokenList* reply, const DocumentDescription& description) {
  foundation::tok_add_string(reply, tokens::kName, description.name);
  foundation::tok_add_short(reply, tokens::kId, 0, description.document);
  foundation::tok_add_short(reply, tokens::kType, 0, description.type);
  foundation::tok_add_string(reply, tokens::kScript, description.script);
}

void frame_add_stocks(TokenList* reply, std::span<const StockDescription> stocks) {
  constexpr int16_t kInches = 3;  // the sizes are thousandths of an inch
  // Each stock adds the same five tokens in the same order, so the n-th occurrence of an id
  // belongs to the n-th stock. Leaving one out for a single stock would shift the values of those
  // after it.
  for (const StockDescription& stock : stocks) {
    foundation::tok_add_string(reply, tokens::kName, stock.name);
    foundation::tok_add_string(reply, tokens::kShortName, stock.short_name);
    foundation::tok_add_short(reply, tokens::kId, 0, stock.id);
    foundation::tok_add_long(reply, tokens::kLength, kInches, stock.length);
    foundation::tok_add_long(reply, tokens::kWidth, kInches, stock.width);
  }
}

void frame_add_variant(TokenList* reply, const char* name) { foundation::tok_add_string(reply, tokens::kName, name); }

}  // namespace fmtframe
