// The update records of taxupdt (181 characters a line) as the tax master update reads them: the
// transaction and administration checks with their error flags, the hash totals, the listing's
// record and marker lines, the newmast line of an add and the changes of a tax master record.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace qltinstl {

inline constexpr std::size_t kTaxUpdateWidth = 181;
inline constexpr std::size_t kTaxUpdateCardWidth = 80;

// One flag per field of the listing's record line.
enum UpdateField {
  f_state, f_type, f_zip, f_geo, f_first_ext, f_last_ext, f_date, f_sales, f_use, f_special, f_max_rate,
  f_county, f_column_43, f_column_44, f_duplicate, f_admin, f_name, f_tax_code, f_exception, f_transaction,
  kUpdateFields
};
using UpdateFlags = std::bitset<kUpdateFields>;

// A row of the state table file taxstapd whose number is two digits.
struct UpdateState {
  std::string number;  // two digits
  bool excluded = false;
};
using UpdateStates = std::vector<UpdateState>;

enum class Verdict { good, refused, dropped };

// Codes "A", "D", "R" and "C" (any other code is flagged): sets the flags of the fields that fail
// and prepares the record as it is stored (a county record's code moved to its key place, a state
// record's column 77 blanked). A record of an excluded state is dropped.
[[nodiscard]] Verdict check_transaction(std::string& record, const UpdateStates& states, UpdateFlags& flags);
// Code "M"; the county code moved as above.
UpdateFlags check_administration(std::string& record, const UpdateStates& states);

// The totals of the hashed fields, each kept to its field's width.
class UpdateHash {
 public:
  void add(std::string_view record);
  // Compares the hash-total record's fields with the totals, writes the totals into it in their
  // place and marks its code "#"; the flags of the fields that differed.
  UpdateFlags compare(std::string& record) const;

 private:
  std::array<long, 14> totals_{};
};

// The 128-column line of a record; a hash line shows every total and no century.
std::string update_record_line(std::string_view record, bool hash_line);
// "*" under the columns of the flagged fields.
std::string update_marker_line(const UpdateFlags& flags);

// The newmast line (200 characters) of an add.
std::string newmast_of_update(std::string_view record);

// The change of codes "R", "C" and "M" in a record read by the record's key.
void change_master(std::string_view record, taxdata::TSTaxMst& r);
void change_master(std::string_view record, taxdata::TCTaxMst& r);
void change_master(std::string_view record, taxdata::TLTaxMst& r);

}  // namespace qltinstl
