// The transactions of produpdt (101 characters a line, 87 of them used) as the product file
// update reads them: the field checks with their marker line, the hash totals, the listing's
// record line, the prodseq line of an add and the changes of a product record.
#pragma once

#include <string>
#include <string_view>

#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"

namespace qltinstl {

inline constexpr std::size_t kProdupdtWidth = 101;
inline constexpr std::size_t kProdupdtUsed = 87;

// Columns of a produpdt record.
namespace produpdt {
inline constexpr std::size_t code = 0;
inline constexpr std::size_t product_code = 1;
inline constexpr std::size_t state_code = 6;
inline constexpr std::size_t record_type = 8;
inline constexpr std::size_t location = 9;
inline constexpr std::size_t rate = 23;
inline constexpr std::size_t effective_date = 28;
inline constexpr std::size_t max_tax = 34;
inline constexpr std::size_t max_taxable = 41;
inline constexpr std::size_t max_rate_1 = 50;
inline constexpr std::size_t max_rate_2 = 55;
inline constexpr std::size_t max_effective_date = 60;
inline constexpr std::size_t max_tax_code = 66;
inline constexpr std::size_t description = 68;
inline constexpr std::size_t flags = 80;
inline constexpr std::size_t city_taxability = 84;
inline constexpr std::size_t county_taxability = 85;
}  // namespace produpdt

// The totals of the numeric fields, each cut back to its picture mask as it grows.
class ProductHash {
 public:
  // Checks a transaction field by field: the marker line ("*" under each field that fails) is
  // left in marks, and each field that passes is added to its total.
  void check(std::string_view record, std::string& marks);
  // Compares the hash-total record with the totals: the marker line, blank when they balance.
  std::string compare(std::string_view record) const;
  // The two listing lines of the hash totals: the record's and the computed ones.
  std::string input_line(std::string_view record) const;
  std::string computed_line() const;

 private:
  void add(int field, double value);

  double totals_[9] = {};
};

// Appends the listing line of a record (or of a marker line, placed by the record's type); "**"
// at its end when a message line follows.
void append_product_record_line(std::string& out, std::string_view fields, char record_type, bool message_follows);

// The prodseq line (121 characters) of an add: each value current and prior.
std::string prodseq_of_update(std::string_view record);

// Codes "C" (the current values become prior) and "R" (only the current values change).
void change_product(std::string_view record, taxdata::ProdStPF& r);
void change_product(std::string_view record, taxdata::ProdCnPF& r);
void change_product(std::string_view record, taxdata::ProdLoPF& r);

}  // namespace qltinstl
