// What the PLD and link tests share: the record manager bound once, a scratch directory that is
// also the current one, the server state with one UPS shipper, close-out files built from
// packages, captured log lines and token lists.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/server/server_log.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_shipments.h"
#include "foundation/tm/tm_tags.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/os.h"
#include "memory_resources.h"
#include "record_manager_binding.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_package_record.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/data/ups_server_state.h"

namespace pld_test {

using ups_test::bind_record_manager;

// Where the build put the link library stand-ins.
inline std::string standin_path(bool complete) {
  // Without BIN_DIR the path starts at the current directory. With BIN_DIR=out/bin the incomplete
  // library is out/bin/../hosts/ulinktcp/incomplete/ULINKTCP.so.
  const char* bin = std::getenv("BIN_DIR");
  std::string base = std::string(bin != nullptr ? bin : ".") + "/../hosts/ulinktcp/";
  return base + (complete ? "" : "incomplete/") + "ULINKTCP.so";
}

// Owns one token list for the length of a test. Copying is deleted because two owners would
// dispose of the same list twice. The adding methods return the object, so a request can be built
// in one chain.
class TestList {
 public:
  TestList() : list_(foundation::tok_init_instance()) {}
  ~TestList() { foundation::tok_dispose_instance(list_); }
  TestList(const TestList&) = delete;
  TestList& operator=(const TestList&) = delete;
  operator TokenList*() const { return list_; }  // NOLINT: stands where a list is passed

  // Adds a token that carries an id and no value, which is how the tests start a request.
  TestList& verb(int16_t id) {
    foundation::tok_add(list_, id);
    return *this;
  }
  TestList& add(int16_t id, const std::string& text) {
    foundation::tok_add_string(list_, id, text.c_str());
    return *this;
  }
  TestList& add(int16_t id, int32_t number) {
    foundation::tok_add_long(list_, id, 0, number);
    return *this;
  }
  // Asks for occurrence 0, 1, 2 and so on until one is missing, so the texts come back in
  // occurrence order.
  std::vector<std::string> texts(int16_t id) const {
    std::vector<std::string> all;
    const char* text = "";
    for (uint32_t i = 0; foundation::tok_get_string(list_, id, i, &text) != 0; ++i) all.emplace_back(text);
    return all;
  }
  // A missing token and an empty text both give an empty string; use has() or texts() where the
  // difference matters.
  std::string text(int16_t id, uint32_t occurrence = 0) const {
    const char* text = "";
    return foundation::tok_get_string(list_, id, occurrence, &text) != 0 ? std::string(text) : std::string();
  }
  bool has(int16_t id) const { return foundation::tok_get(list_, id, 0) != 0; }

 private:
  TokenList* list_;
};

// Collects the server's log lines while it lives. The callback holds this object's address, so the
// object must not be copied or moved, and the destructor has to take the callback out before the
// lines go away. The log is one shared instance, so keep a single capture alive at a time.
class LogCapture {
 public:
  LogCapture() {
    foundation::ServerLog::instance().set_display(true, [this](const char* text, uint8_t) { lines.emplace_back(text); });
  }
  ~LogCapture() { foundation::ServerLog::instance().set_display(false, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Matches a whole line, not a part of one.
  bool has(const std::string& line) const {
    for (const std::string& each : lines)
      if (each == line) return true;
    return false;
  }
  // Joins the lines for failure messages, so a failed check shows what was logged instead.
  std::string all() const {
    std::string joined;
    for (const std::string& each : lines) joined += each + "\n";
    return joined;
  }
  std::vector<std::string> lines;
};

// Binary mode keeps carriage returns and the closing 0x1A that the tests compare. A file that
// cannot be opened reads as empty text.
inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Replaces what the file held; the stream closes on return, so the code under test can read it at
// once.
inline void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Stands in the shipper record, in the packages and in the close-out file name alike. These must
// agree, since the pickup query finds the shipper by the number parsed from the name.
constexpr int16_t kShipperId = 7;
// The shipper record names this resource as its owned one, which is how the PLD code reaches the
// control record that set_control stores.
constexpr int16_t kControlResource = 2100;
constexpr int16_t kShipperTableResource = 1000;
// 1 March 2026: day 16862 counted from 1 January 1980 as day 1.
constexpr uint32_t kShipDay = 16862u << 16;

// A domestic package of the test shipper.
// Records renames and directory syncs through the OS-call table while it lives, in order:
// "rename <target's name>" and "sync <directory's inode>".
class RenameSteps {
 public:
  // Starts with an empty list, so steps of an earlier object do not leak in. The replacement calls
  // capture nothing and therefore record into the static list.
  RenameSteps() {
    steps().clear();
    platform::os().rename = [](const char* from, const char* to) {
      // Noted before the real call is made, so a rename that fails is listed too.
      steps().push_back("rename " + std::filesystem::path(to).filename().string());
      return ::rename(from, to);
    };
    platform::os().fsync = [](int fd) {
      struct stat st;
      // Syncs of plain files are passed on but not listed; the tests look at the order of renames
      // and directory syncs.
      if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) steps().push_back("sync " + std::to_string(st.st_ino));
      return ::fsync(fd);
    };
  }
  static std::vector<std::string>& steps() {
    static std::vector<std::string> all;
    return all;
  }
  // Builds the text a sync of this directory would leave in the list, for comparison. An inode is
  // used because fsync receives a descriptor and no path. A directory that does not exist gives a
  // text that no step can equal.
  static std::string sync_of(const std::string& directory) {
    struct stat st;
    return ::stat(directory.c_str(), &st) == 0 ? "sync " + std::to_string(st.st_ino) : "no such directory";
  }

 private:
  // Members are built before the constructor body runs, so this one exists before the calls are
  // replaced, and it goes away with the object.
  platform::OsOverride restore_;
};

inline UpsPackageRecord package(int32_t msn, int32_t bundle, int16_t service = 1) {
  // Zeroed first, so flags such as consignee_billing, cwt_member and groundsaver stay off until a
  // test sets them.
  UpsPackageRecord p{};
  p.msn = msn;
  p.bundle_id = bundle;
  p.ship_date = kShipDay;
  p.shipper_id = kShipperId;
  p.service = service;
  p.pkg_type = kUpsPkgCustomer;
  std::snprintf(p.zone, sizeof p.zone, "%s", "005");
  // Not a whole tenth of a pound, so rounding shows: pld_tenths makes 124 of 12345, and 130 of the
  // billable 13000.
  p.weight = 12345;  // 12.345 lb
  p.billable_weight = 13000;
  p.paytype = 1;
  // Derived from msn, so packages with different numbers can be told apart: msn 42 gives
  // 1Z999AA10000000042.
  std::snprintf(p.tracknbr, sizeof p.tracknbr, "1Z999AA1%010d", msn);
  std::snprintf(p.consignee.company, sizeof p.consignee.company, "%s", "Acme Supply");
  std::snprintf(p.consignee.address1, sizeof p.consignee.address1, "%s", "1 Main St");
  std::snprintf(p.consignee.city, sizeof p.consignee.city, "%s", "Atlanta");
  std::snprintf(p.consignee.state, sizeof p.consignee.state, "%s", "GA");
  std::snprintf(p.consignee.postal, sizeof p.consignee.postal, "%s", "30301");
  p.consignee.country_id = 998;
  // The postal code 30301 followed by four zeros, as a number; change both together.
  p.consignee.zip_number = 303010000;
  p.length = 10;
  p.width = 8;
  p.height = 6;
  p.declared_value = 150;
  return p;
}

// One package for make_close_out with the child items to store under it. The detail is written
// just when export_detail is set; filling it alone has no effect.
struct StoredPackage {
  UpsPackageRecord record;
  std::vector<CommodityLineData> lines;
  bool export_detail = false;
  ExportDetailData detail{};
};

// Gives each test its own directory and server state. Both the current directory and the server
// are process-wide, so tests of this fixture cannot run side by side in one process.
class PldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    bind_record_manager();
    // mkdtemp replaces the X characters in place, so it needs a writable string of our own.
    std::string pattern = (std::filesystem::temp_directory_path() / "upspld_XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    ASSERT_FALSE(dir_.empty());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // Remembered before the change, for TearDown to go back to.
    previous_dir_ = here;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", dir_.c_str(), 1);
    setenv("PIPE_DIR", dir_.c_str(), 1);
    // The process id keeps test processes that run at the same time apart.
    setenv("OBJECT_NAMESPACE", ("upspld-" + std::to_string(getpid())).c_str(), 1);
    ups::UpsServer& server = ups::ups_server();
    auto resources = std::make_unique<ups_test::MemoryResources>();
    // The raw pointer is taken before ownership moves to the server. It is valid until TearDown
    // resets the server's resources.
    resources_ = resources.get();
    server.resources = std::move(resources);
    server.transactions_directory = dir_ + "/";
    // Comes last because it saves the table through resources_.
    set_shipper(shipper_record());
  }
  void TearDown() override {
    ups::UpsServer& server = ups::ups_server();
    server.resources.reset();
    server.shippers = foundation::ShipperTable{};
    server.transactions_directory.clear();
    // Leaves the scratch directory before deleting it. A failure is reported without returning, so
    // the removal below still runs.
    if (chdir(previous_dir_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << previous_dir_;
    std::filesystem::remove_all(dir_);
  }

  static foundation::UpsShipperRecord shipper_record() {
    foundation::UpsShipperRecord s{};
    s.head.id = kShipperId;
    s.head.in_use = 1;
    s.head.configured = 1;
    s.head.country = 998;
    std::snprintf(s.head.company, sizeof s.head.company, "%s", "Kesmoor Test Co");
    std::snprintf(s.head.contact, sizeof s.head.contact, "%s", "Pat Sender");
    std::snprintf(s.head.address1, sizeof s.head.address1, "%s", "9 Dock Rd");
    std::snprintf(s.head.city, sizeof s.head.city, "%s", "Dayton");
    std::snprintf(s.head.state, sizeof s.head.state, "%s", "OH");
    std::snprintf(s.head.postal, sizeof s.head.postal, "%s", "45402");
    std::snprintf(s.head.phone, sizeof s.head.phone, "%s", "9375550100");
    // Without this link the control record set by a test would not be found.
    s.head.owned_resource = kControlResource;
    // The stored form of the account; the commissioning tests expect 999AA1 to be made of it.
    std::snprintf(s.account, sizeof s.account, "%s", "12 999XAA1");
    std::snprintf(s.employer_id, sizeof s.employer_id, "%s", "31-1234567");
    std::snprintf(s.pld_mailbox, sizeof s.pld_mailbox, "%s", "box42");
    s.zone_structure = 0x0200;  // PLD
    // Two different values, so a test notices when the books are swapped or overwritten.
    s.pld_book1 = 1234567;
    s.pld_book2 = 7654321;
    return s;
  }

  // Replaces the whole table with this single record, at index 0, and saves it before handing it
  // to the server, so the stored and the live table start out equal.
  void set_shipper(const foundation::UpsShipperRecord& record) {
    foundation::ShipperTable table;
    table.resource_id = kShipperTableResource;
    table.record_size = sizeof record;
    table.records.resize(sizeof record);
    std::memcpy(table.records.data(), &record, sizeof record);
    ASSERT_TRUE(foundation::shp_save_table(*resources_, table));
    ups::ups_server().shippers = table;
  }
  // Reads the live table; a test of what was saved has to load the table from resources_ instead.
  foundation::UpsShipperRecord shipper() const {
    foundation::UpsShipperRecord record{};
    std::memcpy(&record, ups::ups_server().shippers.records.data(), sizeof record);
    return record;
  }

  void set_control(const foundation::UpsControlRecord& control) {
    std::vector<uint8_t> bytes(sizeof control);
    std::memcpy(bytes.data(), &control, sizeof control);
    resources_->items[kControlResource] = bytes;
  }
  // Needs a control record stored earlier, by set_control or by the code under test.
  foundation::UpsControlRecord control() const {
    foundation::UpsControlRecord control{};
    const std::vector<uint8_t>& bytes = resources_->items.at(kControlResource);
    std::memcpy(&control, bytes.data(), sizeof control);
    return control;
  }

  // The name of the close-out file of the test day with this sequence.
  std::string close_out_name(int sequence = 0) const {
    char name[64] = {};
    // Day and shipper are fixed, so the sequence is what tells several close-out files of one test
    // apart.
    EXPECT_NE(trn_file_name(name, sizeof name, kTrnCloseOutFile, "", ups::kUpsCarrier, kShipDay, kShipperId, sequence), 0);
    return name;
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A close-out file holding the packages, with PLD information and pickup numbers when given.
  std::string make_close_out(const std::vector<StoredPackage>& packages, const ups::PldTagInfo* info,
                             const std::string& pickup = "", int sequence = 0) {
    const std::string file_path = path(close_out_name(sequence));
    TransactionFile file;
    uint16_t status = 0;
    EXPECT_EQ(trn_open(file_path.c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, true, {}), 1) << status;
    for (const StoredPackage& stored : packages) {
      TransactionItem top(kItemTypePackage, sizeof(UpsPackageRecord));
      UpsPackageRecord record = stored.record;
      // The new item already carries its header. Copying it into the record first keeps it from
      // being overwritten when the whole record is copied over the item on the next step.
      std::memcpy(record.tm_header, top.bytes().data(), sizeof record.tm_header);
      std::memcpy(top.bytes().data(), &record, sizeof record);
      if (stored.export_detail) {
        TransactionItem* child = trn_child(file, top, kItemTypeExportDetail, true, nullptr);
        // A child's data begins behind its ItemHeader, which must stay as trn_child left it.
        std::memcpy(child->bytes().data() + sizeof(ItemHeader), &stored.detail, sizeof stored.detail);
      }
      for (const CommodityLineData& line : stored.lines) {
        TransactionItem* child = trn_child(file, top, kItemTypeCommodityLine, true, nullptr);
        std::memcpy(child->bytes().data() + sizeof(ItemHeader), &line, sizeof line);
      }
      // Written after the children are attached, so that one write takes in the whole tree.
      EXPECT_EQ(trn_write(file, top, nullptr), 1) << file.last_status;
    }
    if (info != nullptr) {
      std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(info), sizeof *info);
      EXPECT_EQ(trn_put_tagged_field(file, ups::kPldTagField, bytes), 1);
    }
    if (!pickup.empty()) {
      // A fixed field of 60 bytes: shorter text is followed by zeros, longer text is cut.
      // pld_pickup_numbers later splits it into four equal widths.
      std::vector<uint8_t> field(60, 0);
      std::memcpy(field.data(), pickup.data(), std::min(pickup.size(), field.size()));
      EXPECT_EQ(trn_put_tagged_field(file, ups::kPickupTagField, field), 1);
    }
    // Closed before the path is returned, so the code under test opens the file itself.
    trn_close(file);
    return file_path;
  }

  ups_test::MemoryResources* resources_ = nullptr;
  std::string dir_;
  std::string previous_dir_;
  ups::UpsConnectionContext context_;
};

}  // namespace pld_test
