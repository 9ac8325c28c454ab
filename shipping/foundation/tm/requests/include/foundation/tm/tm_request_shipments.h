// Requests on single shipments of the transactions file (VOID, DONTBAND) and the export data that
// a package's request carries (its commodity lines and customs details as child items).
#pragma once

#include <cstdint>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"

struct TokenList;

// VOID: 118 ID, the MSN (3 without). Deletes the shipment: 35 when the file is not an open
// transactions file, the MSN is not positive or the shipment is not there. With deleted, its tree
// is handed back.
[[nodiscard]] uint16_t trn_void_record(TokenList* request, TransactionFile& transactions, TransactionItemPtr* deleted);

// DONTBAND: 256 MSN (3 without), 311 DONTBAND (optional). Sets the shipment's flag from DONTBAND
// when given and writes it back; 35 when the shipment is not there, 50 when it cannot be written.
[[nodiscard]] uint16_t trn_set_dontband(TokenList* request, TransactionFile& transactions);

// The data of a commodity line, a child item of type -2.
struct CommodityLineData {
  int32_t quantity;     // thousandths
  int32_t unit_weight;  // thousandths
  int32_t unit_value;   // cents
  int32_t expiry_date;
  int32_t line_value;  // cents: quantity x unit value, rounded up
  int16_t kg;
  int16_t country_of_manufacture;
  char product_id[20];
  char description[40];
  char harmonized_code[15];
  char license[7];
  char eccn[10];
  char unit_of_measure[3];
  char reserved[33];
};
static_assert(sizeof(CommodityLineData) == 152);

// The data of a package's customs details, a child item of type -1.
struct ExportDetailData {
  int32_t customs_value;  // cents
  int16_t destination_country;
  int16_t related;
  int16_t sed_type;
  int16_t ftsr;
  char package_description[100];
  char customs_id[20];
  char special_instructions[100];
  char reserved[24];
};
static_assert(sizeof(ExportDetailData) == 256);

constexpr int16_t kItemTypeExportDetail = -1;
constexpr int16_t kItemTypeCommodityLine = -2;

// A commodity line's value in cents: quantity (thousandths) times unit value, rounded up.
int64_t trn_commodity_value(int32_t quantity, int32_t unit_value);

// Adds the request's commodity lines (the k-th occurrence of each content token makes line k) and
// its customs details to the package's tree; file gives the item sizes. 0 (also when the request
// carries none), 250 when a child cannot be added, 275 when a given customs value differs from the
// lines' sum (or a line's value does not fit 32 bits), 312 for an SED type with an FTSR number, 313 for FTSR 39 without
// an SED type.
[[nodiscard]] uint16_t trn_read_content_lines(TokenList* request, const TransactionFile& file, TransactionItem& package);
