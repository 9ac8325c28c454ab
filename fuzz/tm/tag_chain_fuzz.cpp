// The tag record of a close-out file from outside bytes: the bytes after the first stand after the
// record's 20-byte head (the record padded to the file's shortest one, as the record manager keeps
// it) and the record is stored in a close-out file through the record manager; then the field whose
// id the first byte sets is found, copied, rewritten and a field appended after it, as the PLD code
// does with its tagged fields. Every operation agrees with the others, a value always lies inside
// the stored record, and a chain that was refused once is refused by every operation.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_log.h"
#include "foundation/tm/tm_status.h"
#include "foundation/tm/tm_tags.h"
#include "scratch_directory.h"
#include "tm_btrieve.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr ItemTypeEntry kTypes[] = {{0, 64}, {1, 24}};
constexpr size_t kShortestRecord = 64 + 2;
constexpr uint32_t kTagKey = 0xFFFFFFFF;

void quiet(const char*) {}

TransactionFile& close_out() {
  static TransactionFile* file = [] {
    const std::filesystem::path& dir = fuzz::scratch_directory("tag-chain-fuzz");
    ::setenv("WINDIR", dir.c_str(), 1);
    ::setenv("REGISTRY_DIR", (dir / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (dir / "pipes").c_str(), 1);
    ::setenv("OBJECT_NAMESPACE", ("tag-chain-fuzz-" + std::to_string(::getpid())).c_str(), 1);
    ::setenv("BT_PROCDIR", dir.c_str(), 1);
    trn_set_log_sink(quiet);
    char message[256] = {};
    check(trn_bind_engine(message, sizeof message, false) == 1);
    auto* opened = new TransactionFile;  // open for the process's life
    uint16_t status = 0;
    const std::string path = (dir / "$B!$B$_!.SHP").string();
    check(trn_open(path.c_str(), kTrnCloseOutFile, kTypes, *opened, status, true, {}) == 1);
    return opened;
  }();
  return *file;
}

int16_t raw(TransactionFile& file, uint16_t op, void* data, uint32_t& length, const void* key_value = nullptr) {
  char key[trn_btrieve::kKeyLength] = {};
  if (key_value != nullptr) std::memcpy(key, key_value, 4);
  return trn_btrieve::call(op, file.position_block.get(), data, &length, key, 0);
}

// Puts the record in place of the file's tag record; false when the record manager refuses it.
bool store_tag_record(TransactionFile& file, std::vector<uint8_t>& record) {
  std::vector<uint8_t> old(trn_btrieve::kRecordBufferSize);
  uint32_t length = static_cast<uint32_t>(old.size());
  if (raw(file, trn_btrieve::kGetEqual, old.data(), length, &kTagKey) == trn_btrieve::kOk) {
    check(raw(file, trn_btrieve::kDelete, old.data(), length) == trn_btrieve::kOk);
  }
  length = static_cast<uint32_t>(record.size());
  return raw(file, trn_btrieve::kInsert, record.data(), length) == trn_btrieve::kOk;
}

struct Found {
  bool found = false;
  std::vector<uint8_t> value;
};

Found find(TransactionFile& file, int16_t id, size_t stored) {
  file.last_status = 0;
  std::span<const uint8_t> value;
  Found result;
  result.found = trn_find_tagged_field(file, id, value) == 1;
  if (!result.found) return result;
  const uint8_t* record = file.record.data();
  check(value.data() >= record + sizeof(TagHeader) + sizeof(TagFieldHead));
  check(value.data() + value.size() <= record + stored);
  result.value.assign(value.begin(), value.end());
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TransactionFile& file = close_out();
  const int16_t id = static_cast<int16_t>(data[0] % 5);
  const int16_t appended = static_cast<int16_t>(1 + data[0] / 5 % 4);

  std::vector<uint8_t> record(sizeof(TagHeader));
  store_as(record.data(), TagHeader{kItemTypeTag, 0, 0, {}, -1, -1});
  const size_t chain = std::min<size_t>(size - 1, trn_btrieve::kRecordBufferSize - sizeof(TagHeader));
  record.insert(record.end(), data + 1, data + 1 + chain);
  if (record.size() < kShortestRecord) record.resize(kShortestRecord, 0);
  if (!store_tag_record(file, record)) return 0;
  const size_t stored = record.size();

  const Found first = find(file, id, stored);
  const bool refused = !first.found && file.last_status == kTrnUnexpectedContent;

  std::vector<uint8_t> whole(sizeof(TagFieldHead) + first.value.size());
  file.last_status = 0;
  const int copied = trn_get_tagged_field(file, id, whole.data(), whole.size());
  check(copied == (first.found ? 1 : 0));
  if (copied == 1) {
    const TagFieldHead head = load_as<TagFieldHead>(whole.data());
    check(head.id == id && head.length == first.value.size());
    check(std::equal(first.value.begin(), first.value.end(), whole.begin() + sizeof head));
  }

  if (first.found) {
    std::vector<uint8_t> reversed(first.value.rbegin(), first.value.rend());
    check(trn_replace_tagged_field(file, id, reversed) == 1);
    const Found again = find(file, id, stored);
    check(again.found && again.value == reversed);
  }

  const Found before = find(file, appended, stored);
  if (refused) check(!before.found && file.last_status == kTrnUnexpectedContent);
  const std::vector<uint8_t> value{'t', 'a', 'g', static_cast<uint8_t>(appended)};
  file.last_status = 0;
  const int put = trn_put_tagged_field(file, appended, value);
  if (refused) check(put == 0 && file.last_status == kTrnUnexpectedContent);
  if (put == 1) {
    const Found after = find(file, appended, trn_btrieve::kRecordBufferSize);
    check(after.found);
    if (!before.found) check(after.value == value);
    if (first.found && id != appended) check(find(file, id, trn_btrieve::kRecordBufferSize).found);
  } else {
    check(file.last_status == kTrnWriteFailed || file.last_status == kTrnUnexpectedContent);
  }
  return 0;
}
