// QUERY RECORD: chosen fields of a close-out file's records, a thousand at a time.
#include <cstring>
#include <string>

#include "dhl_request_handlers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_threads.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_listings.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr size_t kMaxRecords = 1000;
constexpr int16_t kStatusCannotOpen = 2;

// Low byte first: the bytes 0x2C, 0x01 give 44 + 256 = 300.
uint16_t u16(const uint8_t (&bytes)[2]) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Takes the TOKEN_ID values in the request's order until the first missing one. An id no row has
// is passed over, as is 0, and an id given twice is sent twice.
std::vector<FieldRow> chosen_fields(TokenList* request, const std::vector<FieldRow>& rows) {
  std::vector<FieldRow> chosen;
  for (uint32_t n = 0;; ++n) {
    int32_t id = 0;
    if (foundation::tok_get_long(request, TOKEN_ID, n, 0, 1, &id) == 0) break;
    for (const FieldRow& row : rows) {
      if (u16(row.id) == id && id != 0) chosen.push_back(row);
    }
  }
  return chosen;
}

void add_field(TokenList* reply, const FieldRow& row, std::span<const uint8_t> record) {
  const int16_t id = static_cast<int16_t>(u16(row.id));
  const size_t offset = u16(row.offset), length = u16(row.length);
  const int16_t decimals = static_cast<int16_t>(u16(row.decimals));
  // A field that would end beyond this record is left out: offset 60 and length 8 need 68 bytes,
  // so a record of 64 sends nothing for it.
  if (offset + length > record.size()) return;
  const uint8_t* at = record.data() + offset;
  // The field's length picks the reply's type. Two bytes without decimals go out as a boolean, so
  // a stored 5 arrives as true; with decimals they go out as a short.
  if (length == 2) {
    int16_t value;
    std::memcpy(&value, at, 2);
    if (decimals == 0) {
      foundation::tok_add_boolean(reply, id, value != 0);
    } else {
      foundation::tok_add_short(reply, id, decimals, value);
    }
  } else if (length == 4) {
    int32_t value;
    std::memcpy(&value, at, 4);
    foundation::tok_add_long(reply, id, decimals, value);
  } else if (length == 1) {
    const char text[2] = {static_cast<char>(*at), '\0'};
    foundation::tok_add_string(reply, id, text);
  } else {
    // Text may fill its field without a terminator, so strnlen keeps the read inside the field.
    foundation::tok_add_string(reply, id, std::string(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), length)).c_str());
  }
}

}  // namespace

int16_t dhl_query_record(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  const char* name = nullptr;
  if (foundation::tok_get_string(request, TOKEN_FILENAME, 0, &name) == 0 || name == nullptr) return kStatusInvalidCommand;
  std::string path;
  // An overlong name and one the path check refuses get the same status as a file that will not
  // open.
  if (std::strlen(name) > 12 || !trn_checked_close_out_path(name, dhl_transactions_place().directory, false, path)) {
    return kStatusCannotOpen;
  }
  TransactionFile file;
  uint16_t status = 0;
  const std::vector<FieldRow> rows = dhl_field_rows();
  if (trn_open(path.c_str(), kTrnCloseOutFile, foundation::dhl_item_types(), file, status, false, rows) != 1) {
    return kStatusCannotOpen;
  }
  foundation::srv_release_worker();
  const std::vector<FieldRow> chosen = chosen_fields(request, rows);
  int32_t offset = 0;
  foundation::tok_get_long(request, TOKEN_OFFSET, 0, 0, 1, &offset);
  // The record count goes with the first page only, the one asked for with offset 0 or none.
  if (offset == 0) foundation::tok_add_long(reply, TOKEN_NUMPC, 0, static_cast<int32_t>(trn_count(file)));
  std::span<const uint8_t> record;
  uint32_t position = 0;
  int found = trn_raw_first(file, record, position);
  // The offset is the position of the last record the client received. With records at 100, 180
  // and 260, an offset of 180 stops the loop at 180 and the step after it moves on to 260. An
  // offset matching no record runs to the end and gives an empty page with status 0.
  if (offset != 0) {
    while (found == 1 && position != static_cast<uint32_t>(offset)) found = trn_raw_next(file, record, position);
    if (found == 1) found = trn_raw_next(file, record, position);
  }
  // A file of 2500 records takes three requests: 1000, 1000 and 500. Each record starts with its
  // own TOKEN_OFFSET, which marks where its fields begin and lets the client ask for the next
  // page.
  for (size_t n = 0; found == 1 && n < kMaxRecords; ++n) {
    foundation::tok_add_long(reply, TOKEN_OFFSET, 0, static_cast<int32_t>(position));
    for (const FieldRow& row : chosen) add_field(reply, row, record);
    found = trn_raw_next(file, record, position);
  }
  trn_close(file);
  return 0;
}

}  // namespace dhl
