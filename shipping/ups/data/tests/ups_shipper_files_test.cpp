// The shipper requests that meet the Transaction Manager's files: MODIFY SHIPPER while shipments
// are open, MODIFY ITEM on a stored shipment and MODIFY SHIPFILE on a close-out file, over real
// files of the record manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_tags.h"
#include "ups_shipper_fixture.h"

namespace {

using ups_test::Tokens;

// Drives ups_modify_request against a transactions file and close-out files in a new temporary
// directory for each test. SetUp binds the record manager, opens the transactions file inside the
// server, and sets the file_place hook, which supplies the directory, carrier and item types. The
// helpers store shipments, create or merely name a close-out file, and read its pickup numbers
// back. Tests check the status first and then the stored bytes, so a refused change is also seen
// to have written nothing.
constexpr int16_t kModify = 269, kShipper = 220, kItem = 6, kShipFile = 292, kId = 118;
constexpr int16_t kWaybill = 383, kEdi = 410, kMsn = 256, kDontBand = 311;
constexpr int16_t kBasic = 293, kCwt = 437, kGroundSaver = 295, kBilling = 364;

class ShipperFiles : public ups_test::ShipperServerTest {
 protected:
  void SetUp() override {
    ShipperServerTest::SetUp();
    if (HasFatalFailure()) return;
    ups_test::bind_record_manager();
    // The binding helper uses fatal assertions, which return only from the helper itself, so SetUp
    // has to stop here.
    if (HasFatalFailure()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "upsfiles_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
    // string.
    directory_ = ::mkdtemp(pattern.data());
    // The trailing slash is needed because file names are appended to the prefix directly.
    prefix_ = directory_ + "/";
    uint16_t status = 0;
    ASSERT_EQ(trn_open((prefix_ + "TRANS.$").c_str(), kTrnTransactionsFile, ups_test::ups_item_types(),
                       ups::ups_server().transactions, status, true, {}),
              1)
        << status;
    static std::string directory;
    // The static is initialised only once per process, so each SetUp must assign its own new
    // directory. Being static, it can be used by the lambda without a capture.
    directory = prefix_;
    ups::UpsProgramHooks hooks;
    hooks.file_place = [] {
      TrnFilePlace place;
      place.transactions = &ups::ups_server().transactions;
      place.directory = directory;
      // The same carrier number as in the trn_file_name calls below; the close-out names are built
      // with it.
      place.carrier = 2;
      place.types = ups_test::ups_item_types();
      return place;
    };
    ups::ups_set_program_hooks(hooks);
    configure(7);
  }
  void TearDown() override {
    // The file is closed before its directory is removed.
    if (ups::ups_server().transactions.is_open()) trn_close(ups::ups_server().transactions);
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
    ShipperServerTest::TearDown();
  }

  void store_shipment(int32_t msn) {
    TransactionItem package(kItemTypePackage, 620);
    // head is a copy of the record's first bytes, so the changes reach the package only through
    // store_as. The shipper must be 7, the one the tests modify, for the shipment to count as open
    // for it.
    RecordHeader head = load_as<RecordHeader>(package.bytes().data());
    head.msn = msn;
    head.shipper_id = 7;
    head.ship_date = 6576u << 16;
    store_as(package.bytes().data(), head);
    ASSERT_EQ(trn_write(ups::ups_server().transactions, package, nullptr), 1);
  }

  int16_t modify(std::initializer_list<ups_test::Item> items) {
    Tokens request(items);
    Tokens reply;
    return ups::ups_modify_request(request, reply, context_);
  }

  // A close-out file of shipper 7 on 1 January 1998; its name as a listing gives it.
  std::string make_close_out() {
    char name[512];
    EXPECT_NE(trn_file_name(name, sizeof name, kTrnCloseOutFile, prefix_.c_str(), 2, 6576 << 16, 7, 0), 0);
    TransactionFile file;
    uint16_t status = 0;
    EXPECT_EQ(trn_open(name, kTrnCloseOutFile, ups_test::ups_item_types(), file, status, true, {}), 1) << status;
    trn_close(file);
    return name;
  }

  std::string absent_close_out() {
    char name[512];
    // Differs from make_close_out only in the last argument, 1 in place of 0, which gives a
    // well-formed name for a file that is never created.
    EXPECT_NE(trn_file_name(name, sizeof name, kTrnCloseOutFile, prefix_.c_str(), 2, 6576 << 16, 7, 1), 0);
    return name;
  }

  std::vector<uint8_t> pickup_field(const std::string& path) {
    TransactionFile file;
    uint16_t status = 0;
    EXPECT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, ups_test::ups_item_types(), file, status, false, {}), 1);
    std::span<const uint8_t> value;
    std::vector<uint8_t> out;
    // A span does not own its bytes, so they are copied before the file is closed. Without the
    // tagged field the result is empty, which is how a test sees that no number was ever written.
    if (trn_find_tagged_field(file, 1, value) != 0) out.assign(value.begin(), value.end());
    trn_close(file);
    return out;
  }

  std::string directory_, prefix_;
};

// 15-byte slots of the four pickup numbers.
std::vector<uint8_t> pickup(const char* basic, const char* cwt, const char* ground_saver, const char* billing) {
  // Four slots of 15 bytes, filled with zeros: "B1" starts at 0, "C22" at 15, "G333" at 30 and the
  // billing number at 45.
  std::vector<uint8_t> out(60, 0);
  const char* texts[] = {basic, cwt, ground_saver, billing};
  for (int i = 0; i < 4; ++i) std::memcpy(out.data() + 15 * i, texts[i], std::strlen(texts[i]));
  return out;
}

TEST_F(ShipperFiles, WaybillAndPldChangeOnlyWithoutOpenShipments) {
  struct Case {
    int16_t token;
    bool value;
    int16_t with_shipments;
  };
  // Turning either on while shipments are open is refused; the setting it already has is not a
  // change.
  const Case cases[] = {{kWaybill, true, 308}, {kEdi, true, 307}, {kWaybill, false, 0}, {kEdi, false, 0}};
  store_shipment(1);
  for (const Case& c : cases) {
    // A copy of the stored shipper table, to show that a refusal leaves every byte of it as it
    // was.
    const std::vector<uint8_t> before = resources_->items.at(1000);
    EXPECT_EQ(modify({{kModify}, {kShipper, int32_t{7}}, {c.token, c.value}}), c.with_shipments) << c.token;
    if (c.with_shipments != 0) {
      EXPECT_EQ(resources_->items.at(1000), before);
    }
  }
  // Success is 0 for trn_delete_key but 1 for trn_write and trn_get_equal.
  ASSERT_EQ(trn_delete_key(ups::ups_server().transactions, 1), 0);
  EXPECT_EQ(modify({{kModify}, {kShipper, int32_t{7}}, {kWaybill, true}}), 0);
  EXPECT_EQ(+stored_record(7).options & 2, 2);
  // PLD needs its mail box and books to validate.
  EXPECT_EQ(modify({{kModify}, {kShipper, int32_t{7}}, {kEdi, true}}), 326);
  // Token 301 carries the mail box, and the two 172 items are book numbers 1 and 2, told apart by
  // their order.
  EXPECT_EQ(modify({{kModify}, {kShipper, int32_t{7}}, {kEdi, true}, {301, "BOX"}, {172, int32_t{1}},
                    {172, int32_t{2}}}),
            0);
  // Both settings are on by now, so a new open shipment must block turning them off just as it
  // blocked turning them on.
  store_shipment(2);
  EXPECT_EQ(modify({{kModify}, {kShipper, int32_t{7}}, {kWaybill, false}}), 308);
  EXPECT_EQ(modify({{kModify}, {kShipper, int32_t{7}}, {kEdi, false}}), 307);
}

TEST_F(ShipperFiles, ModifyItemKeepsAShipmentOutOfTheCloseOut) {
  store_shipment(5);
  EXPECT_EQ(modify({{kModify}, {kItem}, {kMsn, int32_t{5}}, {kDontBand, true}}), 0);
  TransactionItemPtr tree;
  uint32_t position = 0;
  // Reads the shipment back from the file, so the flag is seen to have been stored and not only
  // set in memory.
  ASSERT_EQ(trn_get_equal(ups::ups_server().transactions, 5, tree, position), 1);
  EXPECT_NE(load_as<RecordHeader>(tree->bytes().data()).dontband, 0);
  // No shipment 6 was ever stored.
  EXPECT_EQ(modify({{kModify}, {kItem}, {kMsn, int32_t{6}}, {kDontBand, true}}), 35);
}

TEST_F(ShipperFiles, PickupNumbersOfACloseOutFile) {
  const std::string path = make_close_out();
  // The billing number has 14 characters, the longest that fits a 15-byte slot with its closing
  // zero.
  EXPECT_EQ(modify({{kModify}, {kShipFile}, {kId, path}, {kBasic, "B1"}, {kCwt, "C22"}, {kGroundSaver, "G333"},
                    {kBilling, "12345678901234"}}),
            0);
  EXPECT_EQ(pickup_field(path), pickup("B1", "C22", "G333", "12345678901234"));
  // Only the numbers given change; the name alone, without its directory, names the same file.
  const std::string bare = path.substr(prefix_.size());
  EXPECT_EQ(modify({{kModify}, {kShipFile}, {kId, bare}, {kCwt, "C9"}}), 0);
  EXPECT_EQ(pickup_field(path), pickup("B1", "C9", "G333", "12345678901234"));
  // 15 characters do not fit; nothing changes.
  EXPECT_EQ(modify({{kModify}, {kShipFile}, {kId, path}, {kBasic, "X"}, {kGroundSaver, "123456789012345"}}), 111);
  EXPECT_EQ(pickup_field(path), pickup("B1", "C9", "G333", "12345678901234"));
}

TEST_F(ShipperFiles, ShipFileNamesFollowTheCloseOutRule) {
  const std::string path = make_close_out();
  const std::string bare = path.substr(prefix_.size());
  // With this file in place, 12 cannot be a mere failure to find it, which would give 2.
  std::ofstream(directory_ + "/../" + bare) << "x";  // a file of that name outside the directory
  struct Case {
    std::string id;
    int16_t status;
  };
  // TRANS.$ lies in the right directory and exists but is not a close-out file, and the .PLD case
  // changes only the extension, so both test the form of the name.
  const Case cases[] = {
      {"../" + bare, 12},
      {directory_ + "/../" + bare, 12},
      {"/etc/passwd", 12},
      {prefix_ + "TRANS.$", 12},
      {bare.substr(0, 8) + ".PLD", 12},
      {absent_close_out(), 2},  // a close-out name, but no such file
  };
  for (const Case& c : cases) EXPECT_EQ(modify({{kModify}, {kShipFile}, {kId, c.id}, {kBasic, "B"}}), c.status) << c.id;
  // It lies beside the test directory, where TearDown does not reach.
  std::filesystem::remove(directory_ + "/../" + bare);
  // A request without an ID has a status of its own, apart from that of a bad name.
  EXPECT_EQ(modify({{kModify}, {kShipFile}, {kBasic, "B"}}), 3);
  // The real close-out file shares its bare name with several cases, and none of them may have
  // written to it.
  EXPECT_TRUE(pickup_field(path).empty());
}

}  // namespace
