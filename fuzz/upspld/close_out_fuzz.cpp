// Close-out files from outside bytes: the input is a run of stored records, each a 16-bit length
// and its bytes (padded with zeros to the file's shortest record, as the record manager keeps
// them), stored through the record manager in a new close-out file of the test shipper's day. The
// readers then take the file: the PLD numbers and pickup numbers of its tag record, the PLD file
// written from it, the renumbering of its PLD page, QUERY RECORD and QUERY SHIPFILE.
//
// A PLD file that was written is made of whole records of their lengths, in their order, and the
// "*B" record counts its shipments; one that was not leaves no file behind.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_log.h"
#include "memory_resources.h"
#include "scratch_directory.h"
#include "tm_btrieve.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_server_state.h"
#include "ups/pld/ups_pld_file.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups_pld_pickup.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr int16_t kShipperId = 7;
constexpr uint32_t kShipDay = 16862u << 16;  // 1 March 2026
constexpr size_t kShortestRecord = 620 + 2;
constexpr size_t kMostRecords = 16;
constexpr int16_t kNumPc = 56, kId = 118, kPkupNbr = 172, kFileName = 197, kOffset = 250;

void quiet(const char*) {}

foundation::UpsShipperRecord pld_shipper() {
  foundation::UpsShipperRecord s{};
  s.head.id = kShipperId;
  s.head.in_use = 1;
  s.head.configured = 1;
  s.head.country = 998;
  std::snprintf(s.head.company, sizeof s.head.company, "%s", "Kesmoor Test Co");
  std::snprintf(s.head.contact, sizeof s.head.contact, "%s", "Pat Sender");
  s.head.owned_resource = 2100;
  std::snprintf(s.account, sizeof s.account, "%s", "12 999XAA1");
  std::snprintf(s.employer_id, sizeof s.employer_id, "%s", "31-1234567");
  std::snprintf(s.pld_mailbox, sizeof s.pld_mailbox, "%s", "box42");
  s.zone_structure = 0x0200;  // PLD
  s.pld_book1 = 1234567;
  s.pld_book2 = 7654321;
  return s;
}

FieldRow field_row(uint16_t id, uint16_t offset, uint16_t length, uint16_t type) {
  FieldRow r{};
  store_as<uint16_t>(r.id, id);
  store_as<uint16_t>(r.offset, offset);
  store_as<uint16_t>(r.length, length);
  store_as<uint16_t>(r.key_type, type);
  r.flags = 1;
  return r;
}

struct Place {
  std::string directory;  // with its separator
  std::string name;       // of the close-out file
  std::string path() const { return directory + name; }
};

// The server state once: the shipper (without PLD in the table, so that QUERY SHIPFILE walks the
// file), fields for QUERY RECORD, and the directory of the close-out files.
const Place& place() {
  static const Place* one = [] {
    const std::filesystem::path& dir = fuzz::scratch_directory("pld-close-out-fuzz");
    ::setenv("WINDIR", dir.c_str(), 1);
    ::setenv("REGISTRY_DIR", (dir / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (dir / "pipes").c_str(), 1);
    ::setenv("OBJECT_NAMESPACE", ("pld-close-out-fuzz-" + std::to_string(::getpid())).c_str(), 1);
    ::setenv("BT_PROCDIR", dir.c_str(), 1);
    trn_set_log_sink(quiet);
    char message[256] = {};
    check(trn_bind_engine(message, sizeof message, false) == 1);

    ups::UpsServer& server = ups::ups_server();
    server.resources = std::make_unique<ups_test::MemoryResources>();
    server.transactions_directory = dir.string() + "/";
    foundation::UpsShipperRecord listed = pld_shipper();
    listed.zone_structure = 0;
    foundation::ShipperTable table;
    table.resource_id = 1000;
    table.record_size = sizeof listed;
    table.records.resize(sizeof listed);
    std::memcpy(table.records.data(), &listed, sizeof listed);
    server.shippers = table;
    const FieldRow rows[] = {field_row(94, 468, 19, kKeyTypeZstring), field_row(78, 36, 2, kKeyTypeUnsignedBinary),
                             field_row(256, 12, 4, kKeyTypeUnsignedBinary), field_row(300, 600, 40, kKeyTypeZstring),
                             FieldRow{}};
    server.switches.bytes.assign(reinterpret_cast<const uint8_t*>(rows),
                                 reinterpret_cast<const uint8_t*>(rows) + sizeof rows);
    server.switches.rows = 4;

    // A file kept open for the process's life keeps the record manager's connection: without one,
    // every open of the close-out file would make the connection anew.
    static TransactionFile keeper;
    uint16_t status = 0;
    check(trn_open((dir / "KEEPER.SHP").c_str(), kTrnCloseOutFile, ups::ups_item_types(), keeper, status, true, {}) == 1);

    auto* made = new Place;
    made->directory = server.transactions_directory;
    char name[64] = {};
    check(trn_file_name(name, sizeof name, kTrnCloseOutFile, "", ups::kUpsCarrier, kShipDay, kShipperId, 0) != 0);
    made->name = name;
    return made;
  }();
  return *one;
}

std::vector<std::vector<uint8_t>> stored_records(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> records;
  size_t at = 0;
  while (at + 2 <= size && records.size() < kMostRecords) {
    const size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    at += 2;
    std::vector<uint8_t> record(data + at, data + at + length);
    at += length;
    if (record.size() < kShortestRecord) record.resize(kShortestRecord, 0);
    records.push_back(std::move(record));
  }
  return records;
}

// A new close-out file holding the records the record manager takes, its tag record read while
// it is still open (another open of the file costs more than the readers): whether it holds the
// PLD information, its pickup numbers each within their width.
bool make_close_out(const Place& where, std::vector<std::vector<uint8_t>>& records) {
  TransactionFile file;
  uint16_t status = 0;
  check(trn_open(where.path().c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, true, {}) == 1);
  for (std::vector<uint8_t>& record : records) {
    char key[trn_btrieve::kKeyLength] = {};
    uint32_t length = static_cast<uint32_t>(record.size());
    trn_btrieve::call(trn_btrieve::kInsert, file.position_block.get(), record.data(), &length, key, 0);
  }
  ups::PldTagInfo info{};
  const bool has_info = ups::pld_read_tag_info(file, info);
  const std::array<std::string, 4> numbers = ups::pld_pickup_numbers(file);
  for (const std::string& number : numbers) check(number.size() <= ups::kPickupNumberWidth);
  trn_close(file);
  return has_info;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The PLD file's records: the header, "*A" and "*B", then records of the shipment kinds, each of
// its own length, up to the end exactly; the "*B" record's count is the number of "*D" records.
void check_pld_file(const std::string& bytes) {
  static const std::map<std::string, size_t> kLengths = {
      {"*D", 519}, {"*E", 272}, {"*I", 287}, {"*K", 457}, {"*L", 589}};
  check(bytes.size() >= 68 + 56 + 18);
  check(bytes.compare(0, 4, "0003") == 0 && bytes.compare(68, 2, "*A") == 0 && bytes.compare(124, 2, "*B") == 0);
  const std::string count = bytes.substr(136, 6);
  check(count.find_first_not_of("0123456789") == std::string::npos);
  long shipments = 0;
  for (size_t at = 142; at < bytes.size();) {
    auto kind = kLengths.find(bytes.substr(at, 2));
    check(kind != kLengths.end());
    if (kind->first == "*D") ++shipments;
    at += kind->second;
    check(at <= bytes.size());
  }
  check(std::stol(count) == shipments % 1000000);
}

void check_pld(const Place& where, bool has_info) {
  std::string pld_name = where.name;
  pld_name[6] = '`';
  pld_name.replace(9, std::string::npos, "PLD");
  const std::string pld_path = where.directory + pld_name;
  std::string written;
  const int16_t result = ups::pld_write_file(pld_shipper(), where.path(), &written);
  check(result == 0 || result == 2);
  if (!has_info) check(result == 2);
  if (result == 0) {
    check(written == pld_path);
    check_pld_file(read_all(pld_path));
    std::filesystem::remove(pld_path);
  } else {
    check(!std::filesystem::exists(pld_path) && !std::filesystem::exists(pld_path + ".part"));
  }
}

// The close-out's next PLD page, from a control record of the shipper that starts again each time:
// once stored, it is the page that reads back.
void renumber(const Place& where) {
  ups::UpsServer& server = ups::ups_server();
  server.resources->remove(pld_shipper().head.owned_resource);
  const int16_t result = ups::ups_next_pld_page(0, where.path().c_str());
  check(result == 0 || result == 2 || result == 50);
  if (result != 0) return;
  TransactionFile file;
  uint16_t status = 0;
  check(trn_open(where.path().c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, false, {}) == 1);
  ups::PldTagInfo info{};
  check(ups::pld_read_tag_info(file, info));
  check(info.sequence == 1 && info.book == pld_shipper().pld_book1 && info.page == 1);
  trn_close(file);
}

void query_records(const Place& where, bool from_start) {
  TokenList* request = foundation::tok_init_instance();
  TokenList* reply = foundation::tok_init_instance();
  check(request != nullptr && reply != nullptr);
  foundation::tok_add_string(request, kFileName, where.name.c_str());
  if (!from_start) foundation::tok_add_long(request, kOffset, 0, 0);
  const int16_t fields[] = {94, 78, 256, 300, kPkupNbr};
  for (int16_t id : fields) foundation::tok_add_long(request, kId, 0, id);
  const int16_t result = ups::ups_query_records(request, reply);
  check(result == 0 || result == 2);
  if (result == 0 && from_start) {
    int32_t total = -1;
    check(foundation::tok_get_long(reply, kNumPc, 0, 0, 1, &total) != 0 && total >= 0);
  }
  foundation::tok_dispose_instance(request);
  foundation::tok_dispose_instance(reply);
}

void query_pickup_records(const Place& where) {
  TokenList* request = foundation::tok_init_instance();
  TokenList* reply = foundation::tok_init_instance();
  check(request != nullptr && reply != nullptr);
  foundation::tok_add_string(request, kId, where.name.c_str());
  const int16_t result = ups::ups_query_pickup_records(request, reply);
  check(result == 0 || result == 2);
  foundation::tok_dispose_instance(request);
  foundation::tok_dispose_instance(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Place& where = place();
  std::vector<std::vector<uint8_t>> records = stored_records(data, size);
  const bool has_info = make_close_out(where, records);

  check_pld(where, has_info);
  renumber(where);
  query_records(where, true);
  query_records(where, false);
  query_pickup_records(where);

  TransactionFile last;
  trn_close_delete(last, where.path().c_str());
  return 0;
}
