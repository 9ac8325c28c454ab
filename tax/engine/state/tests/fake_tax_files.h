// A file layer for the engine's tests: every call of the engine's file table lands here, where a
// test sets what each call gives and reads back what the engine did.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine_state.h"
#include "qlttax/parameter_block.h"
#include "tax_files.h"

namespace taxengine::testing {

struct FakeTaxFiles {
  // What the calls give.
  bool nexus_opens = true;
  bool nexus_closes = true;
  bool merchant_readable = true;
  bool merchant_found = true;
  std::string merchant_division;     // the profile's defaults for blank fields
  std::string merchant_cost_center;
  std::string merchant_audit_name;
  bool prodconv_opens = true;
  bool prodconv_closes = true;
  int conversion_result = 1;
  std::string converted_code = "12345";
  bool states_load = true;
  bool types_load = true;
  bool masters_open = true;
  bool masters_close = true;
  bool products_open = true;
  bool products_close = true;
  std::vector<taxdata::TSTaxMst> state_masters;
  bool master_read_fails = false;
  bool nexus_check_ok = true;
  taxdata::NexusDecision nexus_decision;
  bool error_file_opens = true;
  bool error_write_ok = true;
  bool error_close_ok = true;
  // The county and local records of the lines' lookups, and whether their reads fail.
  std::vector<taxdata::TCTaxMst> county_masters;
  bool line_reads_fail = false;
  std::vector<taxdata::TLTaxMst> local_masters;
  bool audit_opens = true;
  bool audit_write_ok = true;
  bool audit_close_ok = true;
  int audit_releases = 0;
  // The merchant's own address, which fills the missing points of a jurisdiction request (the
  // profile is readable and found as merchant_readable and merchant_found say).
  AddressGroup profile_address = {};

  // The rows the state table loader fills: number, code, ZIP range, taxprizp and rental letter.
  struct StateFixture {
    int number;
    const char* code;
    const char* zip_from;
    const char* zip_to;
    bool prizp = false;
    char rental_letter = ' ';
  };
  std::vector<StateFixture> states = {{5, "CA", "90000", "96199"}, {10, "FL", "32000", "34999"},
                                   {52, "CN", "00000", "00000"}, {99, "ZZ", "99000", "99999"}};

  // What the engine did.
  int nexus_open_calls = 0;
  int nexus_close_calls = 0;
  int prodconv_open_calls = 0;
  int prodconv_close_calls = 0;
  int master_open_calls = 0;
  int master_close_calls = 0;
  int product_open_calls = 0;
  int product_close_calls = 0;
  int state_table_frees = 0;
  int merchant_lookups = 0;
  int conversions = 0;
  int nexus_checks = 0;
  taxdata::NexusRequest last_nexus_request = {};
  bool nexus_is_open = false;
  bool prodconv_is_open = false;
  bool masters_are_open = false;
  bool products_are_open = false;
  std::vector<std::string> calc_errors;
  std::vector<std::string> jur_errors;
  std::vector<std::string> audit_records;
  int county_reads = 0;
  int local_reads = 0;
  std::string message = "No I/O Error";
  std::uint32_t message_kind = 0;
  std::string audit_name = "taxaudit";
  std::vector<std::string> audit_names_set;
  int profile_fills = 0;
  char last_nexus_mode = 0;
};

FakeTaxFiles& fake();

// Puts the fake in place of the file table with a fresh engine state, and both back after.
class FakeFilesScope {
 public:
  FakeFilesScope();
  ~FakeFilesScope();

 private:
  TaxFilesOverride saved_;
};

// A state tax master record for state number n.
taxdata::TSTaxMst state_master(std::string_view number, bool county_taxes = false, bool local_taxes = false);

}  // namespace taxengine::testing
