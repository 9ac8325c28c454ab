// Whether a file holds no record at all, asked of the record manager on a position block of its
// own, without a Transaction Manager handle.
#include <string>
#include <vector>

#include "foundation/tm/tm_file.h"
#include "tm_btrieve.h"

namespace {

constexpr int8_t kOpenNormal = 0;

}  // namespace

bool trn_holds_no_record(const std::string& path) {
  uint8_t block[trn_btrieve::kPositionBlockSize] = {};
  char key[trn_btrieve::kKeyLength] = {};
  if (path.size() >= sizeof key) return false;
  path.copy(key, path.size());
  uint32_t length = 0;
  if (trn_btrieve::call(trn_btrieve::kOpen, block, nullptr, &length, key, kOpenNormal) != trn_btrieve::kOk)
    return false;
  std::vector<uint8_t> stat(trn_btrieve::kRecordBufferSize);
  length = static_cast<uint32_t>(stat.size());
  const bool empty = trn_btrieve::call(trn_btrieve::kStat, block, stat.data(), &length, key, 0) == trn_btrieve::kOk &&
                     length >= trn_btrieve::kSpecSize && load_as<uint32_t>(&stat[trn_btrieve::kSpecRecordCount]) == 0;
  length = 0;
  trn_btrieve::call(trn_btrieve::kClose, block, nullptr, &length, key, 0);
  return empty;
}
