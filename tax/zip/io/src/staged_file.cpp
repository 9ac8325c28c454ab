// Building a zip record file under a work name and putting it in place.
#include "zip/io/staged_file.h"

#include "staged_switch.h"

namespace zipio {

// Points the shared descriptor at the work name while the object lives; the descriptor borrows
// work_name_'s characters, so the destructor puts the own name back before that string goes.
StagedFile::StagedFile(ZipFile file)
    : desc_(zipiodb_descriptor(file)), own_name_(desc_.base_name),
      work_name_(std::string(own_name_) + detail::kWorkSuffix) {
  desc_.base_name = work_name_.c_str();
}

StagedFile::~StagedFile() {
  desc_.base_name = own_name_;
  if (handed_over_) return;
  detail::StagedNames names;
  if (detail::staged_names(own_name_, desc_.directory, names)) detail::discard_staged_set(names);
}

bool StagedFile::commit() {
  detail::StagedNames names;
  if (!detail::staged_names(own_name_, desc_.directory, names)) return false;
  const detail::SwitchOutcome outcome = detail::switch_staged_set(names);
  // A decided switch also counts as handed over although commit returns false: the next open needs
  // the work parts, so the destructor must not discard them.
  handed_over_ = outcome != detail::SwitchOutcome::not_begun;
  return outcome == detail::SwitchOutcome::done;
}

}  // namespace zipio
