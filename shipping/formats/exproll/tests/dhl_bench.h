// What the DHL document modules' tests share: the bench with the DHL modules named, a shipper with
// its address, DHL packages with their consignees and charges, closed days with their invoice
// number and last-write time, and the requests.
#pragma once

#include "bench_fixture.h"
#include "foundation/base/file_times.h"
#include "foundation/tm/tm_tags.h"

namespace dhl_bench {

using namespace bench_test;

constexpr int kMore = 9, kPrint = 10, kList = 8, kEnum = 72;
constexpr int kStock = 117, kId = 118, kName = 119, kFormat = 151, kData = 153, kPrintCmd = 154, kPrinter = 155;
constexpr int kShipperToken = 220, kMsn = 256;
constexpr int16_t kUnitedKingdom = 746;
constexpr int16_t kUnitedStates = 998;

inline Request print_request(const char* format, Request more) {
  Request request{{kPrint, ""}, {kFormat, format}};
  request.insert(request.end(), more.begin(), more.end());
  return request;
}

// A page printer of 66 lines, 80 characters in normal and 132 in compressed print.
inline Request page_printer(const char* stock, const char* printer = "1") {
  return {{kPrinter, printer}, {kStock, stock}, {kPrintCmd, "66"}, {kPrintCmd, "0"}, {kPrintCmd, "80"},
          {kPrintCmd, "132"}, {kPrintCmd, "1"}};
}

inline Request with_msns(Request request, std::initializer_list<int> msns) {
  for (int msn : msns) request.push_back({kMsn, std::to_string(msn)});
  return request;
}

// The items a reply printed: its lines and print commands in order.
inline Reply printed(const Reply& reply) {
  Reply out;
  for (const Item& item : reply)
    if (item.first == kData || item.first == kPrintCmd) out.push_back(item);
  return out;
}

using process_test::json_escaped;

inline void set_text(char* field, size_t size, const char* text) {
  const size_t length = std::strlen(text) < size ? std::strlen(text) : size - 1;
  std::memcpy(field, text, length);
  field[length] = '\0';
}
#define DHL_SET(field, text) ::dhl_bench::set_text(field, sizeof field, text)

// A package to London: the fixture's consignee with a street, city and postal code.
inline foundation::DhlPackageRecord london_package(int32_t msn, const char* airbill, int32_t weight) {
  foundation::DhlPackageRecord record = dhl_package(msn, weight, 0);
  DHL_SET(record.airbill, airbill);
  DHL_SET(record.reference, "PO 5521");
  record.consignee.country_id = kUnitedKingdom;
  DHL_SET(record.consignee.address1, "12 Wharf Road");
  DHL_SET(record.consignee.city, "London");
  DHL_SET(record.consignee.postal, "N1 7GR");
  return record;
}

class DhlDocumentBench : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    if (HasFatalFailure()) return;
    write_shippers({shipper_bytes(shipper())}, sizeof(foundation::DhlShipperRecord));
    std::filesystem::copy_file(DHL_SAMPLES_DIR "/DHLTEXTS.TXT", work() / "DHLTEXTS.TXT");
  }

  static foundation::DhlShipperRecord shipper() {
    foundation::DhlShipperRecord record = dhl_shipper(kShipper, "Kestrel Outfitters");
    record.head.country = kUnitedStates;
    DHL_SET(record.head.contact, "Dana Whitfield");
    DHL_SET(record.head.address1, "400 Canal Street");
    DHL_SET(record.head.city, "Chicago");
    DHL_SET(record.head.state, "IL");
    DHL_SET(record.head.postal, "60606");
    DHL_SET(record.head.phone, "312-555-0144");
    DHL_SET(record.tax_id, "364410027");
    return record;
  }

  static TransactionItemPtr tree(const foundation::DhlPackageRecord& record) { return package_item(bytes_of(record)); }

  // A closed day of the shipper with the packages, its invoice number (none when empty) and its
  // last-write time: the file's name.
  std::string write_day(std::vector<TransactionItemPtr> packages, const char* invoice = "S41730007", int hour = 16,
                        int minute = 45, int sequence = 0) {
    const std::string name = write_closed_day(9, kShipper, sequence, std::move(packages));
    const std::string path = (work() / name).string();
    if (invoice[0] != '\0') {
      TransactionFile file;
      uint16_t status = 0;
      EXPECT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, item_types(9), file, status, false, {}), 1) << status;
      EXPECT_EQ(trn_put_tagged_field(file, 4, {reinterpret_cast<const uint8_t*>(invoice), std::strlen(invoice) + 1}), 1);
      trn_close(file);
    }
    const uint16_t dos_date = static_cast<uint16_t>((2024 - 1980) << 9 | 3 << 5 | 14);
    EXPECT_EQ(foundation::fio_set_time(path.c_str(), dos_date, static_cast<uint16_t>(hour << 11 | minute << 5)), 0);
    return name;
  }
};

}  // namespace dhl_bench

namespace dhl_bench {

// The pages of a reply that holds several grid pages one after another: each is the print commands
// before its first row, its rows, and the one print command after its last.
inline std::vector<Reply> grid_pages(const Reply& reply, size_t rows) {
  std::vector<Reply> pages;
  Reply page;
  size_t seen = 0;
  for (const Item& item : reply) {
    if (item.first != kData && item.first != kPrintCmd) continue;
    page.push_back(item);
    if (item.first == kData) ++seen;
    if (item.first == kPrintCmd && seen == rows) {
      pages.push_back(page);
      page.clear();
      seen = 0;
    }
  }
  if (!page.empty()) pages.push_back(page);
  return pages;
}

// A reply as the bench client saves it: a JSON list holding it.
inline void save_reply(const std::string& path, const Reply& reply) {
  std::string json = "[[";
  for (size_t i = 0; i < reply.size(); ++i)
    json += (i ? ",[" : "[") + std::to_string(reply[i].first) + ",\"" + json_escaped(reply[i].second) + "\"]";
  std::ofstream(path) << json << "]]";
}

// The grid checker's arguments for a page with marks and fields.
inline std::vector<std::string> grid_arguments(int rows, int columns, const std::vector<std::string>& marks,
                                               const std::string& file, const std::vector<std::string>& fields) {
  std::vector<std::string> arguments{"--rows", std::to_string(rows), "--columns", std::to_string(columns)};
  for (const std::string& mark : marks) arguments.insert(arguments.end(), {"--mark", mark});
  arguments.push_back(file);
  arguments.insert(arguments.end(), fields.begin(), fields.end());
  return arguments;
}

}  // namespace dhl_bench
