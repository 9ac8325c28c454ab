/*
 * Supplies the name, field table and place of the transactions file, and opens and reopens it in
 * the shared ups_server() state. The field table is built anew from the switches at each opening,
 * so the switches must be loaded first, and a change in them takes effect on reopening.
 */
#include "ups_transactions.h"

#include "foundation/tm/tm_file_names.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_server_state.h"

namespace ups {
std::vector<FieldRow> ups_field_rows() {
  const foundation::SwitchTable& switches = ups_server().switches;
  std::vector<FieldRow> rows;
  if (switches.rows == 0) return rows;
  for (size_t n = 0; n < switches.rows; ++n) rows.push_back(switches.row(n));
  // The value-initialised row closes the list: three switches give four rows.
  rows.push_back(FieldRow{});
  return rows;
}

std::string ups_transactions_path() {
  char name[64] = "";
  if (trn_file_name(name, sizeof name, kTrnTransactionsFile, "", kUpsCarrier, 0, 0, 0) == 0) return "";
  return name;
}

TrnFilePlace ups_transactions_place() {
  return TrnFilePlace{&ups_server().transactions, "", kUpsCarrier, ups_item_types()};
}

uint16_t ups_open_transactions() {
  const std::string path = ups_transactions_path();
  const std::vector<FieldRow> fields = ups_field_rows();
  uint16_t status = 0;  // says what failed; the open's own result adds nothing
  (void)trn_open(path.c_str(), kTrnTransactionsFile, ups_item_types(), ups_server().transactions, status, true, fields);
  return status;
}

int16_t ups_reopen_transactions() {
  // Closed first because the open uses the same transactions object.
  trn_close(ups_server().transactions);
  return static_cast<int16_t>(ups_open_transactions());
}

}  // namespace ups
