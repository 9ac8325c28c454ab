// The calls the engine makes on the tax and nexus file layers, gathered in one table.
//
// The engine reaches the layers' files only through tax_files(), so that a test can replace an
// entry (an open that fails, a close that fails, a merchant who is not found) and restore the
// table with TaxFilesOverride. The live table starts with the tax data files library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "taxdata/audit_files.h"
#include "taxdata/nexus_decision.h"
#include "taxdata/nexus_files.h"
#include "taxdata/state_row.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace taxengine {

inline constexpr std::size_t kCalcErrorRecordSize = 1224;
inline constexpr std::size_t kJurErrorRecordSize = 338;

struct TaxFileCalls {
  // The last-error records of both layers; messages go to the tax side, the text is the tax
  // side's unless only the nexus side holds an error.
  void (*clear_errors)();
  void (*set_message)(const char* text, std::uint32_t kind);
  const char* (*error_text)();

  // Merchant profile, state nexus and local nexus files.
  bool (*open_nexus)(char mode);
  bool (*close_nexus)();
  bool (*find_merchant)(const char (&company_id)[20], const char (&business_location)[13], char (&division)[20],
                        char (&cost_center)[10], char (&audit_name)[21], bool& not_found);
  bool (*check_nexus)(const taxdata::NexusRequest& request, taxdata::NexusDecision& decision);

  // Product code conversion file; convert gives 1 found, 0 not found, 70 file not open.
  bool (*open_prodconv)();
  bool (*close_prodconv)();
  int (*convert_product_code)(const char (&company_id)[20], const char (&business_location)[13],
                              const char (&user_code)[25], char (&out)[25]);

  // Sequential files of QLTIN.
  bool (*load_state_table)(taxdata::StateTable& table);
  bool (*load_customer_types)(taxdata::CustomerTypeTable& table);
  void (*free_state_table)(taxdata::StateTable& table);

  // Tax master and product files; the state masters are read from first to last.
  bool (*open_tax_masters)(char mode);
  bool (*close_tax_masters)();
  bool (*open_products)(char mode);
  bool (*close_products)();
  bool (*read_state_master)(taxdata::TSTaxMst& record, bool first, bool& end);
  // Records a state master record whose state number is not two digits.
  void (*report_bad_state_master)(int line);
  // The record holds the key fields on entry and the record found on return; found tells whether
  // there was one. County: the equal state and county code. Local keys: 0 state, ZIP and geo
  // code; 1 state, city, ZIP and geo code; an equal read, or with nearest the first record at or
  // after a key whose geo code is blank.
  bool (*read_county_master)(taxdata::TCTaxMst& record, bool& found);
  bool (*read_local_master)(taxdata::TLTaxMst& record, int key, bool nearest, bool& found);
  // Product records of level '1' (112 bytes), '2' (112) and '3' (120): the equal read of key 0,
  // the key fields in the record on entry.
  bool (*read_product)(char* record, char level, bool& found);

  // Error files.
  bool (*open_calc_errors)();
  bool (*write_calc_error)(const char (&record)[kCalcErrorRecordSize]);
  bool (*close_calc_errors)();
  bool (*open_jur_errors)();
  bool (*write_jur_error)(const char (&record)[kJurErrorRecordSize]);
  bool (*close_jur_errors)();

  // The audit file: opened for appending, one record written, the line ended. The live files
  // hold the handle from one line to the next (opening it again only when the file's name or the
  // file has changed) and let it go when the engine closes its files.
  bool (*open_audit)();
  bool (*write_audit)(const char (&record)[taxdata::kAuditRecordSize]);
  bool (*end_audit_line)();
  void (*release_audit)();

  // The audit file's base name ("taxaudit" until a merchant names its own).
  bool (*set_audit_name)(const char* name, std::size_t length);
  const char* (*audit_name)();

  // Jurisdiction requests: the points of the block whose point code is 9 from the merchant's
  // profile; not_found when the merchant has none.
  bool (*apply_profile_addresses)(std::span<char, taxdata::kJurisBlockSize> juris, const char (&company_id)[20],
                                  const char (&business_location)[13], bool& not_found);
};

TaxFileCalls& tax_files();

// Saves the table and puts it back when the scope ends.
class TaxFilesOverride {
 public:
  TaxFilesOverride() : saved_(tax_files()) {}
  ~TaxFilesOverride() { tax_files() = saved_; }
  TaxFilesOverride(const TaxFilesOverride&) = delete;
  TaxFilesOverride& operator=(const TaxFilesOverride&) = delete;

 private:
  TaxFileCalls saved_;
};

}  // namespace taxengine
