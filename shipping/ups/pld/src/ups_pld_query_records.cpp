// QUERY RECORD: the records of a transactions or close-out file read back as tokens, the fields
// named by the request's ID items, in pieces of at most 1001 records.
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/tables/switch_table.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_hooks.h"
#include "ups/rating/ups_account_options.h"
#include "ups/data/ups_package_items.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups_link_tokens.h"
#include "ups_pld_pickup.h"

namespace ups {

namespace {

// Reads records back as tokens, in raw file order, from either the server's open transactions file
// or a close-out file opened for the request. ups_query_records turns the requested ids into Field
// rows once, then walks the records and lets add_field encode each field by its key type and
// length. The pickup number is no stored field: it is worked out from the package's kind and the
// numbers of the close-out file. A caller pages through a long file by sending back the last
// ordinal it received.
constexpr int16_t kUnexpectedContent = 2;
constexpr int16_t kInvalidCommand = 3;
constexpr int32_t kRecordsPerAnswer = 1001;
constexpr int16_t kNextDayAirEarly = 24;

struct Field {
  int16_t id;
  uint16_t offset;
  uint16_t length;
  uint16_t key_type;
  int16_t decimals;
};

// Takes the first row with this id, converting the row's stored numbers through field_u16. An id
// without a row gives nothing, and the query then leaves it out without an error.
std::optional<Field> field_row(const foundation::SwitchTable& table, int16_t id) {
  for (size_t i = 0; i < table.rows; ++i) {
    FieldRow row = table.row(i);
    if (static_cast<int16_t>(field_u16(row.id)) != id) continue;
    return Field{id, field_u16(row.offset), field_u16(row.length), field_u16(row.key_type),
                 static_cast<int16_t>(field_u16(row.decimals))};
  }
  return std::nullopt;
}

void add_field(TokenList* reply, const Field& field, std::span<const uint8_t> record) {
  // A field that would reach past the end of this record is left out of the reply, not cut.
  if (size_t{field.offset} + field.length > record.size() || field.length == 0) return;
  const uint8_t* at = record.data() + field.offset;
  if (field.key_type == kKeyTypeUnsignedBinary && (field.length == 1 || field.length == 2)) {
    // One byte is widened as unsigned, two bytes are read as signed: 0xFF gives 255, 0xFF 0xFF
    // gives -1.
    int16_t value = field.length == 1 ? at[0] : load_as<int16_t>(at);
    foundation::tok_add_short(reply, field.id, field.decimals, value);
  } else if (field.key_type == kKeyTypeUnsignedBinary && field.length == 4) {
    foundation::tok_add_long(reply, field.id, field.decimals, load_as<int32_t>(at));
  } else {
    const char* text = reinterpret_cast<const char*>(at);
    link_tokens::add_text(reply, field.id, std::string(text, strnlen(text, field.length)));
  }
}

bool waybill_shipper(int16_t shipper_id) {
  const foundation::ShipperTable& table = ups_server().shippers;
  size_t index = 0;
  // pld_shipper_at copies a whole UpsShipperRecord, so smaller table records must be turned away
  // first.
  if (table.record_size < sizeof(foundation::UpsShipperRecord)) return false;
  if (foundation::shp_find_shipper(nullptr, shipper_id, 0, &table, &index, 0) != 0) return false;
  return ups_shipper_waybill(pld_shipper_at(table, index));
}

}  // namespace

int16_t ups_query_records(TokenList* request, TokenList* reply) {
  const char* given = link_tokens::text(request, link_tokens::kFileName);
  if (given == nullptr) return kInvalidCommand;
  std::string path;
  bool transactions = false;
  if (!pld_checked_record_file(given, path, transactions)) return kUnexpectedContent;
  UpsServer& server = ups_server();
  // Declared out here so that file can point to it for the rest of the call.
  TransactionFile named;
  TransactionFile* file = &server.transactions;
  if (!transactions) {
    uint16_t status = 0;
    if (!trn_open(path.c_str(), kTrnCloseOutFile, ups_item_types(), named, status, false, {})) return kUnexpectedContent;
    file = &named;
  }
  if (!file->is_open()) return kUnexpectedContent;
  trn_release_worker();

  std::vector<Field> fields;
  bool pickup = false;
  for (uint32_t n = 0;; ++n) {
    int32_t id = 0;
    if (!link_tokens::has(request, link_tokens::kId, n)) break;
    link_tokens::number(request, link_tokens::kId, id, n);
    if (id == link_tokens::kPkupNbr) pickup = true;
    else if (std::optional<Field> row = field_row(server.switches, static_cast<int16_t>(id))) fields.push_back(*row);
  }
  // The ordinal of the last record the caller has; -1 means start at the first. Without an offset,
  // ordinals 0 to 1000 are answered; offset 1000 then continues at 1001. The record count is sent
  // just when no offset was given.
  int32_t after = -1;
  if (!link_tokens::number(request, link_tokens::kOffset, after)) {
    after = -1;
    link_tokens::add_long(reply, link_tokens::kNumPc, static_cast<int32_t>(trn_count(*file)));
  }
  const std::array<std::string, 4> numbers = transactions ? std::array<std::string, 4>{} : pld_pickup_numbers(*file);

  int32_t ordinal = -1, answered = 0;
  std::span<const uint8_t> record;
  uint32_t position = 0;
  for (int ok = trn_raw_first(*file, record, position); ok && answered < kRecordsPerAnswer;
       ok = trn_raw_next(*file, record, position)) {
    // Skipped records must be counted too, as ordinals run from the start of the file.
    if (++ordinal <= after) continue;
    ++answered;
    link_tokens::add_long(reply, link_tokens::kOffset, ordinal);
    for (const Field& field : fields) add_field(reply, field, record);
    if (!pickup) continue;
    UpsPackageRecord package{};
    std::memcpy(&package, record.data(), std::min(record.size(), sizeof package));
    std::optional<PickupKind> kind = pld_pickup_kind(package, waybill_shipper(package.shipper_id));
    if (kind && package.service != kNextDayAirEarly)
      link_tokens::add_text(reply, link_tokens::kPkupNbr, numbers[*kind]);
  }
  return 0;
}

}  // namespace ups
