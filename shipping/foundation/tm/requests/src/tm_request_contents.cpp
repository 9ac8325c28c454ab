// A package's export data: commodity lines and customs details from the request's tokens.
#include <cstring>

#include "foundation/tm/tm_request_shipments.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_status.h"
#include "foundation/ipc/tm_request_tokens.h"

namespace {

using namespace trn_tokens;

constexpr int16_t kFtsrElectronicFiling = 39;

// Texts fill their field from the left; one that fills it has no terminator.
template <size_t N>
bool read_text(TokenList* request, int16_t id, uint32_t k, char (&field)[N]) {
  if (!has(request, id, k)) return false;
  const char* value = text(request, id, k);
  // Only the text's own bytes are copied and the rest of the field keeps its content, so callers
  // pass structs that were zeroed first.
  std::memcpy(field, value, strnlen(value, N));
  return true;
}

bool read_long(TokenList* request, int16_t id, uint32_t k, int16_t decimals, int32_t& field) {
  return long_value(request, id, k, decimals, field);
}

bool read_short(TokenList* request, int16_t id, uint32_t k, int16_t& field) {
  return short_value(request, id, k, 0, field);
}

bool read_flag(TokenList* request, int16_t id, uint32_t k, int16_t& field) {
  bool flag = false;
  if (!boolean(request, id, k, flag)) return false;
  // A flag given as false still counts as present, so it alone is enough to make a line.
  field = flag ? 1 : 0;
  return true;
}

// Line k of the request; false when it carries none of the line's tokens.
bool read_line(TokenList* request, uint32_t k, CommodityLineData& line) {
  line = CommodityLineData{};
  // The |= runs each reader even after one has found its token; a short-circuiting || would leave
  // the later fields unread.
  bool any = read_text(request, kProdId, k, line.product_id);
  any |= read_long(request, kQuantity, k, 3, line.quantity);
  any |= read_long(request, kUnitWt, k, 3, line.unit_weight);
  any |= read_flag(request, kKg, k, line.kg);
  any |= read_long(request, kUnitVal, k, 2, line.unit_value);
  any |= read_text(request, kContDesc, k, line.description);
  any |= read_short(request, kManfCtry, k, line.country_of_manufacture);
  any |= read_text(request, kHarmCode, k, line.harmonized_code);
  any |= read_text(request, kLicense, k, line.license);
  any |= read_long(request, kExpDate, k, 0, line.expiry_date);
  any |= read_text(request, kEccn, k, line.eccn);
  any |= read_text(request, kUnitMeas, k, line.unit_of_measure);
  return any;
}

template <typename Data>
bool add_child(const TransactionFile& file, TransactionItem& package, int16_t type, const Data& data) {
  TransactionItem* child = trn_child(file, package, type, true, nullptr);
  // The item's size comes from the file's types, not from Data, so it is checked before the copy
  // behind the header.
  if (child == nullptr || child->length() < sizeof(ItemHeader) + sizeof data) return false;
  std::memcpy(child->bytes().data() + sizeof(ItemHeader), &data, sizeof data);
  return true;
}

}  // namespace

// Whole units and the remaining thousandths are multiplied apart, and only the second part is
// rounded. For 1500 thousandths at 333 cents: 1 x 333, plus (500 x 333 + 999) / 1000 = 167, makes
// 500 for an exact 499.5.
int64_t trn_commodity_value(int32_t quantity, int32_t unit_value) {
  const int64_t q = quantity, v = unit_value;
  return q / 1000 * v + (q % 1000 * v + 999) / 1000;
}

uint16_t trn_read_content_lines(TokenList* request, const TransactionFile& file, TransactionItem& package) {
  int64_t lines_value = 0;
  uint32_t lines = 0;
  // Occurrences are counted per token: one that the first line leaves out and the second gives is
  // still occurrence 0 and lands in the first line. The loop ends at the first k that no token
  // reaches.
  for (CommodityLineData line; read_line(request, lines, line); ++lines) {
    const int64_t value = trn_commodity_value(line.quantity, line.unit_value);
    lines_value += value;
    // Values no 32-bit field can hold cannot match a declared one.
    if (value != static_cast<int32_t>(value) || lines_value != static_cast<int32_t>(lines_value))
      return kTrnInconsistentCustomsValue;
    line.line_value = static_cast<int32_t>(value);
    // Lines go into the tree as they are read, and a later error return does not take them out
    // again.
    if (!add_child(file, package, kItemTypeCommodityLine, line)) return kTrnCannotAddRecord;
  }

  ExportDetailData detail{};
  bool any = read_short(request, kDestCtry, 0, detail.destination_country);
  any |= read_text(request, kPkgDesc, 0, detail.package_description);
  any |= read_text(request, kCustomsId, 0, detail.customs_id);
  any |= read_text(request, kSpecInst, 0, detail.special_instructions);
  any |= read_flag(request, kRelated, 0, detail.related);
  // These three results are kept apart from any because the rules below depend on which of them
  // was given.
  const bool has_sed = read_short(request, kSedType, 0, detail.sed_type);
  const bool has_customs_value = read_long(request, kCustomsVal, 0, 2, detail.customs_value);
  const bool has_ftsr = read_short(request, kFtsr, 0, detail.ftsr);
  // One commodity line is enough to go on, so a package with lines also gets a customs details
  // child, even when no detail token was sent.
  if (!any && !has_sed && !has_customs_value && !has_ftsr && lines == 0) return kTrnOk;
  if (has_sed && has_ftsr) return kTrnFtsrNotAllowed;
  if (!has_sed && has_ftsr && detail.ftsr == kFtsrElectronicFiling) return kTrnFtsrIsElectronicFiling;
  // With no lines, or lines worth 0, a declared customs value stands as given. Otherwise lines of
  // 500 and 250 cents fill in 750 when none was declared, while a declared 700 gives 275. The cast
  // fits because the sum was checked after each line.
  if (lines_value != 0) {
    if (!has_customs_value) detail.customs_value = static_cast<int32_t>(lines_value);
    if (detail.customs_value != lines_value) return kTrnInconsistentCustomsValue;
  }
  return add_child(file, package, kItemTypeExportDetail, detail) ? kTrnOk : kTrnCannotAddRecord;
}
