// Building a zip record file under a work name and putting it in place.
#include "zipio/staged_file.h"

#include <cerrno>
#include <string_view>

#include "platform/os.h"
#include "recfile/isam.h"
#include "zipio/directories.h"
#include "zipio/errors.h"

namespace zipio {
namespace {

// The index files before the data file: a data file in place means its indexes are too.
constexpr const char* kParts[] = {".nx$", ".nx", ".dt"};

}  // namespace

StagedFile::StagedFile(ZipFile file)
    : desc_(zipiodb_descriptor(file)), own_name_(desc_.base_name), work_name_(std::string(own_name_) + ".new") {
  desc_.base_name = work_name_.c_str();
}

StagedFile::~StagedFile() {
  desc_.base_name = own_name_;
  if (committed_) return;
  taxdata::PathBuffer work;
  taxdata::PathBuffer own;
  if (full_names(work, own)) recfile::isam_delete_files(work);
}

bool StagedFile::full_names(taxdata::PathBuffer& work, taxdata::PathBuffer& own) const {
  return zipio_get_dir(work_name_.c_str(), work, desc_.directory) && zipio_get_dir(own_name_, own, desc_.directory);
}

bool StagedFile::commit() {
  taxdata::PathBuffer work;
  taxdata::PathBuffer own;
  if (!full_names(work, own)) return false;
  for (const char* part : kParts) {
    const std::string from = std::string(work) + part;
    const std::string to = std::string(own) + part;
    if (platform::os().rename(from.c_str(), to.c_str()) == 0) continue;
    if (errno == ENOENT && std::string_view(part) == ".nx$") {
      platform::os().unlink(to.c_str());  // this build has no second index file: none may stay
      continue;
    }
    toolkit_set_error(io_kind::file, IoOp::writing, __LINE__, "zipiodb", to.c_str(), static_cast<std::uint32_t>(errno));
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace zipio
