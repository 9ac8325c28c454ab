// The Transaction Manager's stored records from outside bytes, read into item trees with or
// without the conversion to the program's sizes (the first byte picks). A tree that was read
// writes a record that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "foundation/tm/tm_status.h"
#include "tm_tree_codec.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr ItemTypeEntry kProgramSizes[] = {{0, 80}, {1, 24}, {-2, 9}, {5, 300}};

std::vector<uint8_t> stored_form(const TransactionItem& tree) {
  std::vector<uint8_t> out(65535);
  size_t length = 0;
  if (!trn_serialise_record(tree, out, length)) return {};
  check(length <= out.size());
  out.resize(length);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const TrnConversion convert = data[0] % 2 == 0 ? TrnConversion() : TrnConversion(kProgramSizes);
  TransactionItemPtr tree;
  if (trn_parse_record(std::span<const uint8_t>(data + 1, size - 1), convert, tree) != kTrnOk) return 0;
  check(tree != nullptr);
  const std::vector<uint8_t> stored = stored_form(*tree);
  if (stored.empty()) return 0;
  TransactionItemPtr again;
  check(trn_parse_record(stored, {}, again) == kTrnOk);
  check(stored_form(*again) == stored);
  return 0;
}
