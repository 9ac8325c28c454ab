// Loading nexdesc, txlocadm and txnexadm.
#include "adminlib/nexus_tables.h"

#include <cstring>
#include <new>

#include "input_file.h"

namespace adminlib {
namespace {

using detail::NexusInputFile;
using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;
namespace data_detail = taxdata::data_detail;

// Loads nexdesc into a fixed table, the first line of txlocadm into a field and the lines of
// txnexadm into a growing list. Each loader opens its file, reads until a line gives 0 and then
// asks reached_end, since 0 also stands for a read error. A load succeeds only when reading and
// closing both did.
bool is_blank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

// Closes after an earlier failure, which stays the last error.
bool give_up(NexusInputFile& file, std::uint32_t detail, int line) {
  file.fail(io_kind::data, IoOp::reading, line, detail);
  file.close();
  return false;
}

}  // namespace

NexusTables& nexus_tables() {
  static NexusTables tables;
  return tables;
}

bool netioseq_load_descriptions(NexusDescriptionTable& table, std::string* path) {
  NexusInputFile file("nexdesc");
  const bool opened = file.open();
  // Set before the result is tested, so the caller can name the file that would not open.
  if (path != nullptr) *path = file.path();
  if (!opened) return false;
  // Cleared only once the file is open; a failed open leaves the earlier table in place.
  std::memset(table.data(), 0, sizeof table);
  NexusDescription line;
  std::size_t rows = 0;
  while (file.read_line(reinterpret_cast<char*>(&line), sizeof line) != 0) {
    // Blank lines after a full table are skipped; only a further line with text is refused.
    if (rows == table.size()) {
      if (is_blank(reinterpret_cast<const char*>(&line), sizeof line)) continue;
      return give_up(file, data_detail::array_bounds, __LINE__);
    }
    table[rows++] = line;
  }
  const bool read_all = file.reached_end();
  // close stands first so that it runs even when reading failed.
  return file.close() && read_all;
}

bool netioseq_load_txlocadm(char (&line)[kTxlocadmWidth]) {
  NexusInputFile file("txlocadm");
  if (!file.open()) return false;
  if (file.read_line(line, sizeof line) == 0) {
    if (!file.reached_end()) {
      file.close();
      return false;
    }
    return give_up(file, data_detail::invalid_data, __LINE__);
  }
  return file.close();
}

bool netioseq_load_txnexadm(std::vector<TxnexadmEntry>& list) {
  list.clear();
  NexusInputFile file("txnexadm");
  if (!file.open()) return false;
  TxnexadmEntry entry;
  try {
    while (file.read_line(reinterpret_cast<char*>(&entry), sizeof entry) != 0) list.push_back(entry);
  } catch (const std::bad_alloc&) {
    list = {};
    file.fail(io_kind::data, IoOp::allocating, __LINE__, data_detail::memory);
    file.close();
    return false;
  }
  const bool read_all = file.reached_end();
  if (file.close() && read_all) return true;
  // A partly read list is dropped, not handed out.
  list = {};
  return false;
}

}  // namespace adminlib
