// Settings for tests that bind the toolkit library and NEXBASE. Both keep the directories they
// read for the life of the process, so the process has one scratch configuration, made at first
// use: QLTTAX.INI naming in/ (with the tables NEXBASE loads), out/ as QLTOUT, QLTAUDIT and
// TOOLKITOUT, and exe/ as TOOLKITEXE.
#pragma once

#include <string>
#include <vector>

namespace shell::testing {

class LibrarySetup {
 public:
  // The configuration, with WINDIR, REGISTRY_DIR, PIPE_DIR and BT_PROCDIR pointed at it again.
  static const LibrarySetup& Use();

  std::string dir(const char* name) const { return root_ + "/" + name; }
  // The nexus database in out/ holding company master records of these IDs; the update files
  // and reports of earlier tests removed.
  void WriteCompanies(const std::vector<std::string>& ids) const;
  // The update-file names in in/, in byte order.
  std::vector<std::string> UpdateFiles() const;

 private:
  LibrarySetup();
  std::string root_;
};

}  // namespace shell::testing
