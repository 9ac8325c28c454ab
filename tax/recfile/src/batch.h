// The batches of an exclusive writer: its operations' writes are held back and committed together,
// journaled, with those of the files that change with it (the parts of a keyed file), at a flush,
// at the close, and when an operation ends with very much held back. A crash leaves every file of
// the group as the last commit left it: a job killed before it closes its files leaves them as
// they were before it, and its rerun does all of its work again.
#pragma once

#include "recfile/file.h"

namespace recfile {

// Held back past this, a batch is committed at the end of the operation: far more than the jobs
// write, so that only a writer that would run out of memory commits in the middle.
inline constexpr size_t kBatchBytes = size_t{256} << 20;

// After an operation of an exclusive writer: commits when no file of the group is in an operation
// and the group holds back more than kBatchBytes. 0, or -1 when the commit failed.
int end_batched_operation(OpenFile& file);
// Commits the batches of the file's group now (the headers with them). 0, or -1.
int commit_batch(OpenFile& file);

// Joins the files into one group, the first leading; a file leaves it when it closes.
void form_group(OpenFile* const* files, size_t count);
void leave_group(OpenFile& file);

// Forgets the cached blocks of the file and nodes of its trees: another process has changed it.
void drop_cached_nodes(OpenFile& file);

}  // namespace recfile
