// The UPS shipment documents through PKGQUOTE as a process: an international shipment of two
// packages with different goods in the server's transactions file, its shipper set for
// international waybills through MODIFY, then its waybill (PKGNOTE.1) and its commercial invoice
// (PKGTRADE.1) printed by its bundle.
//
// The seeded origin offers no international service to rate, so the shipment is written into the
// transactions file while the server is down, as a day's earlier run would have left it.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_shipments.h"
#include "kmrtoken/token_ids.h"
#include "package_fixture.h"
#include "pkgquote_fixture.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_package_record.h"

namespace {

using pkgquote_test::code_of;
using pkgquote_test::Reply;
using pkgquote_test::Request;
using pkgquote_test::value_of;

// Writes an international shipment of two packages straight into the transactions file and
// compares the waybill and the commercial invoice that PKGQUOTE prints from it. Each test calls
// ship() first: it changes the shipper through the running server, stops the server, writes the
// packages from this process and starts the server again. The test then sends a print request for
// the bundle and reads the data rows out of the replies as fixed-column text. The expected totals
// follow from the weights, quantities and prices given in ship().
constexpr int kData = 153, kPrintCmd = 154;

// Ties the two packages together: it is stored in both records and sent as BUNDLEID in the print
// requests.
constexpr int32_t kBundle = 4242;
constexpr int16_t kGermany = 739;
constexpr int16_t kUnitedKingdom = 746;

// The array size is deduced from the field, so a bare pointer does not compile. Text that is too
// long is cut to N - 1 characters and still terminated.
template <size_t N>
void set_text(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// A Worldwide Express package of the shipment to London, of one kind of goods made in Germany.
TransactionItemPtr international_package(int32_t msn, int32_t weight, int32_t total, const char* goods,
                                         int32_t quantity, int32_t unit_value, const char* line_text) {
  // The braces zero the record, so members not set below are written to the file as zeros.
  UpsPackageRecord record{};
  record.msn = msn;
  record.bundle_id = kBundle;
  record.ship_date = static_cast<uint32_t>(std::stoul(pkgquote_test::ship_date()));
  record.shipper_id = 1;
  record.service = 11;
  record.pkg_type = kUpsPkgCustomer;
  // Weights are in thousandths of a pound: 3000 is printed as 3.000 lbs. on the invoice.
  record.weight = weight;
  record.billable_weight = weight;
  record.total = total;
  record.package_m = 2;
  set_text(record.zone, "403");
  set_text(record.invoice, "INV-7001");
  record.consignee.country_id = kUnitedKingdom;
  set_text(record.consignee.company, "Harrow Instruments Ltd");
  set_text(record.consignee.contact, "P. Okafor");
  set_text(record.consignee.address1, "12 Wharf Road");
  set_text(record.consignee.city, "London");
  set_text(record.consignee.postal, "N1 7GR");
  auto package = std::make_unique<TransactionItem>(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&record), sizeof record));
  auto add_child = [&package](int16_t type, const void* data, size_t size) {
    // The item's size counts its header as well as the data, and the data is copied in right
    // behind the header. Callers therefore pass the bare structure.
    auto child = std::make_unique<TransactionItem>(type, static_cast<uint16_t>(sizeof(ItemHeader) + size));
    std::memcpy(child->bytes().data() + sizeof(ItemHeader), data, size);
    package->children().push_back(std::move(child));
  };
  CommodityLineData line{};
  line.quantity = quantity;
  line.unit_value = unit_value;
  // Quantity is in thousandths and the unit value in cents, so 1500 at 1001 gives 1502 and 2000 at
  // 625 gives 1250.
  line.line_value = static_cast<int32_t>(trn_commodity_value(quantity, unit_value));
  line.country_of_manufacture = kGermany;
  set_text(line.description, line_text);
  set_text(line.harmonized_code, "9026.20");
  set_text(line.unit_of_measure, "EA");
  ExportDetailData detail{};
  // Each package has a single commodity line, so its customs value equals that line's value. The
  // two add up to 2752, the 27.52 on both documents.
  detail.customs_value = line.line_value;
  detail.destination_country = kUnitedKingdom;
  set_text(detail.package_description, goods);
  add_child(kItemTypeExportDetail, &detail, sizeof detail);
  add_child(kItemTypeCommodityLine, &line, sizeof line);
  return package;
}

// PRINTCMD occurs five times with different values, so a request has to stay an ordered list of
// pairs; a map would drop the repeats.
Request print_request(const char* format, const std::string& bundle, const char* printer, const char* stock) {
  return {{TOKEN_PRINT, ""},       {TOKEN_FORMAT, format},   {TOKEN_PRINTER, printer}, {TOKEN_STOCK, stock},
          {TOKEN_PRINTCMD, "66"},  {TOKEN_PRINTCMD, "0"},    {TOKEN_PRINTCMD, "80"},   {TOKEN_PRINTCMD, "132"},
          {TOKEN_PRINTCMD, "1"},   {TOKEN_BUNDLEID, bundle}};
}

// Keeps the data rows in the order they arrived and leaves out the print commands between them.
std::vector<std::string> rows_of(const Reply& reply) {
  std::vector<std::string> rows;
  for (const auto& item : reply)
    if (item.first == kData) rows.push_back(item.second);
  return rows;
}

// Row and column count from 1. The row is cut or padded to the last wanted column, so the result
// is exactly width characters: column 39 with width 6 resizes to 44 and takes the text from offset
// 38. A row out of range gives a marker text, which fails the comparison instead of reading past
// the vector.
std::string cell(const std::vector<std::string>& rows, size_t row, size_t column, size_t width) {
  if (row < 1 || row > rows.size()) return "<no row>";
  std::string text = rows[row - 1];
  text.resize(column - 1 + width, ' ');
  return text.substr(column - 1);
}

class InternationalDocuments : public pkgquote_test::PkgquoteProcess {
 protected:
  // The base SetUp comes first because root_ is used right after it. The two format modules are in
  // place before the server starts.
  void SetUp() override {
    PkgquoteProcess::SetUp();
    for (const char* module : {"PKGNOTE.FMT", "PKGTRADE.FMT"}) {
      const auto target = root_ / "formats" / module;
      std::filesystem::copy_file(std::filesystem::path(pkgquote_test::bin_dir()) / module, target);
      std::filesystem::permissions(target, std::filesystem::perms(0755));
    }
    seed();
    start_hub();
    ASSERT_TRUE(start_server());
  }

  // The shipper takes international waybills; then, the server down, the shipment of two
  // packages joins its transactions file, and the server starts again over it.
  void ship() {
    // LOCK precedes MODIFY for the same shipper in one batch.
    const std::vector<Reply> replies = ask({
        {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
        {{TOKEN_MODIFY, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_WAYBILL, "True"}},
    });
    ASSERT_EQ(replies.size(), 2u);
    for (const Reply& reply : replies) ASSERT_EQ(code_of(reply), 0) << value_of(reply, pkgquote_test::kMessage);
    // The server has to be gone before this process opens the same file; a pid of -1 after the
    // wait confirms it.
    server_->signal(SIGTERM);
    server_->wait_exit(30000);
    ASSERT_EQ(server_->pid(), -1) << "the server did not end";

    // Loaded with RTLD_GLOBAL so that its symbols are visible to the rest of the process, and
    // before trn_bind_engine is called.
    ASSERT_NE(dlopen((pkgquote_test::bin_dir() + "/WBTRV32.so").c_str(), RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
    char message[256] = {};
    ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1) << message;
    char name[64] = "";
    ASSERT_NE(trn_file_name(name, sizeof name, kTrnTransactionsFile, "", 2, 0, 0, 0), 0);
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open((root_ / "data" / name).c_str(), kTrnTransactionsFile, ups::ups_item_types(), file, status, true,
                       {}),
              1)
        << status;
    // Elements of an initializer list are const and the packages are held by unique pointers, so
    // they are taken by reference. The list keeps them alive until the loop ends.
    for (const TransactionItemPtr& package :
         {international_package(101, 3000, 4520, "Replacement gauges", 1500, 1001, "Pressure gauge"),
          international_package(102, 2000, 3010, "Spare valve assemblies", 2000, 625, "Valve assembly")})
      ASSERT_EQ(trn_write(file, *package, nullptr), 1);
    // Closed before the server starts over the same file.
    trn_close(file);
    ASSERT_TRUE(start_server());
  }
};

TEST_F(InternationalDocuments, TheWaybillOfTheShipmentOnTheOldStockOfPrinter8) {
  ship();
  // A fatal assertion inside ship() returns only from ship(), so the test has to stop itself.
  if (HasFatalFailure()) return;
  const std::string bundle = std::to_string(kBundle);
  const Reply reply = ask_one(print_request("PKGNOTE.1", bundle, "8", "1008"));
  ASSERT_EQ(code_of(reply), 0) << value_of(reply, pkgquote_test::kMessage);
  // 18 form advances, 31 rows shifted two columns, a new form.
  std::vector<std::string> advance;
  // Stops at the first data row, so the new-form command after the advances must come later or be
  // caught by the comparison with eighteen "2" entries.
  for (size_t n = 0; n < reply.size() && reply[n].first != kData; ++n)
    if (reply[n].first == kPrintCmd) advance.push_back(reply[n].second);
  EXPECT_EQ(advance, std::vector<std::string>(18, "2"));
  const std::vector<std::string> rows = rows_of(reply);
  ASSERT_EQ(rows.size(), 31u);
  // The index counts from 0: 0 to 17 are the advances, 18 is the new form, and nothing may follow
  // at 19.
  EXPECT_EQ(value_of(reply, kPrintCmd, 18), "1") << "one new form after the advance";
  EXPECT_EQ(value_of(reply, kPrintCmd, 19), "<none>");
  EXPECT_EQ(cell(rows, 16, 4, 22), "Harrow Instruments Ltd");
  // The cell is 13 columns wide and the country's name has 14 letters, so the last one is missing.
  EXPECT_EQ(cell(rows, 21, 25, 13), "United Kingdo");
  EXPECT_EQ(cell(rows, 7, 39, 3), "XXX") << "Worldwide Express";
  EXPECT_EQ(cell(rows, 17, 39, 6), "  2   ") << "two packages";
  EXPECT_EQ(cell(rows, 17, 45, 7), "   5   ") << "five pounds";
  EXPECT_EQ(cell(rows, 19, 39, 19), "See Commercial     ");
  EXPECT_EQ(cell(rows, 20, 39, 19), "Invoice            ");
  // 15.02 for the gauges and 12.50 for the valves.
  EXPECT_EQ(cell(rows, 23, 39, 12), "   27.52    ") << "the customs values of the packages";
  EXPECT_EQ(cell(rows, 25, 40, 8), "INV-7001");
}

TEST_F(InternationalDocuments, TheCommercialInvoiceListsBothPackagesAndTheirGoods) {
  ship();
  if (HasFatalFailure()) return;
  const std::string bundle = std::to_string(kBundle);
  std::vector<Request> requests{print_request("PKGTRADE.1", bundle, "1", "7")};
  // ask() takes the whole conversation at once, so the MORE requests are queued before it is known
  // how many are needed. This allows up to seven replies.
  requests.insert(requests.end(), 6, Request{{TOKEN_MORE, ""}});
  const std::vector<Reply> replies = ask(requests);
  ASSERT_FALSE(replies.empty());
  ASSERT_EQ(code_of(replies.front()), 0) << value_of(replies.front(), pkgquote_test::kMessage);
  std::vector<std::string> lines;
  for (const Reply& reply : replies) {
    for (const std::string& line : rows_of(reply)) lines.push_back(line);
    // Tested after the rows are collected, so the last reply's rows are kept. Replies to MORE
    // requests beyond the end are ignored, which is why only the first reply's code is checked.
    if (value_of(reply, TOKEN_MORE) != "True") break;
  }
  // Matches the beginning of a line only; what follows the given text is not compared.
  auto has = [&lines](const std::string& start) {
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has(std::string(31, ' ') + "COMMERCIAL INVOICE"));
  EXPECT_TRUE(has("Consignee: Harrow Instruments Ltd"));
  EXPECT_TRUE(has("Weight:    3.000 lbs.      Replacement gauges"));
  EXPECT_TRUE(has("Weight:    2.000 lbs.      Spare valve assemblies"));
  // 1.5 units at 10.01: 15.015, rounded up; 2 at 6.25.
  char line[160];
  // The quantity column holds whole units, so 1.5 is expected as 2, while the value beside it is
  // still worked out from 1.5.
  std::snprintf(line, sizeof line, "%5d %-20s %-40s%9s%9s %s", 2, "Germany", "Pressure gauge", "10.01", "15.02", "9026.20");
  EXPECT_TRUE(has(line)) << line;
  std::snprintf(line, sizeof line, "%5d %-20s %-40s%9s%9s %s", 2, "Germany", "Valve assembly", "6.25", "12.50", "9026.20");
  EXPECT_TRUE(has(line)) << line;
  EXPECT_TRUE(has("Total  Total               All Currency in USD               Total Value:       27.52"));
  EXPECT_TRUE(has("    2      5.000 lbs."));
  ASSERT_GE(lines.size(), 3u);
  // The closing line shows that the invoice was read to its end within the queued requests.
  EXPECT_EQ(lines.back(), "Signature");
}

}  // namespace
