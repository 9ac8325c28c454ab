// The table of a module whose document goes whole to a page printer loaded with one of its own
// stocks: checked on message 2, written on message 4, with nothing to do on messages 1, 3 and 5.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "formats/frame/document_description.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace fmtframe {

using StockFormPrinter = int16_t (*)(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

// The ids of the stocks, in the order they are described.
template <const auto& Stocks>
inline constexpr auto kStockFormIds = [] {
  std::array<int16_t, std::size(Stocks)> ids{};
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = Stocks[i].id;
  return ids;
}();

template <const auto& Stocks>
int16_t frame_stock_form_validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kStockFormIds<Stocks>, 0, 0, 0});
}

template <StockFormPrinter Print>
int16_t frame_stock_form_output(const ModuleCall& call) {
  return Print(call.request, call.reply, call.host);
}

template <const auto& Stocks, StockFormPrinter Print>
constexpr ModuleDispatch frame_stock_form_module(const DocumentDescription& document, InitOrder init_order) {
  return {.document = document,
          .stocks = Stocks,
          .variant_name = kStandardVariant,
          .init_order = init_order,
          .validate = frame_stock_form_validate<Stocks>,
          .output = frame_stock_form_output<Print>};
}

}  // namespace fmtframe
