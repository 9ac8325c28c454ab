// A record file of ZIPOUT built anew under a work name beside it ("zipindx.new"), so that a load
// that fails leaves the file it was to replace as it was.
//
// While a StagedFile lives, the file's descriptor names the work file: create, open, add and close
// act on it. commit(), once the work file is closed, puts the work file's parts in place of the
// file's own all or nothing: a marker written after the parts are synced decides the switch, and
// a crash after it leaves a switch that the next open or create of the file finishes. A StagedFile
// that goes without a commit removes the work file.
#pragma once

#include <string>

#include "zip/io/zipiodb.h"

namespace zipio {

class StagedFile {
 public:
  explicit StagedFile(ZipFile file);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // False with the zip last error set (kind 1, the system's error number) when the new file is
  // not in place. The old one then stands, unless the switch had begun: then the marker stays and
  // the next open finishes it.
  [[nodiscard]] bool commit();

 private:
  taxdata::IoFileDesc& desc_;
  const char* own_name_;
  std::string work_name_;
  bool handed_over_ = false;  // the work file is in place, or left to finish its switch
};

}  // namespace zipio
