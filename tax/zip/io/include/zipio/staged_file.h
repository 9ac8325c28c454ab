// A record file of ZIPOUT built anew under a work name beside it ("zipindx.new"), so that a load
// that fails leaves the file it was to replace as it was.
//
// While a StagedFile lives, the file's descriptor names the work file: create, open, add and close
// act on it. commit(), once the work file is closed, renames its data and index files over the
// file's own, the index files first and the data file last. A crash between those renames leaves
// the work file's remaining parts beside a file whose parts come from both loads; loading again
// builds both anew. A StagedFile that goes without a commit removes the work file.
#pragma once

#include <string>

#include "zipio/zipiodb.h"

namespace zipio {

class StagedFile {
 public:
  explicit StagedFile(ZipFile file);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // False with the zip last error set (kind 1, the system's error number) when a rename failed.
  bool commit();

 private:
  bool full_names(taxdata::PathBuffer& work, taxdata::PathBuffer& own) const;

  taxdata::IoFileDesc& desc_;
  const char* own_name_;
  std::string work_name_;
  bool committed_ = false;
};

}  // namespace zipio
