// What the tests of the UPS hazardous-materials papers and package tags share: the manifests'
// bench with a shipper that may ship hazardous materials, packages with a complete consignee and
// their hazardous-materials items, the host's transactions file and closed days of such
// packages, the requests of a package document, and the bench of one package document with the
// check of the requests it refuses.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "manifest_fixture.h"
#include "ups/data/ups_package_items.h"

namespace ups_document_test {

using bench_test::code_of;
using bench_test::Item;
using bench_test::Reply;
using bench_test::Request;
constexpr int kPrint = 10, kEnum = 72, kStock = 117, kId = 118, kName = 119, kFormat = 151, kData = 153;
constexpr int kPrintCmd = 154, kPrinter = 155, kDocumentToken = 186, kMsn = 256;

inline void set_text(char* field, size_t size, const char* text) { std::snprintf(field, size, "%s", text); }
#define UPS_SET(field, text) ::ups_document_test::set_text(field, sizeof field, text)

inline foundation::UpsShipperRecord hazardous_shipper() {
  foundation::UpsShipperRecord shipper = manifest_test::manifest_shipper();
  shipper.hazardous = 2;
  UPS_SET(shipper.hazardous_phone, "404-555-0199");
  return shipper;
}

// A Ground package to a Chicago company with its contact and street.
inline UpsPackageRecord consignee_package(int32_t msn, int16_t service = 1, int32_t weight = 5000) {
  UpsPackageRecord record = manifest_test::package(msn, service, weight, 900);
  UPS_SET(record.consignee.company, "Lakeside Tool Supply");
  UPS_SET(record.consignee.contact, "Ruth Okonkwo");
  UPS_SET(record.consignee.address1, "100 Main St");
  UPS_SET(record.consignee.address2, "Dock 4");
  UPS_SET(record.consignee.city, "Chicago");
  UPS_SET(record.consignee.state, "IL");
  return record;
}

inline ups::UpsHazardousItem hazardous_item(const char* id, const char* name, const char* hazard_class,
                                            const char* group, const char* mass, const char* labels) {
  ups::UpsHazardousItem item{};
  UPS_SET(item.hazid, id);
  UPS_SET(item.name, name);
  UPS_SET(item.hazclass, hazard_class);
  UPS_SET(item.group, group);
  UPS_SET(item.mass, mass);
  UPS_SET(item.label, labels);
  return item;
}

// A package of the fixture: its record and, when it has one, its hazardous-materials item.
struct FixturePackage {
  UpsPackageRecord record;
  std::optional<ups::UpsHazardousItem> hazardous;
};

inline FixturePackage with_hazard(UpsPackageRecord record, const ups::UpsHazardousItem& item) {
  record.haz = 1;
  return {record, item};
}

inline std::vector<TransactionItemPtr> trees(const std::vector<FixturePackage>& packages) {
  std::vector<TransactionItemPtr> out;
  for (const FixturePackage& package : packages) {
    UpsPackageRecord record = package.record;
    record.ship_date = bench_test::kDay;
    TransactionItemPtr tree = bench_test::package_item(bench_test::bytes_of(record));
    if (package.hazardous) {
      const auto* item = reinterpret_cast<const uint8_t*>(&*package.hazardous);
      bench_test::add_child(*tree, ups::kItemTypeHazardous, item + sizeof(ItemHeader),
                            sizeof(ups::UpsHazardousItem) - sizeof(ItemHeader));
    }
    out.push_back(std::move(tree));
  }
  return out;
}

// The lines and print commands of a reply, in order.
inline Reply printed(const Reply& reply) {
  Reply out;
  for (const Item& item : reply)
    if (item.first == kData || item.first == kPrintCmd) out.push_back(item);
  return out;
}

// The expected items of a document: a text is a 153 line, "<n>" a print command n.
inline Reply items_of(const std::vector<std::string>& lines) {
  Reply out;
  for (const std::string& line : lines) {
    if (line.size() > 2 && line.front() == '<' && line.back() == '>')
      out.push_back({kPrintCmd, line.substr(1, line.size() - 2)});
    else
      out.push_back({kData, line});
  }
  return out;
}

// The lines of the parts, one after the other.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A request a document refuses: what it shows, and the code it is answered with.
struct Refusal {
  const char* what;
  Request request;
  int code;
};

class UpsDocumentBench : public manifest_test::ManifestBench {
 protected:
  // The host's transactions file of the packages, the shipper table and the bench.
  bool start_with(const std::vector<FixturePackage>& packages,
                  const foundation::UpsShipperRecord& shipper = hazardous_shipper()) {
    write_resources(shipper);
    write_transactions(2, trees(packages));
    return start_bench(2);
  }

  // A closed day of the packages: its name.
  std::string write_packages_day(const std::vector<FixturePackage>& packages, int sequence = 0) {
    return write_closed_day(2, bench_test::kShipper, sequence, trees(packages));
  }

  // PRINT of a package document; pitch: the printer's 154 PRINTCMD occurrence 4, none when empty.
  static Request package_request(const std::string& format, const std::string& printer, const std::string& stock,
                                 int msn, const std::string& pitch = "1") {
    Request request{{kPrint, ""},      {kFormat, format}, {kPrinter, printer}, {kStock, stock},
                    {kPrintCmd, "66"}, {kPrintCmd, "0"},  {kPrintCmd, "80"},   {kPrintCmd, "132"}};
    if (!pitch.empty()) request.push_back({kPrintCmd, pitch});
    if (msn != 0) request.push_back({kMsn, std::to_string(msn)});
    return request;
  }

  // Each refusal answered with its code and nothing printed.
  void expect_refused(std::span<const Refusal> refusals) {
    for (const Refusal& r : refusals) {
      const Reply reply = ask_one(r.request);
      EXPECT_EQ(code_of(reply), r.code) << r.what;
      EXPECT_TRUE(printed(reply).empty()) << r.what;
    }
  }
};

// The bench with the one package document under test among its modules.
class PackageDocumentBench : public UpsDocumentBench {
 protected:
  explicit PackageDocumentBench(std::string module) : module_(std::move(module)) {}

  void SetUp() override {
    UpsDocumentBench::SetUp();
    if (HasFatalFailure()) return;
    add_modules({module_.c_str()});
  }

 private:
  std::string module_;
};

}  // namespace ups_document_test
