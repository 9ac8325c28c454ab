// VOID, DONTBAND, the listings, DEL, QUERY ITEM and a package's export data.
#include "foundation/tm/tm_request_query.h"

#include <fstream>

#include "foundation/base/date.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_shipments.h"
#include "tm_request_fixture.h"

namespace tm_test {
namespace {

// Checks the handlers that work on shipments already stored or still being built. TmShipments
// fills the transactions file and closes days out, then asks for voids, listings and deletions;
// TmQuery reopens that file with field rows so that fields can be searched and returned;
// TmContents turns request tokens into child items of a package in memory. Closing out moves
// shipments from the transactions file to a file of its own, so several tests run band first and
// use the name in its reply.
class TmShipments : public RequestTest {};

TEST_F(TmShipments, VoidDeletesTheShipmentAndHandsItBack) {
  store_shipments({1, 2});
  Tokens request, none, zero, absent;
  request.verb(22).number(trn_tokens::kId, 2);
  TransactionItemPtr deleted;
  ASSERT_EQ(trn_void_record(request, trans_, &deleted), 0);
  ASSERT_NE(deleted, nullptr);
  EXPECT_EQ(msn_of(*deleted), 2);
  EXPECT_EQ(in_trans(), std::set<int32_t>{1});
  none.verb(22);
  EXPECT_EQ(trn_void_record(none, trans_, nullptr), kTrnInvalidCommand);
  // An id of 0 is a given id that matches no shipment, unlike a missing id, which makes the
  // command invalid.
  zero.verb(22).number(trn_tokens::kId, 0);
  EXPECT_EQ(trn_void_record(zero, trans_, nullptr), kTrnUnknownPackage);
  EXPECT_EQ(trn_void_record(request, trans_, nullptr), kTrnUnknownPackage);
  // A file that was never opened answers like one that does not hold the shipment.
  TransactionFile closed;
  EXPECT_EQ(trn_void_record(request, closed, nullptr), kTrnUnknownPackage);
}

TEST_F(TmShipments, DontbandKeepsAShipmentOutOfTheCloseOut) {
  store_shipments({1, 2});
  Tokens request, reply;
  request.verb(0).number(trn_tokens::kMsn, 2).flag(trn_tokens::kDontBand, true);
  ASSERT_EQ(trn_set_dontband(request, trans_), 0);
  // The first close-out takes 1 and leaves 2; once the flag has been sent as false, the second
  // takes 2 as well.
  ASSERT_EQ(band(reply), 0);
  EXPECT_EQ(in_trans(), std::set<int32_t>{2});
  Tokens clear;
  clear.verb(0).number(trn_tokens::kMsn, 2).flag(trn_tokens::kDontBand, false);
  ASSERT_EQ(trn_set_dontband(clear, trans_), 0);
  ASSERT_EQ(band(reply), 0);
  EXPECT_TRUE(in_trans().empty());

  Tokens none, absent;
  none.verb(0);
  EXPECT_EQ(trn_set_dontband(none, trans_), kTrnInvalidCommand);
  absent.verb(0).number(trn_tokens::kMsn, 9);
  EXPECT_EQ(trn_set_dontband(absent, trans_), kTrnUnknownPackage);
}

// Shipments 1 and 3 share a day and give one entry, 2 lies three days later, and neither 4 nor 5,
// which belongs to shipper 7, adds a day.
TEST_F(TmShipments, ListBandsGivesTheDaysNewestFirst) {
  auto a = shipment(1, kShipper, kDay), b = shipment(2, kShipper, kDay + 3), c = shipment(3, kShipper, kDay, 2),
       d = shipment(4, kShipper, kDay + 9, 1, true), e = shipment(5, 7, kDay + 20);
  store({a.get(), b.get(), c.get(), d.get(), e.get()});
  Tokens reply;
  ASSERT_EQ(trn_list_bands(trans_, kShipper, -1, reply), 0);
  ASSERT_EQ(reply.count(trn_tokens::kId), 2u);
  // The id carries the day in its upper 16 bits and zeros below, so day kDay + 3 travels as (kDay
  // + 3) << 16, without the shipment's time of day.
  EXPECT_EQ(reply.get_number(trn_tokens::kId, 0), static_cast<int32_t>((kDay + 3) << 16));
  EXPECT_EQ(reply.get_number(trn_tokens::kId, 1), static_cast<int32_t>(kDate));
  char date[foundation::kDateTextSize];
  foundation::date_format(1, kDate, nullptr, date, sizeof date);
  EXPECT_EQ(reply.get_text(trn_tokens::kName, 1), date);

  Tokens service_two;
  ASSERT_EQ(trn_list_bands(trans_, kShipper, 2, service_two), 0);
  ASSERT_EQ(service_two.count(trn_tokens::kId), 1u);
  EXPECT_EQ(service_two.get_number(trn_tokens::kId), static_cast<int32_t>(kDate));
}

TEST_F(TmShipments, ListUnbandedGivesTheCloseOutFilesInNameOrder) {
  auto a = shipment(1), b = shipment(2, kShipper, kDay, 2);
  Tokens r1, r2;
  store({a.get()});
  // Each close-out writes its own file even for the same day, so the second one, which holds just
  // shipment 2, is listed as #2.
  ASSERT_EQ(band(r1), 0);
  store({b.get()});
  ASSERT_EQ(band(r2), 0);

  TrnCloseOutSelection all;
  all.carrier = 2;
  Tokens up, down, service_two;
  ASSERT_EQ(trn_list_unbanded(all, dir_.prefix(), ups_types(), false, up), 0);
  ASSERT_EQ(up.count(trn_tokens::kId), 2u);
  EXPECT_EQ(up.get_text(trn_tokens::kId, 0), r1.get_text(trn_tokens::kId));
  EXPECT_EQ(up.get_text(trn_tokens::kId, 1), r2.get_text(trn_tokens::kId));
  char date[foundation::kDateTextSize];
  foundation::date_format(1, kDate, nullptr, date, sizeof date);
  EXPECT_EQ(up.get_text(trn_tokens::kName, 1), std::string(date) + " #2");

  ASSERT_EQ(trn_list_unbanded(all, dir_.prefix(), ups_types(), true, down), 0);
  EXPECT_EQ(down.get_text(trn_tokens::kId, 0), r2.get_text(trn_tokens::kId));

  TrnCloseOutSelection second = all;
  // With 2 as the match value, just the file with the service 2 shipment is left.
  second.match_value = 2;
  ASSERT_EQ(trn_list_unbanded(second, dir_.prefix(), ups_types(), false, service_two), 0);
  ASSERT_EQ(service_two.count(trn_tokens::kId), 1u);
  EXPECT_EQ(service_two.get_text(trn_tokens::kId), r2.get_text(trn_tokens::kId));

  TrnCloseOutSelection other = all;
  other.shipper = 7;
  Tokens none;
  // No match gives an empty listing with status 0, not an error.
  ASSERT_EQ(trn_list_unbanded(other, dir_.prefix(), ups_types(), false, none), 0);
  EXPECT_EQ(none.count(trn_tokens::kId), 0u);
}

TEST_F(TmShipments, ClosedDaysAreTheCarriersAndShippersCloseOutFiles) {
  auto a = shipment(1), b = shipment(2, kShipper, kDay, 2);
  Tokens r1, r2;
  store({a.get()});
  ASSERT_EQ(band(r1), 0);
  store({b.get()});
  ASSERT_EQ(band(r2), 0);

  Tokens days, other_shipper, other_carrier;
  ASSERT_EQ(trn_list_closed_days(2, kShipper, dir_.prefix(), days), 0);
  ASSERT_EQ(days.count(trn_tokens::kId), 2u);
  EXPECT_EQ(days.get_text(trn_tokens::kId, 0), r1.get_text(trn_tokens::kId));
  EXPECT_EQ(days.get_text(trn_tokens::kId, 1), r2.get_text(trn_tokens::kId));
  char date[foundation::kDateTextSize];
  foundation::date_format(1, kDate, nullptr, date, sizeof date);
  EXPECT_EQ(days.get_text(trn_tokens::kName, 0), std::string(date) + " #1");
  EXPECT_EQ(days.get_text(trn_tokens::kName, 1), std::string(date) + " #2");

  ASSERT_EQ(trn_list_closed_days(2, kShipper + 1, dir_.prefix(), other_shipper), 0);
  EXPECT_EQ(other_shipper.count(trn_tokens::kId), 0u);
  ASSERT_EQ(trn_list_closed_days(9, kShipper, dir_.prefix(), other_carrier), 0);
  EXPECT_EQ(other_carrier.count(trn_tokens::kId), 0u);
}

TEST_F(TmShipments, DeleteTakesCloseOutAndPldFilesOfTheDirectoryOnly) {
  store_shipments({1});
  Tokens reply;
  ASSERT_EQ(band(reply), 0);
  const std::string shp = reply.get_text(trn_tokens::kId);
  const std::string pld = dir_.file("$B!$B$`!.PLD");
  std::ofstream(pld) << "pld";
  const std::string outside = dir_.file("keep.txt");
  std::ofstream(outside) << "keep";

  Tokens refused;
  refused.verb(43).text(trn_tokens::kId, shp.c_str()).text(trn_tokens::kId, outside.c_str());
  // The good name comes first, yet its file survives: the names are checked before a file is
  // deleted, so a refused request changes nothing.
  EXPECT_EQ(trn_delete_id_files(refused, dir_.prefix()), kTrnFileMissing);
  EXPECT_TRUE(std::filesystem::exists(shp));
  EXPECT_TRUE(std::filesystem::exists(outside));

  Tokens request;
  // A file can be named by the path from the close-out's reply or by its bare name within the
  // directory.
  request.verb(43).text(trn_tokens::kId, shp.c_str()).text(trn_tokens::kId, "$B!$B$`!.PLD");
  ASSERT_EQ(trn_delete_id_files(request, dir_.prefix()), 0);
  EXPECT_FALSE(std::filesystem::exists(shp));
  EXPECT_FALSE(std::filesystem::exists(pld));
  EXPECT_TRUE(std::filesystem::exists(outside));
}

// QUERY ITEM over fields: 80 SHIPDATE (4 bytes at 24), 78 SERVICE (2 at 36, a number with
// decimals 0 travels as a boolean, so it is read here with one decimal), 97 a name (8 at 60,
// text, indexed), 96 the weight (4 at 48), 256 MSN (4 at 12).
class TmQuery : public RequestTest {
 protected:
  void SetUp() override {
    RequestTest::SetUp();
    // An assertion that fails in the base SetUp returns only from there, so this check keeps the
    // rest from running on a half-built fixture.
    if (HasFatalFailure()) return;
    rows_ = {field_row(256, 12, 4, 14, false), field_row(80, 24, 4, 14, false), field_row(78, 36, 2, 14, false),
             field_row(97, 60, 8, 11, true),   field_row(96, 48, 4, 14, false), FieldRow{}};
    store_as<uint16_t>(rows_[2].decimals, 1);
    store_as<uint16_t>(rows_[4].decimals, 3);
    // The file is closed and opened again so that it has the field rows before the first shipment
    // is written.
    trn_close(trans_);
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), trans_, status, false, rows_), 1);
    // Shipments 1 to 3 ship on kDay and 4 to 6 a day later, odd ones with service 1 and even ones
    // with service 2. Weights run from 1000 to 6000, and the names are N1, N2, N0, N1, N2, N0.
    for (int32_t msn = 1; msn <= 6; ++msn) {
      auto s = shipment(msn, kShipper, msn <= 3 ? kDay : kDay + 1, msn % 2 ? 1 : 2, false, msn * 1000);
      std::snprintf(reinterpret_cast<char*>(s->bytes().data() + 60), 8, "N%d", msn % 3);
      ASSERT_EQ(trn_write(trans_, *s, nullptr), 1);
    }
  }
  uint16_t query(Tokens& request, Tokens& reply) {
    return trn_query_item(request, reply, trans_, rows_, dir_.prefix(), ups_types());
  }
  std::vector<FieldRow> rows_;
};

TEST_F(TmQuery, ByMsnGivesTheOutputFields) {
  Tokens request, reply;
  // The first two items are the command, the MSN says what to find, and each kId number names a
  // field to return. Shipment 4 weighs 4 * 1000 and is named N1, as 4 % 3 is 1.
  request.verb(158).verb(6).number(trn_tokens::kMsn, 4).number(trn_tokens::kId, 96).number(trn_tokens::kId, 97);
  ASSERT_EQ(query(request, reply), 0);
  EXPECT_EQ(reply.get_number(96, 0, 3), 4000);
  EXPECT_EQ(reply.get_text(97), "N1");
}

TEST_F(TmQuery, FiltersSelectFromAWalk) {
  Tokens request, reply;
  // Ship date compared by the day only: the shipments carry 12:30, the filter midnight.
  request.verb(158).verb(6).number(80, kDate).number(78, 1, 1).number(trn_tokens::kId, 256);
  ASSERT_EQ(query(request, reply), 0);
  // The day leaves 1, 2 and 3, and service 1 then drops 2.
  ASSERT_EQ(reply.count(256), 2u);
  EXPECT_EQ(reply.get_number(256, 0), 1);
  EXPECT_EQ(reply.get_number(256, 1), 3);
}

TEST_F(TmQuery, AnIndexedItemIsTheSearchValue) {
  Tokens request, reply;
  request.verb(158).verb(6).text(97, "N2").number(trn_tokens::kId, 256);
  ASSERT_EQ(query(request, reply), 0);
  // 2 % 3 and 5 % 3 are both 2, so these two shipments carry the name N2.
  ASSERT_EQ(reply.count(256), 2u);
  EXPECT_EQ(reply.get_number(256, 0), 2);
  EXPECT_EQ(reply.get_number(256, 1), 5);
}

TEST_F(TmQuery, NothingToSearchOrNothingFoundAnswers35) {
  Tokens outputs_only, no_output, no_match, reply;
  // Outputs without a condition, a condition without outputs, and a weight of 77 among weights
  // from 1000 up all give the same status.
  outputs_only.verb(158).verb(6).number(trn_tokens::kId, 256);
  EXPECT_EQ(query(outputs_only, reply), kTrnUnknownPackage);
  no_output.verb(158).verb(6).number(80, kDate);
  EXPECT_EQ(query(no_output, reply), kTrnUnknownPackage);
  no_match.verb(158).verb(6).number(96, 77, 3).number(trn_tokens::kId, 256);
  EXPECT_EQ(query(no_match, reply), kTrnUnknownPackage);
  EXPECT_EQ(reply.count(256), 0u);
}

TEST_F(TmQuery, AFileNameSearchesThatCloseOutFile) {
  Tokens banded;
  ASSERT_EQ(band(banded), 0);
  Tokens request, reply;
  // Shipments 2, 4 and 6 have service 2, but 4 and 6 ship a day after the one closed out, so 2 is
  // the only match in this file.
  request.verb(158).verb(6).text(trn_tokens::kFileName, banded.get_text(trn_tokens::kId).c_str()).number(78, 2, 1);
  request.number(trn_tokens::kId, 256);
  ASSERT_EQ(query(request, reply), 0);
  ASSERT_EQ(reply.count(256), 1u);
  EXPECT_EQ(reply.get_number(256), 2);

  Tokens refused;
  // The transactions file does exist, but it is not a close-out file, so its name is refused as
  // missing.
  refused.verb(158).verb(6).text(trn_tokens::kFileName, trans().c_str()).number(78, 2, 1);
  refused.number(trn_tokens::kId, 256);
  EXPECT_EQ(query(refused, reply), kTrnFileMissing);
}

// Export data.

class TmContents : public RequestTest {
 protected:
  // Walks the package's children of one type by passing the last child back in, from null until
  // null comes back. The pointers lead into the package's item tree and must not outlive it.
  std::vector<TransactionItem*> children(TransactionItem& pkg, int16_t type) {
    std::vector<TransactionItem*> out;
    for (TransactionItem* c = trn_child(trans_, pkg, type, false, nullptr); c;
         c = trn_child(trans_, pkg, type, false, c))
      out.push_back(c);
    return out;
  }
  template <typename Data>
  static Data data_of(const TransactionItem& item) {
    return load_as<Data>(item.bytes().data() + sizeof(ItemHeader));
  }
};

// That is 1.500 pieces at 9.99: 1500 * 999 / 1000 = 1498.5 cents, and the half cent is rounded up.
TEST_F(TmContents, TheWorkedExampleIsWorth1499Cents) { EXPECT_EQ(trn_commodity_value(1500, 999), 1499); }

TEST_F(TmContents, LinesAndDetailsBecomeChildItems) {
  Tokens request;
  // Repeated tokens are matched by occurrence: the first quantity goes with the first unit value,
  // the second with the second. The second line is 2.000 pieces at 1.00, so 200 cents, and
  // together with 1499 this makes the 1699 expected below.
  request.verb(6).text(trn_tokens::kProdId, "WIDGET").number(trn_tokens::kQuantity, 1500, 3);
  request.number(trn_tokens::kUnitVal, 999, 2).text(trn_tokens::kContDesc, "Blue widgets");
  request.number(trn_tokens::kQuantity, 2000, 3).number(trn_tokens::kUnitVal, 100, 2);
  request.number(trn_tokens::kDestCtry, 124).text(trn_tokens::kPkgDesc, "Widgets");
  auto pkg = shipment(1);
  ASSERT_EQ(trn_read_content_lines(request, trans_, *pkg), 0);
  const auto lines = children(*pkg, kItemTypeCommodityLine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->length(), 160);
  const auto first = data_of<CommodityLineData>(*lines[0]);
  EXPECT_EQ(first.quantity, 1500);
  EXPECT_EQ(first.unit_value, 999);
  EXPECT_EQ(first.line_value, 1499);
  EXPECT_EQ(std::string(first.product_id), "WIDGET");
  EXPECT_EQ(std::string(first.description), "Blue widgets");
  EXPECT_EQ(data_of<CommodityLineData>(*lines[1]).line_value, 200);
  const auto details = children(*pkg, kItemTypeExportDetail);
  ASSERT_EQ(details.size(), 1u);
  const auto detail = data_of<ExportDetailData>(*details[0]);
  EXPECT_EQ(detail.customs_value, 1699);  // the lines' sum fills a missing value
  EXPECT_EQ(detail.destination_country, 124);
  EXPECT_EQ(std::string(detail.package_description), "Widgets");
  // The item tree goes into the file and comes back whole.
  ASSERT_EQ(trn_write(trans_, *pkg, nullptr), 1);
  TransactionItemPtr back;
  uint32_t position = 0;
  ASSERT_EQ(trn_get_equal(trans_, 1, back, position), 1);
  EXPECT_EQ(children(*back, kItemTypeCommodityLine).size(), 2u);
}

TEST_F(TmContents, NothingGivenAddsNothing) {
  Tokens request;
  request.verb(6);
  auto pkg = shipment(1);
  ASSERT_EQ(trn_read_content_lines(request, trans_, *pkg), 0);
  EXPECT_TRUE(pkg->children().empty());
}

TEST_F(TmContents, InconsistentDetailsAreRefused) {
  struct Case {
    const char* name;
    void (*fill)(Tokens&);
    uint16_t status;
  };
  // The line is worth 1.000 * 5.00, or 500 cents, so a declared 400 is refused and 500 accepted.
  // An SED type rules out the FTSR given with it; without an SED type, 37 passes and 39 does not.
  // In the last case the two numbers multiply to 4 * 10^18, which is refused instead of being
  // stored.
  const Case cases[] = {
      {"declared value differs",
       [](Tokens& t) {
         t.number(trn_tokens::kQuantity, 1000, 3)
             .number(trn_tokens::kUnitVal, 500, 2)
             .number(trn_tokens::kCustomsVal, 400, 2);
       },
       kTrnInconsistentCustomsValue},
      {"declared value equals",
       [](Tokens& t) {
         t.number(trn_tokens::kQuantity, 1000, 3)
             .number(trn_tokens::kUnitVal, 500, 2)
             .number(trn_tokens::kCustomsVal, 500, 2);
       },
       0},
      {"SED type with FTSR", [](Tokens& t) { t.number(trn_tokens::kSedType, 1).number(trn_tokens::kFtsr, 37); },
       kTrnFtsrNotAllowed},
      {"FTSR 39 without SED", [](Tokens& t) { t.number(trn_tokens::kFtsr, 39); }, kTrnFtsrIsElectronicFiling},
      {"FTSR 37 without SED", [](Tokens& t) { t.number(trn_tokens::kFtsr, 37); }, 0},
      {"a line too valuable",
       [](Tokens& t) { t.number(trn_tokens::kQuantity, 2000000000).number(trn_tokens::kUnitVal, 2000000000); },
       kTrnInconsistentCustomsValue},
  };
  for (const Case& c : cases) {
    Tokens request;
    request.verb(6);
    c.fill(request);
    // Every case gets a fresh package, so children added for one cannot affect the next.
    auto pkg = shipment(1);
    EXPECT_EQ(trn_read_content_lines(request, trans_, *pkg), c.status) << c.name;
  }
}

TEST_F(TmContents, AChildTheProgramDoesNotKnowGives250) {
  TransactionFile small;
  // The table lists type 0 with 620 bytes and nothing else, so the commodity line that the product
  // id calls for has no entry and cannot be added.
  const std::vector<ItemTypeEntry> package_only{{0, 620}};
  uint16_t status = 0;
  ASSERT_EQ(trn_open(dir_.file("TRANS.#").c_str(), kTrnTransactionsFile, package_only, small, status, true, {}), 1);
  Tokens request;
  request.verb(6).text(trn_tokens::kProdId, "X");
  auto pkg = shipment(1);
  EXPECT_EQ(trn_read_content_lines(request, small, *pkg), kTrnCannotAddRecord);
}

}  // namespace
}  // namespace tm_test
