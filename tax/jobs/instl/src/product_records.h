// Product taxability records built from prodseq records (121 characters a line).
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "job_record_file.h"

#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"

namespace qltinstl {

inline constexpr std::size_t kProdseqWidth = 121;

// Columns of a prodseq record.
namespace prodseq {
inline constexpr std::size_t product_code = 1;
inline constexpr std::size_t state_code = 6;
inline constexpr std::size_t record_type = 8;
inline constexpr std::size_t location = 9;
inline constexpr std::size_t current_rate = 23;
inline constexpr std::size_t prior_rate = 28;
inline constexpr std::size_t effective_date = 33;
inline constexpr std::size_t amounts = 39;       // the eight numbers up to column 90
inline constexpr std::size_t amounts_width = 52;
inline constexpr std::size_t max_effective_date = 91;
inline constexpr std::size_t max_tax_code = 97;
inline constexpr std::size_t prior_max_tax_code = 99;
inline constexpr std::size_t description = 101;
inline constexpr std::size_t max_record_flag = 113;
inline constexpr std::size_t city_records_flag = 114;
inline constexpr std::size_t county_records_flag = 115;
inline constexpr std::size_t state_taxability = 116;
inline constexpr std::size_t city_taxability = 117;
inline constexpr std::size_t county_taxability = 118;
inline constexpr std::size_t special_taxability = 119;
}  // namespace prodseq

// prdstpf, prdcnpf and prdlopf, by level from '1'.
extern const RecordFileSetup kProductFiles[3];

// The record of the level its type names: '1' state, '2' county, '3' local.
using ProductRecord = std::variant<taxdata::ProdStPF, taxdata::ProdCnPF, taxdata::ProdLoPF>;

// Builds the record of a validated prodseq line (a known record type, digits in the numeric
// fields). Nothing when a date's year is not two digits. Gap bytes are zero.
std::optional<ProductRecord> build_product_record(std::string_view line);

}  // namespace qltinstl
