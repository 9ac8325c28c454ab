// Date lists.
#include "foundation/tables/date_list.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

std::vector<DateListRow> rows_of(ResourceAccess& resources, int16_t list) {
  std::vector<DateListRow> rows;
  auto bytes = resources.read(list);
  if (!bytes) return rows;
  rows.resize(bytes->size() / sizeof(DateListRow));
  if (!rows.empty()) std::memcpy(rows.data(), bytes->data(), rows.size() * sizeof(DateListRow));
  return rows;
}

}  // namespace

int hol_is_listed(ResourceAccess& resources, int16_t list, DateLong date) {
  for (const DateListRow& row : rows_of(resources, list)) {
    if (row.date == date) return 1;
  }
  return 0;
}

int16_t hol_enum(ResourceAccess& resources, int16_t list, TokenList* reply) {
  for (const DateListRow& row : rows_of(resources, list)) {
    tok_add_long(reply, tokens::kDate, 0, static_cast<int32_t>(row.date));
    tok_add_string(reply, tokens::kName, std::string(row.name, strnlen(row.name, sizeof row.name)).c_str());
  }
  return 0;
}

int16_t hol_store(ResourceAccess& resources, int16_t list, TokenList* request) {
  std::vector<DateListRow> rows;
  int32_t date = 0;
  for (uint32_t i = 0; tok_get_long(request, tokens::kDate, i, 0, 1, &date) != 0; ++i) {
    DateListRow row{};
    row.date = static_cast<DateLong>(date);
    const char* name = "";
    if (tok_get_string(request, tokens::kName, i, &name) == 0 || name == nullptr) name = "";
    std::strncpy(row.name, name, kDateNameLength);
    rows.push_back(row);
  }
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(rows.data()), rows.size() * sizeof(DateListRow));
  return resources.write(list, bytes) ? 0 : 999;
}

}  // namespace foundation
