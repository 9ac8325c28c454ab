// The packages of a shipment, a package's items by kind, and copies of a package.
#include "foundation/tm/tm_packages.h"

#include "foundation/tm/tm_request_shipments.h"
#include "tm_fixture.h"

namespace tm_test {
namespace {

constexpr size_t kCountAt = 100;  // where these tests keep a package's count of the shipment

// What a walk leaves behind. trn_walk_bundle hands its address to note_visit as the user pointer,
// so it must outlive the walk.
struct Visits {
  std::vector<std::pair<int32_t, int16_t>> seen;  // MSN, position
  // The default 0 matches no package, since the MSNs written here start at 1.
  int32_t stop_at = 0;                            // the MSN whose visit answers 77
};

// The visit is noted before the answer is given, so the package that stops the walk is in the list
// too. Any answer but 0 ends the walk.
uint16_t note_visit(TransactionItem& package, int16_t position, void* user) {
  auto* visits = static_cast<Visits*>(user);
  visits->seen.emplace_back(msn_of(package), position);
  return msn_of(package) == visits->stop_at ? 77 : 0;
}

// Runs the tests over the same data with and without an index on the bundle id; both ways have to
// give the same visits.
class Packages : public TmTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TmTest::SetUp();
    // A fatal assertion in TmTest::SetUp() returns only from that function, so it has to be asked
    // for here before the file is opened.
    if (HasFatalFailure()) return;
    // With the parameter the file has an index on BUNDLEID, else the walk scans.
    std::vector<FieldRow> rows{field_row(304, 16, 4, 14, GetParam()), FieldRow{}};
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file_, status, true, rows), 1);
    // Makes sure the parameter really chose the way the walk goes; otherwise both runs could test
    // the same one.
    ASSERT_EQ(trn_has_index(file_, 304), GetParam() ? 1 : 0);
  }
  void write(int32_t msn, int32_t bundle, int16_t count) {
    auto pkg = package(msn, bundle);
    store_as(pkg->bytes().data() + kCountAt, count);
    ASSERT_EQ(trn_write(file_, *pkg, nullptr), 1);
  }
  Visits walk(int32_t bundle, size_t count_at = kCountAt, int32_t stop_at = 0, uint16_t* status = nullptr) {
    Visits visits;
    visits.stop_at = stop_at;
    uint16_t result = trn_walk_bundle(file_, bundle, count_at, note_visit, &visits);
    if (status != nullptr) *status = result;
    return visits;
  }
  TransactionFile file_;
};

using Seen = std::vector<std::pair<int32_t, int16_t>>;

TEST_P(Packages, AShipmentsPackagesInOrderUpToTheCount) {
  write(1, 5, 3);
  write(2, 6, 1);
  write(3, 5, 3);
  write(4, 5, 3);
  write(5, 5, 3);  // a fourth package the count leaves out
  uint16_t status = 99;
  // Positions count from 1 within the shipment, passing over MSN 2 of shipment 6. At MSN 4 the
  // position reaches the count of 3, and MSN 5 is not visited.
  EXPECT_EQ(walk(5, kCountAt, 0, &status).seen, (Seen{{1, 1}, {3, 2}, {4, 3}}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(walk(6).seen, (Seen{{2, 1}}));
}

TEST_P(Packages, ACountThatIsNeverReachedVisitsEveryPackage) {
  write(1, 5, 9);
  write(2, 5, 9);
  // The end of the shipment ends the walk at 2 of 9. In the case below the two-byte count would
  // start at 619, the last byte of a 620-byte package, and so does not fit.
  EXPECT_EQ(walk(5).seen, (Seen{{1, 1}, {2, 2}}));
  // A count field past the end of the record never ends the walk either.
  EXPECT_EQ(walk(5, 619).seen, (Seen{{1, 1}, {2, 2}}));
}

TEST_P(Packages, AVisitsStatusStopsTheWalk) {
  write(1, 5, 3);
  write(2, 5, 3);
  write(3, 5, 3);
  uint16_t status = 0;
  EXPECT_EQ(walk(5, kCountAt, 2, &status).seen, (Seen{{1, 1}, {2, 2}}));
  // The visitor's answer comes back unchanged as the result of the walk.
  EXPECT_EQ(status, 77);
}

TEST_P(Packages, AShipmentWithoutPackagesAndAClosedFile) {
  write(1, 5, 1);
  uint16_t status = 0;
  EXPECT_TRUE(walk(8, kCountAt, 0, &status).seen.empty());
  // No package found and no open file give different statuses, though neither visits anything.
  EXPECT_EQ(status, kTrnUnknownPackage);
  trn_close(file_);
  EXPECT_TRUE(walk(5, kCountAt, 0, &status).seen.empty());
  EXPECT_EQ(status, kTrnUnexpectedContent);
}

INSTANTIATE_TEST_SUITE_P(IndexOrScan, Packages, ::testing::Bool());

class PackageItems : public TmTest {
 protected:
  void SetUp() override {
    TmTest::SetUp();
    if (HasFatalFailure()) return;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file_, status, true, {}), 1);
  }
  TransactionFile file_;
};

TEST_F(PackageItems, ItemsOfAKindOneAfterTheOther) {
  auto pkg = package(1);
  // This pointer is used again after three more children are added. That works because the
  // children are held by unique_ptr: a growing list moves the pointers, not the items.
  TransactionItem* detail = trn_child(file_, *pkg, kItemTypeExportDetail, true, nullptr);
  for (int line = 1; line <= 3; ++line) {
    // With nullptr as the last argument each call adds another item, even when one of the kind is
    // already there.
    TransactionItem* commodity = trn_child(file_, *pkg, kItemTypeCommodityLine, true, nullptr);
    CommodityLineData data{};
    data.quantity = line * 1000;
    // The data of a kind starts right behind the ItemHeader, which must stay as trn_child made it.
    std::memcpy(commodity->bytes().data() + sizeof(ItemHeader), &data, sizeof data);
  }
  ExportDetailData customs{};
  customs.customs_value = 12345;
  std::memcpy(detail->bytes().data() + sizeof(ItemHeader), &customs, sizeof customs);
  ASSERT_EQ(trn_write(file_, *pkg, nullptr), 1);

  TransactionItemPtr tree;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(file_, 1, tree, position), 1);
  TransactionItem* item = nullptr;
  // item is both the place to search from and the result: nullptr starts at the first child, and
  // an item found continues behind it.
  ASSERT_EQ(trn_get_item(file_, *tree, kItemTypeExportDetail, &item), 1);
  EXPECT_EQ(trn_item_data<ExportDetailData>(*item).customs_value, 12345);
  EXPECT_EQ(trn_get_item(file_, *tree, kItemTypeExportDetail, &item), 0);
  // A failed search sets item back to nullptr. One more call would start over, so a loop has to
  // end at the first 0.
  EXPECT_EQ(item, nullptr);

  std::vector<int32_t> quantities;
  for (item = nullptr; trn_get_item(file_, *tree, kItemTypeCommodityLine, &item);)
    quantities.push_back(trn_item_data<CommodityLineData>(*item).quantity);
  EXPECT_EQ(quantities, (std::vector<int32_t>{1000, 2000, 3000}));

  item = nullptr;
  EXPECT_EQ(trn_get_item(file_, *tree, 1, &item), 0);  // no hazardous materials
  EXPECT_EQ(trn_get_item(file_, *tree, 0, &item), 0);  // never "any kind"
}

TEST_F(PackageItems, AShortStoredItemReadsAsZerosBeyondItsEnd) {
  // Six bytes of data fill the four of quantity and the lower two of unit_weight. The upper half
  // of unit_weight and unit_value lie beyond the end and read as 0.
  std::vector<uint8_t> bytes(sizeof(ItemHeader) + 6, 0xAB);
  TransactionItem short_item(bytes);
  CommodityLineData data = trn_item_data<CommodityLineData>(short_item);
  EXPECT_EQ(static_cast<uint32_t>(data.quantity), 0xABABABABu);
  EXPECT_EQ(data.unit_weight & 0xFFFF, 0xABAB);
  EXPECT_EQ(data.unit_weight >> 16, 0);
  EXPECT_EQ(data.unit_value, 0);
}

TEST_F(PackageItems, ACopyIsIndependentOfItsPackage) {
  auto pkg = package(1);
  trn_child(file_, *pkg, kItemTypeExportDetail, true, nullptr)->bytes()[8] = 'd';
  TransactionItemPtr copy = trn_copy_package(*pkg);
  pkg->bytes()[kMark] = 0;
  pkg->children()[0]->bytes()[8] = 'x';
  // Frees the original's children, so the checks below would touch freed memory if the copy shared
  // any.
  trn_free_children(*pkg);
  EXPECT_EQ(msn_of(*copy), 1);
  EXPECT_EQ(copy->bytes()[kMark], 1);
  ASSERT_EQ(copy->children().size(), 1u);
  EXPECT_EQ(copy->children()[0]->bytes()[8], 'd');
}

}  // namespace
}  // namespace tm_test
