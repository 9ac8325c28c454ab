// The engine in this process over real tax data: a scratch directory with QLTTAX.INI, the
// sequential files of QLTIN for the states a test names, the record files of QLTOUT built by the
// fixture builder, and the audit file the engine appends to.
//
//   RealTaxData data({{5, "CA", "90000", "96199"}});
//   data.fixture.add(state_master_with("05", 0.0625f, 0.10f));
//   ASSERT_TRUE(data.open());
//   Request line = data.line("05", "90001");
//   line.run();
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "qlttax/audit_record.h"
#include "taxdata/testing/fixture_builder.h"

namespace taxengine::testing {

struct StateSpec {
  int number;
  std::string code;
  std::string zip_from;
  std::string zip_to;
  bool freight_taxable = false;
  bool per_item = false;
  char rental_letter = ' ';
  std::string customer_types = "      ";  // taxcuspd characters 3 to 8
};

class RealTaxData {
 public:
  explicit RealTaxData(std::vector<StateSpec> states);
  ~RealTaxData();
  RealTaxData(const RealTaxData&) = delete;
  RealTaxData& operator=(const RealTaxData&) = delete;

  // Writes the record files and opens the engine; true when the open succeeded.
  bool open();

  // A line of the state and ZIP code that the checks let through (invoice date 20240115).
  Request line(const std::string& state, const std::string& zip) const;

  // The audit file's records as written, each 1369 bytes ending in CR LF.
  std::vector<std::string> audit_records() const;
  std::filesystem::path audit_file() const { return root_ / "audit" / "taxaudit"; }
  std::filesystem::path root() const { return root_; }

  taxdata::testing::TaxFixture fixture;

 private:
  std::filesystem::path root_;
  bool opened_ = false;
  // The settings this data replaced, put back when it goes: a setting left naming the removed
  // directory would send the next user of the record files after a process counter that
  // cannot be made (BT_PROCDIR), waiting out every retry.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_settings_;
};

// Tax master records with their numbers set: rates of the current group, dated 19900101, and a
// previous group dated 19780101 with no rates.
taxdata::TSTaxMst state_master_with(const std::string& state, float sales_rate, float max_rate,
                                    bool county_taxes = false, bool local_taxes = false);
taxdata::TCTaxMst county_master_with(const std::string& state, const std::string& county, const std::string& name,
                                     float sales_rate);
taxdata::TLTaxMst local_master_with(const std::string& state, const std::string& zip, const std::string& geo,
                                    const std::string& city, const std::string& county, float sales_rate);

taxdata::RateGroup rate_group(const std::string& date, float sales, float use = 0.0f, float secondary = 0.0f);

// The audit record's bytes of one field.
std::string audit_field(const std::string& record, std::size_t offset, std::size_t width);

}  // namespace taxengine::testing
