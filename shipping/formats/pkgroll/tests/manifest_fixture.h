// The UPS document modules on the document bench: a shipper with its address and options, the
// bench's resource file (the shipper table beside the pickup summary template and the rate
// charts), closed days with their tagged fields, and a document printed to its end and read back
// by the independent page readers.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "foundation/base/date.h"
#include "foundation/tm/tm_tags.h"

namespace manifest_test {

using bench_test::Reply;
using bench_test::Request;
constexpr int kMore = 9, kPrint = 10, kList = 8, kStockToken = 117, kIdToken = 118, kNameToken = 119;
constexpr int kFormat = 151, kPrintCmd = 154, kPrinter = 155, kShipperToken = 220;
constexpr int16_t kShipperTableId = 3;

// A DateLong of a calendar day.
inline foundation::DateLong day_of(int year, int month, int day) {
  foundation::DateRec date{};
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int16_t>(month);
  date.day = static_cast<int16_t>(day);
  return foundation::date_to_long(date);
}

inline foundation::UpsShipperRecord manifest_shipper() {
  foundation::UpsShipperRecord record{};
  record.head.id = bench_test::kShipper;
  record.head.in_use = 1;
  record.head.configured = 1;
  std::snprintf(record.head.company, sizeof record.head.company, "Kestrel Outfitters");
  std::snprintf(record.head.address1, sizeof record.head.address1, "12 Harbor Road");
  std::snprintf(record.head.address2, sizeof record.head.address2, "Building C");
  std::snprintf(record.head.city, sizeof record.head.city, "Atlanta");
  std::snprintf(record.head.state, sizeof record.head.state, "GA");
  std::snprintf(record.head.postal, sizeof record.head.postal, "30301");
  std::snprintf(record.account, sizeof record.account, "A12B34");
  std::snprintf(record.cwt_account, sizeof record.cwt_account, "C98D76");
  return record;
}

// The template of the pickup summary page as the resource holds it: NUL-ended lines, then an
// empty one.
inline std::vector<uint8_t> template_resource(const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back(0);
  }
  bytes.push_back(0);
  return bytes;
}

// A rate chart resource: its effective date, then anything.
inline std::vector<uint8_t> chart_resource(foundation::DateLong effective) {
  std::vector<uint8_t> bytes(16, 0);
  std::memcpy(bytes.data(), &effective, sizeof effective);
  return bytes;
}

class ManifestBench : public bench_test::BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    if (HasFatalFailure()) return;
    setenv("FMTBENCH_SHIPPERS", std::to_string(kShipperTableId).c_str(), 1);
    add_modules({"PKGROLL", "PKGRECAP"});
    resources_[121] = chart_resource(day_of(1998, 1, 5));
    resources_[101] = chart_resource(day_of(1998, 2, 9));
  }

  // FMTBENCH.RSC: the shipper table under kShipperTableId and the other resources given.
  void write_resources(const foundation::UpsShipperRecord& shipper) {
    std::vector<uint8_t> table(6, 0);
    auto put16 = [](std::vector<uint8_t>& bytes, uint16_t value) {
      bytes.push_back(static_cast<uint8_t>(value));
      bytes.push_back(static_cast<uint8_t>(value >> 8));
    };
    put16(table, 1);
    put16(table, sizeof shipper);
    auto record = bench_test::bytes_of(shipper);
    table.insert(table.end(), record.begin(), record.end());
    std::map<int16_t, std::vector<uint8_t>> all = resources_;
    all[kShipperTableId] = table;
    std::vector<uint8_t> file;
    for (const auto& [id, bytes] : all) {
      put16(file, static_cast<uint16_t>(id));
      put16(file, static_cast<uint16_t>(bytes.size()));
      for (uint8_t byte : bytes) file.push_back(static_cast<uint8_t>(255 - byte));
    }
    std::ofstream out(work() / "FMTBENCH.RSC", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }

  // A closed day of the packages (their ship date the day's), with the tagged fields given.
  std::string write_day(std::vector<UpsPackageRecord> packages,
                        const std::map<int16_t, std::vector<uint8_t>>& tags = {}, int sequence = 0) {
    std::vector<TransactionItemPtr> items;
    for (UpsPackageRecord& package : packages) {
      package.ship_date = bench_test::kDay;
      items.push_back(bench_test::package_item(bench_test::bytes_of(package)));
    }
    const std::string name = write_closed_day(2, bench_test::kShipper, sequence, std::move(items));
    if (!tags.empty()) {
      TransactionFile file;
      uint16_t status = 0;
      EXPECT_EQ(trn_open((work() / name).c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, false, {}), 1);
      for (const auto& [id, bytes] : tags) EXPECT_EQ(trn_put_tagged_field(file, id, bytes), 1);
      trn_close(file);
    }
    return name;
  }

  bool start(const foundation::UpsShipperRecord& shipper = manifest_shipper()) {
    write_resources(shipper);
    write_transactions(2, {});
    return start_bench(2);
  }

  static Request print_request(const std::string& format, const std::string& day) {
    return {{kPrint, ""}, {kFormat, format}, {kPrinter, "1"}, {kStockToken, "7"}, {kPrintCmd, "66"},
            {kPrintCmd, "0"}, {kPrintCmd, "80"}, {kPrintCmd, "132"}, {kIdToken, day}};
  }

  // PRINT, then MORE until MORE is False: the status of PRINT and, on 0, the pages as text after
  // both page readers checked them (width and margin, print commands 1 and 6, at most 58 lines).
  // The document belongs to the connection: PRINT and enough MOREs go on one, and the batches
  // are taken up to the one that ends the document.
  int print(const std::string& format, const std::string& day, int width, int margin, std::string* pages,
            int most_batches = 40) {
    std::vector<Request> requests{print_request(format, day)};
    requests.insert(requests.end(), static_cast<size_t>(most_batches), Request{{kMore, ""}});
    std::vector<Reply> replies = ask(requests);
    if (replies.empty()) return -1;
    const int code = bench_test::code_of(replies.front());
    if (code != 0) return code;
    std::vector<Reply> batches;
    for (const Reply& reply : replies) {
      batches.push_back(reply);
      if (bench_test::value_of(reply, kMore) != "True") break;
    }
    EXPECT_NE(bench_test::value_of(batches.back(), kMore), "True") << "more batches than asked for";
    save_batches(batches, "batches.json");
    *pages = read_pages("batches.json", width, margin);
    return 0;
  }

  void save_batches(const std::vector<Reply>& batches, const std::string& name) {
    std::string json = "[";
    for (const Reply& batch : batches) {
      json += json.size() > 1 ? ",[" : "[";
      bool first = true;
      for (const auto& [id, text] : batch) {
        if (!first) json += ",";
        first = false;
        json += "[" + std::to_string(id) + ",\"" + process_test::json_escaped(text) + "\"]";
      }
      json += "]";
    }
    std::ofstream(saved(name), std::ios::binary) << json << "]";
  }

  std::string read_pages(const std::string& batches, int width, int margin) {
    std::string pages;
    const int read = check("page_reader.py",
                           {"--width", std::to_string(width), "--margin", std::to_string(margin), "--commands", "1,6",
                            saved(batches)},
                           &pages);
    EXPECT_EQ(read, 0) << pages;
    std::ofstream(saved("pages.json"), std::ios::binary) << pages;
    std::string text;
    std::vector<std::string> arguments{"python3", PKGROLL_TEST_DIR "/page_lines.py", "--lines", "58", saved("pages.json")};
    EXPECT_EQ(bench_test::run(arguments, &text), 0) << text;
    return text;
  }

  std::map<int16_t, std::vector<uint8_t>> resources_;
};

// The lines of the page texts, and whether one of them is exactly line.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
inline bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& candidate : lines_of(text))
    if (candidate == line) return true;
  return false;
}
inline size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

inline UpsPackageRecord package(int32_t msn, int16_t service, int32_t weight, int32_t base) {
  UpsPackageRecord record = bench_test::ups_package(msn, "Consignee", weight);
  record.service = service;
  record.pkg_type = kUpsPkgCustomer;
  record.base_charge = base;
  record.total = base;
  std::snprintf(record.zone, sizeof record.zone, "006");
  std::snprintf(record.invoice, sizeof record.invoice, "INV-%04d", msn);
  std::snprintf(record.consignee.postal, sizeof record.consignee.postal, "60601");
  record.consignee.country_id = 998;
  record.consignee.zip_number = 606010000;
  return record;
}

}  // namespace manifest_test
