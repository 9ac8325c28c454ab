// Tax master records built from newmast records (200 characters a line), and the three tax master
// files they are written to. TAX021 loads with them, and the adds of the tax master update write
// through them too.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "job_record_file.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace qltinstl {

inline constexpr std::size_t kNewmastWidth = 200;
inline constexpr const char* kMasterFileName = "Indexed Tax Master File";

using MasterRecord = std::variant<taxdata::TSTaxMst, taxdata::TCTaxMst, taxdata::TLTaxMst>;

// The record of a newmast line. Nothing, with the last error set for "Indexed Tax Master File"
// (writing), when the record type is not '1' to '3' (kind 4, detail 2), a date is not six digits
// (kind 5, code 1) or a rate is neither five digits nor blank (kind 5, code 12). Gap bytes are
// zero, the tails blank.
std::optional<MasterRecord> build_master_record(std::string_view line);

// taxstpf, taxcnpf and taxlopf.
class MasterFiles {
 public:
  MasterFiles();

  [[nodiscard]] bool create();
  [[nodiscard]] bool open_for_update();
  // Closes all three; false when a close failed (the last failure recorded).
  bool close();

  // Builds the record of a newmast line and adds it to the file of its level: written,
  // duplicate (no last error), or failed (last error set).
  [[nodiscard]] AddOutcome write(std::string_view newmast_line);

  // The file of a level: '1' state, '2' county, anything else local.
  JobRecordFile& level(char type);

 private:
  JobRecordFile state_;
  JobRecordFile county_;
  JobRecordFile local_;
};

}  // namespace qltinstl
