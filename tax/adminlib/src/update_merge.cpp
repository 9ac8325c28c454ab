// The merge of one update file, with the before-image of every change kept until the file is
// complete, so that a file that stops can be merged again once mended.
#include "update_merge.h"

#include <cstring>
#include <string>
#include <vector>

#include "adminlib/update_reader.h"
#include "record_walk.h"

namespace adminlib::detail {
namespace {

struct Change {
  char kind;
  char done;           // 'A' added, 'D' deleted, 'M' rewritten
  std::string before;  // the stored record that went or was rewritten
  std::string after;   // the record added or written
};

template <typename Record>
Record record_of(std::string_view bytes) {
  Record r;
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

template <typename Record>
std::string bytes_of(const Record& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

template <typename Record>
bool apply(char action, std::string_view bytes, std::vector<Change>& changes, char kind) {
  const Record record = record_of<Record>(bytes);
  if (action == 'A') {
    if (!nio_add(record)) return false;
    changes.push_back({kind, 'A', {}, bytes_of(record)});
    return true;
  }
  if (action != 'D' && action != 'M') return false;
  Record stored = record;
  const int found = read_by_unique_key(stored);
  if (found < 0) return false;
  if (action == 'D') {
    if (found == 0 || !delete_current(stored)) return false;
    changes.push_back({kind, 'D', bytes_of(stored), {}});
    return true;
  }
  // A change of a record the receiver does not hold yet arrives as the record itself.
  if (found == 0) {
    if (!nio_add(record)) return false;
    changes.push_back({kind, 'A', {}, bytes_of(record)});
    return true;
  }
  if (!rewrite_current(record)) return false;
  changes.push_back({kind, 'M', bytes_of(stored), bytes_of(record)});
  return true;
}

template <typename Record>
void undo(const Change& c) {
  if (c.done == 'D') {
    nio_add(record_of<Record>(c.before));
    return;
  }
  Record current = record_of<Record>(c.after);
  if (read_by_unique_key(current) != 1) return;
  if (c.done == 'A')
    delete_current(current);
  else
    rewrite_current(record_of<Record>(c.before));
}

bool apply_line(const UpdateLine& line, std::vector<Change>& changes) {
  switch (line.kind) {
    case 'M': return apply<merchant_profile>(line.action, line.record, changes, line.kind);
    case 'S': return apply<stnexus>(line.action, line.record, changes, line.kind);
    case 'L': return apply<loclnexus>(line.action, line.record, changes, line.kind);
    case 'P': return apply<prodconv_data>(line.action, line.record, changes, line.kind);
    default: return false;
  }
}

void undo_change(const Change& c) {
  switch (c.kind) {
    case 'M': undo<merchant_profile>(c); break;
    case 'S': undo<stnexus>(c); break;
    case 'L': undo<loclnexus>(c); break;
    case 'P': undo<prodconv_data>(c); break;
  }
}

}  // namespace

bool apply_update_lines(std::string_view bytes) {
  UpdateReader reader(bytes);
  UpdateHeader header;
  if (!reader.header(header)) return false;
  std::vector<Change> changes;
  UpdateLine line;
  UpdateReader::Next next;
  while ((next = reader.next(line)) == UpdateReader::Next::line)
    if (!apply_line(line, changes)) break;
  if (next == UpdateReader::Next::end) return true;
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) undo_change(*it);
  return false;
}

}  // namespace adminlib::detail
