// A package's hazardous-materials item.
#include "pkgperil/hazardous_item.h"

#include <algorithm>
#include <cstring>

#include "foundation/tm/tm_packages.h"

namespace pkgperil {
namespace {

// Copies a package's hazardous item into the caller's struct and ends its six text fields, which
// must follow the copy because stored bytes may fill a field to its last place.
template <size_t N>
void end_text(char (&field)[N]) {
  field[N - 1] = '\0';
}

}  // namespace

bool read_hazardous_item(const TransactionFile& file, TransactionItem& package, ups::UpsHazardousItem* item) {
  TransactionItem* child = nullptr;
  if (trn_get_item(file, package, ups::kItemTypeHazardous, &child) != 1 || child == nullptr) return false;
  std::memset(item, 0, sizeof *item);
  // A longer stored item is cut to the struct.
  std::memcpy(item, child->bytes().data(), std::min<size_t>(child->length(), sizeof *item));
  end_text(item->hazclass);
  end_text(item->hazid);
  end_text(item->label);
  end_text(item->name);
  end_text(item->group);
  end_text(item->mass);
  return true;
}

}  // namespace pkgperil
