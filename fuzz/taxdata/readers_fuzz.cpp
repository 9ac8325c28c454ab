// The tax layer's readers of outside files; the first byte picks:
//   0  a text input read by line into fields and by count, as the sequential files are;
//   1  an audit file of the current layout;
//   2, 3  an audit file of the earlier layouts, long (2) and short (3) records.
// The second byte sets the field width of the line reads. Every field read is whole and blank-
// padded; every record read fills its buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_directory.h"
#include "taxdata/audit_files.h"
#include "taxdata/directories.h"
#include "taxdata/text_input.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// A Windows directory of this process's own, whose QLTTAX.INI names the audit directory.
const std::filesystem::path& scratch() {
  static const std::filesystem::path directory = [] {
    const std::filesystem::path& made = fuzz::scratch_directory("taxdata-fuzz");
    std::filesystem::create_directories(made / "audit");
    ::setenv("WINDIR", made.c_str(), 1);
    ::setenv("REGISTRY_DIR", (made / "registry").c_str(), 1);
    std::ofstream(made / "QLTTAX.INI") << "[QLTTAX]\nQLTAUDIT=" << (made / "audit").string() << "\n";
    taxdata::reset_directory_caches();
    return made;
  }();
  return directory;
}

void write_file(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

void read_text(const uint8_t* data, size_t size, size_t width) {
  const std::filesystem::path path = scratch() / "input.txt";
  write_file(path, data, size);
  taxdata::TextInput input;
  check(input.open(path.c_str()));
  std::vector<char> field(width + 1, '\0');
  for (size_t reads = 0; reads <= size + 1; ++reads) {
    const size_t got = reads % 2 == 0 ? taxdata::taxioseq_read_line(field.data(), width, input)
                                      : input.read_text(field.data(), width);
    check(got <= width);
    check(field[width] == '\0');
    if (got == 0) break;
  }
  check(input.close());
}

void read_audit(const uint8_t* data, size_t size) {
  write_file(scratch() / "audit" / "taxaudit", data, size);
  check(taxdata::taxiodb_open_audit_file('r'));
  char record[taxdata::kAuditRecordSize];
  bool end = false;
  size_t reads = 0;
  while (taxdata::taxiodb_read_audit(record, end) && !end) check(++reads <= size);
  taxdata::taxiodb_close_audit_file();
}

void read_old_audit(const uint8_t* data, size_t size, char kind) {
  write_file(scratch() / "audit" / (kind == 'L' ? "taxaulpf" : "taxauspf"), data, size);
  check(taxdata::taxiodb_open_old_audit('r', kind));
  std::vector<char> record(493 + 1, '\0');
  bool end = false;
  size_t reads = 0;
  while (taxdata::taxiodb_read_old_audit(record.data(), end, kind) && !end) {
    check(++reads <= size);
    check(record[493] == '\0');
  }
  taxdata::taxiodb_close_old_audit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t width = 1 + data[1] % 200;
  switch (data[0] % 4) {
    case 0:
      read_text(data + 2, size - 2, width);
      break;
    case 1:
      read_audit(data + 2, size - 2);
      break;
    case 2:
      read_old_audit(data + 2, size - 2, 'L');
      break;
    default:
      read_old_audit(data + 2, size - 2, 'S');
      break;
  }
  return 0;
}
