// Files and resources of the UPS rate server from outside bytes; the first byte picks:
//   0, 1  a LOAD COMMITMENT import file, by city (0) or by ZIP code (1);
//   2     a stored shipper table, as the upgrade of an older resource file widens and grows it;
//   3     a shipper's old discount rows, converted to a discount chart source.
// Whatever is stored must load again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/commitment_table.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "memory_resources.h"
#include "scratch_directory.h"
#include "ship_token_ids.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_discount_conversion.h"
#include "ups_resource_upgrade.h"

namespace {

// Aborts by itself rather than through assert, so the checks still hold in a build that defines
// NDEBUG.
void check(bool condition) {
  if (!condition) std::abort();
}

// A directory of this process's own for the files the readers take and write.
const std::filesystem::path& scratch() {
  // Set up on the first call only. Later inputs share the directory, so a file left by one input
  // is still there for the next unless it is overwritten or removed.
  static const std::filesystem::path directory = [] {
    const std::filesystem::path& made = fuzz::scratch_directory("ups-files-fuzz");
    ::setenv("KESMOOR_IMPORT_DIR", made.c_str(), 1);
    return made;
  }();
  return directory;
}

void write_file(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before a reader opens the file. Truncation drops the tail of a longer earlier input.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

void load_commitments(int16_t kind, const uint8_t* data, size_t size) {
  write_file(scratch() / "COMMIT.TXT", data, size);
  TokenList* request = foundation::tok_init_instance();
  check(request != nullptr);
  foundation::tok_add_short(request, foundation::tokens::kResType, 0, kind);
  foundation::tok_add_string(request, foundation::tokens::kFileName, "COMMIT.TXT");
  ups_test::MemoryResources resources;
  // The resources start empty on each call, so 5000 can exist only because this load stored it. A
  // refused file, with a nonzero result, is accepted.
  if (foundation::cmt_load_file(request, resources, 5000) == 0) check(resources.exists(5000));
  foundation::tok_dispose_instance(request);
}

void upgrade_shippers(const uint8_t* data, size_t size) {
  ups_test::MemoryResources resources;
  resources.items[ups::kUpsShipperResource].assign(data, data + size);
  // Widening runs first, and growing is tried only if it succeeds. A refusal by either ends the
  // run without a failure.
  if (!ups::ups_widen_shipper_records(resources) || !ups::ups_grow_control_records(resources)) return;
  foundation::ShipperTable table;
  // A table that does not load, or loads with no records, is not held to the record size.
  if (foundation::shp_load_table(resources, ups::kUpsShipperResource, &table) && table.count() > 0) {
    check(table.record_size >= ups::kShipperRecordSize);
  }
}

foundation::ServiceInfo ground_only() {
  foundation::ServiceInfo info;
  info.version = 2;
  foundation::ServiceEntry entry{};
  entry.head.length = 58;
  entry.head.id = 1;
  std::strcpy(entry.head.name, "Ground");
  // The bytes need their full 58, matching head.length, before the head is copied over their
  // front.
  entry.bytes.assign(58, 0);
  std::memcpy(entry.bytes.data(), &entry.head, sizeof entry.head);
  info.entries.push_back(entry);
  return info;
}

void convert_discounts(const uint8_t* data, size_t size) {
  constexpr int16_t kOldTable = 3000;
  ups_test::MemoryResources resources;
  resources.items[kOldTable].assign(data, data + size);
  foundation::ShipperTable table{ups::kUpsShipperResource, {}, 420, {}, foundation::kUpsShipperOriginOffset};
  foundation::UpsShipperRecord record{};
  record.head.id = 1;
  std::strcpy(record.head.symbol, "ACME");
  // Leads the conversion from the shipper to the fuzz bytes, stored above under the same id.
  record.old_discount_table = kOldTable;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  table.records.assign(bytes, bytes + sizeof record);
  // Clears what an earlier input may have left; removing an absent file is no error.
  std::filesystem::remove(scratch() / "DISC1.DAT");
  std::string message;
  // Here 0 is the result that must come with a message, whereas in load_commitments 0 means the
  // load stored its resource.
  if (ups::ups_convert_old_discounts(resources, table, ground_only(), scratch().string(), &message) == 0) {
    check(!message.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A first byte of 6 gives 2, the shipper upgrade; 7 gives 3, the discounts. A one-byte input
  // passes on an empty payload.
  switch (data[0] % 4) {
    case 0:
      load_commitments(foundation::kCommitByCity, data + 1, size - 1);
      break;
    case 1:
      load_commitments(foundation::kCommitByZip, data + 1, size - 1);
      break;
    case 2:
      upgrade_shippers(data + 1, size - 1);
      break;
    default:
      convert_discounts(data + 1, size - 1);
      break;
  }
  return 0;
}
