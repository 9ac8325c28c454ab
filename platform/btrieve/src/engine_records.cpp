// Record operations on an open handle: gets along a key, steps in physical order, positions,
// insert, update, delete, Stat and the supplemental indexes. Each checks its buffers before it
// touches anything, and each change runs in a savepoint.
#include <algorithm>
#include <cstring>

#include "btrieve/btrieve.h"
#include "engine.h"

namespace btrieve {
namespace {

// Each operation checks its arguments, lets the handle's RecordFile do the work, and moves the
// handle's own currency only after that work has succeeded. A record too long for the caller's
// buffer is the exception: it still becomes the current record, although the status reports the
// short buffer. Changes run through atomically, and update and remove first fetch the old record,
// which they hand to RecordFile along with its position. Key values are held in the currency as
// encoded blobs, and put_key turns them back into raw bytes for the caller. Steps clear the key
// path that gets, inserts and updates can set.
constexpr size_t kMaxKeys = 119;

// Larger counts stop at the maximum instead of wrapping: 5,000,000,000 gives 4,294,967,295, where
// a plain cast would give 705,032,704.
uint32_t clamp32(int64_t value) { return value > 0xffffffffLL ? 0xffffffffu : static_cast<uint32_t>(value); }

}  // namespace

int16_t Engine::copy_record(const std::string& record, const Request& r) {
  if (r.data == nullptr || r.data_length == nullptr) return kDataBufferLength;
  // A short buffer receives the front of the record and its length is left alone: a 100-byte
  // record read into 40 bytes copies 40, keeps *data_length at 40 and returns kDataBufferLength.
  if (*r.data_length < record.size()) {
    std::memcpy(r.data, record.data(), *r.data_length);
    return kDataBufferLength;
  }
  std::memcpy(r.data, record.data(), record.size());
  *r.data_length = static_cast<uint32_t>(record.size());
  return kOk;
}

// Callers ignore the status because key_number_for has already checked the buffer against the same
// key length.
int16_t Engine::put_key(const KeyDef& key, std::string_view blob, const Request& r) {
  if (r.key == nullptr || r.key_length < key.length()) return kKeyBufferTooShort;
  std::string raw = key.decode(blob);
  std::memcpy(r.key, raw.data(), raw.size());
  return kOk;
}

// With allow_none a negative number passes without a look at the key buffer, so insert and update
// must test the number again before they index a key or call put_key.
int16_t Engine::key_number_for(const Handle& h, const Request& r, bool allow_none) const {
  if (r.key_number < 0 && allow_none) return kOk;
  if (r.key_number < 0 || static_cast<size_t>(r.key_number) >= h.file->records->key_count()) return kInvalidKeyNumber;
  const KeyDef& key = h.file->records->key(static_cast<size_t>(r.key_number));
  return (r.key != nullptr && r.key_length >= key.length()) ? kOk : kKeyBufferTooShort;
}

int16_t Engine::get(Handle& h, const Request& r, uint16_t get_op, bool key_only) {
  RecordFile& f = *h.file->records;
  if (int16_t status = key_number_for(h, r, false); status != kOk) return status;
  const size_t number = static_cast<size_t>(r.key_number);
  const KeyDef& key = f.key(number);
  if (!key_only && (r.data == nullptr || r.data_length == nullptr)) return kDataBufferLength;

  using Seek = RecordFile::Seek;
  std::string blob;
  int64_t pos = 0;
  int16_t status;
  switch (get_op) {
    case kOpGetNext:
    case kOpGetPrevious:
      if (h.at.key < 0) return kInvalidPositioning;
      if (static_cast<size_t>(h.at.key) != number) return kDifferentKeyNumber;
      // The position breaks ties between equal key values: from entry (A, 3) in the order (A, 3),
      // (A, 7), (B, 1), Get Next reaches (A, 7) rather than skipping to B.
      status = f.seek(number, get_op == kOpGetNext ? Seek::kAfter : Seek::kBefore, h.at.blob, h.at.blob_pos, blob, pos);
      break;
    case kOpGetFirst:
    case kOpGetLast:
      status = f.seek(number, get_op == kOpGetFirst ? Seek::kFirst : Seek::kLast, {}, 0, blob, pos);
      break;
    default: {
      const std::string wanted = key.encode(static_cast<const uint8_t*>(r.key));
      Seek how = get_op == kOpGetGreater         ? Seek::kGreater
                 : get_op == kOpGetLess          ? Seek::kLess
                 : get_op == kOpGetLessOrEqual   ? Seek::kLessOrEqual
                                                 : Seek::kGreaterOrEqual;
      status = f.seek(number, how, wanted, 0, blob, pos);
      // Get Equal shares the at-or-above seek and then compares. With keys 5 and 9, a search for 7
      // lands on 9 and a search for 12 runs off the end; both give kKeyNotFound.
      if (get_op == kOpGetEqual && (status == kEndOfFile || (status == kOk && blob != wanted))) return kKeyNotFound;
    }
  }
  // Returning here leaves the currency as it was, so a Get Next that finds no further entry does
  // not lose the handle's place.
  if (status != kOk) return status;

  if (key_only) {
    // No record was read, so update, delete, Get Position and Step Next answer kInvalidPositioning
    // until another operation sets a current record. Get Next still works, since the key path is
    // set below.
    h.at.physical = 0;
    h.at.on_record = false;
  } else {
    std::string record;
    status = f.fetch(pos, record);
    // An index entry without its record is damage, not a missing record.
    if (status == kInvalidRecordAddress) status = kIoError;
    if (status != kOk) return status;
    status = copy_record(record, r);
    h.at.physical = pos;
    h.at.on_record = true;
  }
  h.at.key = static_cast<int>(number);
  h.at.blob = blob;
  h.at.blob_pos = pos;
  put_key(key, blob, r);
  return status;
}

int16_t Engine::insert(Handle& h, const Request& r) {
  RecordFile& f = *h.file->records;
  if (r.data == nullptr || r.data_length == nullptr) return kDataBufferLength;
  // This must come before the key is cut out of the data below, because raw_from_record relies on
  // the record reaching the end of every segment.
  if (int16_t status = f.def().check_record_length(*r.data_length); status != kOk) return status;
  if (int16_t status = key_number_for(h, r, true); status != kOk) return status;
  std::string_view data(static_cast<const char*>(r.data), *r.data_length);
  int64_t pos = 0;
  if (int16_t status = atomically([&] { return f.insert(data, pos); }); status != kOk) return status;

  h.at.physical = pos;
  h.at.on_record = true;
  // A negative number leaves the handle without a key path. The old blob may remain, but Get Next
  // and Get Previous test the key first and never read it.
  h.at.key = r.key_number;
  if (r.key_number >= 0) {
    const KeyDef& key = f.key(static_cast<size_t>(r.key_number));
    std::string raw = key.raw_from_record(data);
    h.at.blob = key.encode(reinterpret_cast<const uint8_t*>(raw.data()));
    h.at.blob_pos = pos;
    put_key(key, h.at.blob, r);
  }
  return kOk;
}

int16_t Engine::update(Handle& h, const Request& r) {
  RecordFile& f = *h.file->records;
  if (!h.at.on_record) return kInvalidPositioning;
  if (r.data == nullptr || r.data_length == nullptr) return kDataBufferLength;
  if (int16_t status = f.def().check_record_length(*r.data_length); status != kOk) return status;
  if (int16_t status = key_number_for(h, r, true); status != kOk) return status;
  std::string_view data(static_cast<const char*>(r.data), *r.data_length);
  std::string old;
  // The record can be gone although on_record is true, for instance when another handle on the
  // same file deleted it: remove clears the flag only in its own handle.
  if (int16_t status = f.fetch(h.at.physical, old); status != kOk)
    return status == kInvalidRecordAddress ? kInvalidPositioning : status;
  if (int16_t status = atomically([&] { return f.update(h.at.physical, old, data); }); status != kOk) return status;

  // The logical currency follows the record to its new key value.
  if (r.key_number >= 0) h.at.key = r.key_number;
  // With a negative key number the handle keeps the path it had: on key 2, the currency moves to
  // the record's new key 2 value, but the caller's key buffer is not written.
  if (h.at.key >= 0) {
    const KeyDef& key = f.key(static_cast<size_t>(h.at.key));
    std::string raw = key.raw_from_record(data);
    h.at.blob = key.encode(reinterpret_cast<const uint8_t*>(raw.data()));
    h.at.blob_pos = h.at.physical;
    if (r.key_number >= 0) put_key(key, h.at.blob, r);
  }
  return kOk;
}

// Only on_record is cleared, so a second delete or an update through this handle gives
// kInvalidPositioning.
int16_t Engine::remove(Handle& h) {
  RecordFile& f = *h.file->records;
  if (!h.at.on_record) return kInvalidPositioning;
  std::string old;
  if (int16_t status = f.fetch(h.at.physical, old); status != kOk)
    return status == kInvalidRecordAddress ? kInvalidPositioning : status;
  if (int16_t status = atomically([&] { return f.remove(h.at.physical, old); }); status != kOk) return status;
  // Both currencies keep the deleted record's place, so Get Next and Step Next go on from it.
  h.at.on_record = false;
  return kOk;
}

int16_t Engine::step(Handle& h, const Request& r, bool first) {
  RecordFile& f = *h.file->records;
  if (r.data == nullptr || r.data_length == nullptr) return kDataBufferLength;
  if (!first && h.at.physical == 0) return kInvalidPositioning;
  int64_t pos = 0;
  std::string record;
  // Position 0 stands for the place before the first record, which is why a handle whose physical
  // currency is 0 is refused above rather than silently starting over.
  if (int16_t status = f.step_after(first ? 0 : h.at.physical, pos, record); status != kOk) return status;
  int16_t status = copy_record(record, r);
  h.at.physical = pos;
  h.at.on_record = true;
  // A physical step has no place in any index, so Get Next and Get Previous are refused until an
  // operation sets a key path again.
  h.at.key = -1;
  return status;
}

int16_t Engine::get_position(Handle& h, const Request& r) {
  if (!h.at.on_record) return kInvalidPositioning;
  if (r.data == nullptr || r.data_length == nullptr || *r.data_length < 4) return kDataBufferLength;
  spec_put32(static_cast<uint8_t*>(r.data), static_cast<uint32_t>(h.at.physical));
  *r.data_length = 4;
  return kOk;
}

int16_t Engine::get_direct(Handle& h, const Request& r) {
  RecordFile& f = *h.file->records;
  if (r.data == nullptr || r.data_length == nullptr || *r.data_length < 4) return kDataBufferLength;
  if (int16_t status = key_number_for(h, r, false); status != kOk) return status;
  // The data buffer carries the position in and the record out, so the position has to be read
  // before copy_record overwrites it.
  const int64_t pos = spec_get32(static_cast<const uint8_t*>(r.data));
  std::string record;
  if (int16_t status = f.fetch(pos, record); status != kOk) return status;
  int16_t status = copy_record(record, r);
  const KeyDef& key = f.key(static_cast<size_t>(r.key_number));
  std::string raw = key.raw_from_record(record);
  h.at = Currency{pos, true, r.key_number, key.encode(reinterpret_cast<const uint8_t*>(raw.data())), pos};
  put_key(key, h.at.blob, r);
  return status;
}

int16_t Engine::stat(Handle& h, const Request& r) {
  RecordFile& f = *h.file->records;
  size_t segments = 0;
  for (size_t i = 0; i < f.key_count(); ++i) segments += f.key(i).segments.size();
  // One block for the file and one per segment, not per key: a key of two segments and a key of
  // one need 1 + 3 = 4 blocks, 64 bytes at 16 each.
  const size_t needed = kSpecSize * (1 + segments);
  if (r.data == nullptr || r.data_length == nullptr || *r.data_length < needed) return kDataBufferLength;
  int64_t records = 0;
  if (int16_t status = f.count(records); status != kOk) return status;

  // The reply is built aside, so a count that fails midway leaves the caller's buffer untouched.
  std::vector<uint8_t> out(needed, 0);
  spec_put16(&out[file_spec::kRecordLength], static_cast<uint16_t>(f.def().record_length));
  spec_put16(&out[file_spec::kPageSize], f.def().page_size);
  spec_put16(&out[file_spec::kKeyCount], static_cast<uint16_t>(f.key_count()));
  spec_put32(&out[file_spec::kRecordCount], clamp32(records));
  spec_put16(&out[file_spec::kFileFlags], f.def().flags);
  size_t at = kSpecSize;
  for (size_t i = 0; i < f.key_count(); ++i) {
    const KeyDef& key = f.key(i);
    int64_t values = 0;
    if (int16_t status = f.unique_values(i, values); status != kOk) return status;
    for (size_t s = 0; s < key.segments.size(); ++s, at += kSpecSize) {
      const Segment& seg = key.segments[s];
      const bool more = s + 1 < key.segments.size();
      spec_put16(&out[at + key_spec::kPosition], seg.position);
      spec_put16(&out[at + key_spec::kLength], seg.length);
      // The flag is set from the segment's place, not from what was stored: three segments report
      // it as set, set, clear. A reader finds the end of each key by it.
      spec_put16(&out[at + key_spec::kFlags],
                 static_cast<uint16_t>(more ? (seg.flags | kKeySegmented) : (seg.flags & ~kKeySegmented)));
      spec_put32(&out[at + key_spec::kUniqueValues], clamp32(values));
      out[at + key_spec::kType] = seg.type;
      out[at + key_spec::kKeyNumber] = static_cast<uint8_t>(i);
    }
  }
  std::memcpy(r.data, out.data(), needed);
  *r.data_length = static_cast<uint32_t>(needed);
  return kOk;
}

int16_t Engine::create_index(Handle& h, const Request& r) {
  RecordFile& f = *h.file->records;
  if (r.data == nullptr || r.data_length == nullptr) return kDataBufferLength;
  if (f.key_count() >= kMaxKeys) return kNumberOfKeys;
  KeyDef key;
  size_t consumed = 0;
  if (int16_t status =
          parse_key_spec(static_cast<const uint8_t*>(r.data), *r.data_length, f.def().record_length, key, consumed);
      status != kOk)
    return status;
  if (step_active_) step_changed_definitions_ = true;
  int16_t status = atomically([&] { return f.add_index(key); });
  // The savepoint undoes changes in the database but not in objects in memory, hence the reload
  // after a failure.
  if (status != kOk) reload(*h.file);
  return status;
}

int16_t Engine::drop_index(Handle& h, const Request& r) {
  RecordFile& f = *h.file->records;
  if (r.key_number < 0 || static_cast<size_t>(r.key_number) >= f.key_count()) return kInvalidKeyNumber;
  const size_t number = static_cast<size_t>(r.key_number);
  if (!f.key(number).supplemental) return kOperationNotAllowed;
  if (step_active_) step_changed_definitions_ = true;
  int16_t status = atomically([&] { return f.drop_index(number); });
  if (status != kOk) {
    reload(*h.file);
    return status;
  }
  // Later keys move down by one, so every handle on this file is adjusted, the caller's included.
  // After key 2 is dropped, a handle on key 3 is on key 2, one on key 2 has no key path, and one
  // on key 1 is unchanged.
  for (Handle& other : handles_) {
    if (other.file != h.file || other.at.key < 0) continue;
    if (static_cast<size_t>(other.at.key) == number) {
      other.at.key = -1;
    } else if (static_cast<size_t>(other.at.key) > number) {
      other.at.key--;
    }
  }
  return kOk;
}

}  // namespace btrieve
