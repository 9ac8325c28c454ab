// Reads the fuzz input as an update file and merges it into a scratch nexus database: no header
// or record line may crash the reader or the record operations, a line the reader gives always
// holds its kind's record, and a file that stops leaves the database as it was.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "adminlib/nexus_database.h"
#include "adminlib/toolkit_nexus.h"
#include "adminlib/update_reader.h"
#include "record_walk.h"
#include "scratch_directory.h"
#include "update_merge.h"

namespace {

// Every state nexus record, in key order, as one text.
std::string state_nexus_records() {
  std::string all;
  adminlib::detail::walk_records<taxdata::stnexus>(0, [&](const taxdata::stnexus& r) {
    all.append(reinterpret_cast<const char*>(&r), sizeof r);
    return true;
  });
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string base = fuzz::scratch_directory("adminlib-update-fuzz").string();
  const char* root = base.c_str();
  setenv("WINDIR", root, 1);
  setenv("REGISTRY_DIR", root, 1);
  setenv("PIPE_DIR", root, 1);
  setenv("BT_PROCDIR", root, 1);
  std::ofstream(base + "/QLTTAX.INI") << "[QLTTAX]\nQLTIN=" << base << "\nQLTOUT=" << base << "\n";
  std::ofstream(base + "/taxstapd") << "05CACalifornia\n06COColorado\n";
  if (!adminlib::toolkit_open_nexus('t') || !adminlib::pcc_open('t')) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  adminlib::UpdateReader reader(bytes);
  adminlib::UpdateHeader header;
  if (reader.header(header)) {
    adminlib::UpdateLine line;
    while (reader.next(line) == adminlib::UpdateReader::Next::line)
      if (line.record.size() != adminlib::update_record_length(line.kind)) std::abort();
  }
  const std::string before = state_nexus_records();
  if (!adminlib::detail::apply_update_lines(bytes) && state_nexus_records() != before) std::abort();
  return 0;
}
