// LIST BAND, LIST UNBAND and DEL.
#include "foundation/tm/tm_request_listings.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "foundation/base/date.h"
#include "foundation/ipc/tm_request_tokens.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_fs.h"
#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_status.h"

namespace {

// Answers listing requests with NAME and ID tokens in the reply, and deletes the close-out files a
// request names. Open days come from a walk over the raw records of the transactions file, while
// close-out files are found by name in the directory. The ID given for a close-out file is its
// path, which the delete request takes back and checks before it removes anything.
constexpr int kDateLayout = 1;

void add_day(TokenList* reply, uint32_t day, const char* suffix) {
  char date[foundation::kDateTextSize];
  foundation::date_format(kDateLayout, day, nullptr, date, sizeof date);
  char name[foundation::kDateTextSize + 16];
  std::snprintf(name, sizeof name, "%s%s", date, suffix);
  trn_tokens::add_text(reply, trn_tokens::kName, name);
}

// Whether the first shipment of the close-out file (in key order) has the value in its SERVICE
// field; a file that does not open is kept.
bool first_shipment_matches(const std::string& path, std::span<const ItemTypeEntry> types, int32_t value) {
  TransactionFile file;
  uint16_t status = 0;
  if (!trn_open(path.c_str(), kTrnCloseOutFile, types, file, status, false, {})) return true;
  std::span<const uint8_t> record;
  uint32_t position = 0;
  // An empty file or a record shorter than the header does not match. The value is compared in 16
  // bits, as the header field holds it.
  return trn_raw_first(file, record, position) && record.size() >= sizeof(RecordHeader) &&
         load_as<RecordHeader>(record.data()).match_value == static_cast<uint16_t>(value);
}

}  // namespace

uint16_t trn_list_bands(TransactionFile& transactions, int shipper, int32_t match_value, TokenList* reply) {
  if (transactions.is_open() && !transactions.is_transactions()) return kTrnUnexpectedContent;
  trn_release_worker();
  // The set holds a day once however many shipments it has, and its order puts the latest day
  // first in the reply.
  std::set<uint32_t, std::greater<>> days;
  std::span<const uint8_t> record;
  uint32_t position = 0;
  for (int ok = trn_raw_first(transactions, record, position); ok; ok = trn_raw_next(transactions, record, position)) {
    if (record.size() < sizeof(RecordHeader)) continue;
    const RecordHeader head = load_as<RecordHeader>(record.data());
    // A negative match_value means no filter. The low half of ship_date is cleared before the
    // insert, so 0x12345678 and 0x12340001 both count as day 0x12340000.
    if (head.shipper_id == shipper && head.dontband == 0 &&
        (match_value < 0 || head.match_value == static_cast<uint16_t>(match_value)))
      days.insert(head.ship_date & 0xFFFF0000u);
  }
  // The loop ends in the same way at the end of the file and on a read error; only last_status
  // tells them apart. It is tested before the reply gets its first day.
  if (transactions.last_status != kTrnOk) return transactions.last_status;
  for (uint32_t day : days) {
    add_day(reply, day, "");
    trn_tokens::add_long(reply, trn_tokens::kId, 0, static_cast<int32_t>(day));
  }
  return kTrnOk;
}

uint16_t trn_list_unbanded(const TrnCloseOutSelection& selection, const std::string& directory,
                           std::span<const ItemTypeEntry> types, bool descending, TokenList* reply) {
  char pattern[64];
  // A selection that gives no file name lists nothing, which is not an error.
  if (!trn_file_name(pattern, sizeof pattern, kTrnCloseOutFile, "", selection.carrier, selection.day, selection.shipper,
                     selection.sequence))
    return kTrnOk;
  std::vector<std::string> names = trn_matching_files(directory, pattern);
  // The names arrive sorted in ascending order, so reversing them is enough.
  if (descending) std::reverse(names.begin(), names.end());
  for (const std::string& name : names) {
    TrnFileNameParts parts{};
    if (!trn_parse_file_name(name.c_str(), parts)) continue;
    const std::string path = directory + name;
    // The file is opened only when a match value is asked for; otherwise the name alone decides.
    if (selection.match_value >= 0 && !first_shipment_matches(path, types, selection.match_value)) continue;
    char suffix[16];
    // Sequences are shown one higher than in the file name: sequence 0 becomes " #1".
    std::snprintf(suffix, sizeof suffix, " #%hd", static_cast<short>(parts.sequence + 1));
    add_day(reply, parts.ship_date, suffix);
    trn_tokens::add_text(reply, trn_tokens::kId, path.c_str());
  }
  return kTrnOk;
}

uint16_t trn_list_closed_days(int carrier, int shipper, const std::string& directory, TokenList* reply) {
  TrnCloseOutSelection selection;
  selection.carrier = carrier;
  selection.shipper = shipper;
  return trn_list_unbanded(selection, directory, {}, false, reply);
}

uint16_t trn_delete_id_files(TokenList* request, const std::string& directory) {
  std::vector<std::string> paths;
  // Every ID is checked before the first file is removed, so one bad name among several leaves
  // them all in place. A request without an ID deletes nothing and succeeds.
  for (uint32_t n = 0; trn_tokens::has(request, trn_tokens::kId, n); ++n) {
    std::string path;
    if (!trn_checked_close_out_path(trn_tokens::text(request, trn_tokens::kId, n), directory, true, path))
      return kTrnFileMissing;
    paths.push_back(std::move(path));
  }
  for (const std::string& path : paths) {
    trn_remove_file(path);
    // A journal left by a crash would otherwise be played into a later file of the name.
    trn_remove_file(path + "-journal");
  }
  return kTrnOk;
}
