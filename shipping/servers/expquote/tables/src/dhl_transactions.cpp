#include "expquote/tables/dhl_transactions.h"

#include "expquote/tables/dhl_server_state.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tm/tm_file_names.h"

namespace dhl {

std::vector<FieldRow> dhl_field_rows() {
  const foundation::SwitchTable& switches = dhl_server().switches;
  std::vector<FieldRow> rows;
  if (switches.rows == 0) return rows;
  for (size_t n = 0; n < switches.rows; ++n) rows.push_back(switches.row(n));
  rows.push_back(FieldRow{});
  return rows;
}

std::string dhl_transactions_path() {
  char name[64] = "";
  if (trn_file_name(name, sizeof name, kTrnTransactionsFile, "", kDhlCarrier, 0, 0, 0) == 0) return "";
  return name;
}

TrnFilePlace dhl_transactions_place() {
  return TrnFilePlace{&dhl_server().transactions, "", kDhlCarrier, foundation::dhl_item_types()};
}

uint16_t dhl_open_transactions() {
  const std::string path = dhl_transactions_path();
  if (path.empty()) return 2;
  uint16_t status = 0;  // says what failed; the open's own result adds nothing
  (void)trn_open(path.c_str(), kTrnTransactionsFile, foundation::dhl_item_types(), dhl_server().transactions, status, true,
           dhl_field_rows());
  return status;
}

int16_t dhl_reopen_transactions() {
  trn_close(dhl_server().transactions);
  return static_cast<int16_t>(dhl_open_transactions());
}

}  // namespace dhl
