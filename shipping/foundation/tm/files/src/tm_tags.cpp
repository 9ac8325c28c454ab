// Tagged fields of a close-out file. The chain is read within the record's stored length only: a
// field whose length runs past it makes the record unexpected content.
#include "foundation/tm/tm_tags.h"

#include <algorithm>
#include <cstring>

#include "foundation/tm/tm_status.h"
#include "tm_access.h"
#include "tm_records_io.h"

namespace {

using namespace trn_btrieve;

constexpr uint32_t kTagKey = 0xFFFFFFFF;

struct Chain {
  size_t end = sizeof(TagHeader);  // where the next field goes
  size_t found = 0;                // offset of the field asked for, 0 when none
};

// Reads the tag record into the buffer; false when there is none.
bool read_tag(TransactionFile& file, uint32_t& length) {
  TrnKey key = TrnKey::number(kTagKey);
  return trn_call(file, kGetEqual, length, key, 0) == kOk;
}

bool walk_chain(const TransactionFile& file, uint32_t length, int16_t id, Chain& chain) {
  size_t at = sizeof(TagHeader);
  while (at + sizeof(TagFieldHead) <= length) {
    const TagFieldHead head = load_as<TagFieldHead>(&file.record[at]);
    if (head.id == 0) break;
    if (head.length > length - at - sizeof(TagFieldHead)) return false;
    if (head.id == id && chain.found == 0) chain.found = at;
    at += sizeof(TagFieldHead) + head.length;
  }
  chain.end = at;
  return true;
}

// The lock, a close-out file, and the chain of its tag record when there is one.
struct TagAccess {
  TagAccess(TransactionFile& file, int16_t id) : access(file) {
    if (!access.held()) return;
    if (file.is_transactions()) {
      file.last_status = kTrnUnknownPackage;
      return;
    }
    exists = read_tag(file, length);
    if (exists && (length < sizeof(TagHeader) || !walk_chain(file, length, id, chain))) {
      file.last_status = kTrnUnexpectedContent;
      return;
    }
    usable = true;
  }
  TrnFileAccess access;
  bool usable = false;
  bool exists = false;
  uint32_t length = 0;
  Chain chain;
};

}  // namespace

int trn_put_tagged_field(TransactionFile& file, int16_t id, std::span<const uint8_t> value) {
  TagAccess tag(file, id);
  if (!tag.usable) return 0;
  if (!tag.exists) {
    std::fill(file.record.begin(), file.record.end(), 0);
    store_as(file.record.data(), TagHeader{kItemTypeTag, 0, 0, {}, -1, -1});
    tag.chain.end = sizeof(TagHeader);
  }
  const size_t at = tag.chain.end;
  const size_t needed = at + sizeof(TagFieldHead) + value.size();
  if (id == 0 || needed + sizeof(TagFieldHead) > file.record.size()) {
    file.last_status = kTrnWriteFailed;
    return 0;
  }
  store_as(&file.record[at], TagFieldHead{id, 0, static_cast<uint32_t>(value.size())});
  if (!value.empty()) std::memcpy(&file.record[at + sizeof(TagFieldHead)], value.data(), value.size());
  const size_t minimum = file.program_types.front().size + 2u;
  uint32_t length = static_cast<uint32_t>(std::max(needed, minimum));
  // The chain ends in 8 zero bytes; what follows up to the stored length is zero too, not whatever
  // an earlier read left in the buffer.
  const size_t clear_to = std::min(file.record.size(), std::max<size_t>(length, needed + sizeof(TagFieldHead)));
  std::fill(file.record.begin() + static_cast<std::ptrdiff_t>(needed),
            file.record.begin() + static_cast<std::ptrdiff_t>(clear_to), 0);
  TrnKey key;
  const int16_t status =
      trn_call_with(file, tag.exists ? kUpdate : kInsert, file.record.data(), length, key, 0);
  if (status != kOk) file.last_status = kTrnWriteFailed;
  return status == kOk;
}

int trn_find_tagged_field(TransactionFile& file, int16_t id, std::span<const uint8_t>& value) {
  TagAccess tag(file, id);
  if (!tag.usable || !tag.exists || tag.chain.found == 0) return 0;
  const TagFieldHead head = load_as<TagFieldHead>(&file.record[tag.chain.found]);
  value = std::span<const uint8_t>(&file.record[tag.chain.found + sizeof(TagFieldHead)], head.length);
  return 1;
}

int trn_replace_tagged_field(TransactionFile& file, int16_t id, std::span<const uint8_t> value) {
  TagAccess tag(file, id);
  if (!tag.usable || !tag.exists || tag.chain.found == 0) return 0;
  const TagFieldHead head = load_as<TagFieldHead>(&file.record[tag.chain.found]);
  if (head.length != value.size()) return 0;
  if (!value.empty()) std::memcpy(&file.record[tag.chain.found + sizeof(TagFieldHead)], value.data(), value.size());
  uint32_t length = tag.length;
  TrnKey key;
  const int16_t status = trn_call_with(file, kUpdate, file.record.data(), length, key, 0);
  if (status != kOk) file.last_status = kTrnWriteFailed;
  return status == kOk;
}

int trn_get_tagged_field(TransactionFile& file, int16_t id, void* buffer, size_t size) {
  TagAccess tag(file, id);
  if (!tag.usable || !tag.exists || tag.chain.found == 0) return 0;
  const TagFieldHead head = load_as<TagFieldHead>(&file.record[tag.chain.found]);
  const size_t whole = sizeof(TagFieldHead) + head.length;
  if (buffer == nullptr || size < whole) return 0;
  std::memcpy(buffer, &file.record[tag.chain.found], whole);
  return 1;
}
