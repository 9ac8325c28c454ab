// Rolling a file back from the journal of a change cut short, under the file's lock.
#include <cerrno>

#include "batch.h"
#include "byte_lock.h"
#include "change.h"
#include "functions.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

int fail(int code) { return RECFILE_FAIL(SourceUnit::Flen, fn::kRecover, code); }

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True while the leader's journal at path holds the group: the group's change is not complete.
bool leader_holds(const std::string& path, uint64_t group, bool* failed) {
  std::vector<uint8_t> image;
  int got = read_journal_at(path, image);
  *failed = got < 0;
  return got == 1 && journal_header(image).group == group &&
         journal_header(image).role == static_cast<uint16_t>(JournalRole::kLeader);
}

// A member of the group rolled back by its leader: under the member's own lock, from its
// journal when that still holds the group. 0, or -1 when the member cannot be locked or restored.
int roll_back_member(const std::string& path, uint64_t group, bool sync) {
  int fd = platform::os().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? 0 : fail(kCannotOpen);
  bool locked = false;
  for (int a = 0; !locked && lock_wait(a); ++a) locked = lock_byte0(fd, F_WRLCK) == 0;
  if (!locked) {
    platform::os().close(fd);
    return fail(kLockNotObtained);
  }
  int result = 0;
  JournalFile journal(path + "-j");
  std::vector<uint8_t> image;
  if (!journal.open(false, fd)) {
    if (errno != ENOENT) result = fail(kCannotOpen);
  } else {
    int got = journal.read_complete(image);
    JournalHeader h = journal_header(image);
    if (got < 0) {
      result = fail(kShortRead);
    } else if (got == 1 && h.group == group && h.role == static_cast<uint16_t>(JournalRole::kMember)) {
      if (!journal_restore(fd, image, sync) || !journal.void_it(sync)) result = fail(kShortWrite);
    }
  }
  lock_byte0(fd, F_UNLCK);
  platform::os().close(fd);
  return result;
}

}  // namespace

int journal_pending(OpenFile& file) {
  Change* change = file.change.get();
  if (!change) return 0;
  JournalFile& journal = change->journal();
  // Another process may have made the journal since this file was opened; one that is there but
  // cannot be opened may hold a change cut short.
  if (!journal.is_open() && !journal.open(false, file.fd)) return errno == ENOENT ? 0 : fail(kCannotOpen);
  int got = journal.read_complete(change->image());
  return got < 0 ? fail(kShortRead) : got;
}

int recover_file(OpenFile& file) {
  int pending = journal_pending(file);
  if (pending <= 0) return pending;
  Change& change = *file.change;
  const std::vector<uint8_t>& image = change.image();
  JournalHeader h = journal_header(image);
  std::vector<std::string> names = journal_names(image);
  std::string dir = directory_of(file.name);
  if (h.role == static_cast<uint16_t>(JournalRole::kMember)) {
    bool failed = false;
    bool holds = !names.empty() && leader_holds(dir + names[0] + "-j", h.group, &failed);
    if (failed) return fail(kShortRead);
    if (!holds) {
      // The group's change is complete; this journal was left before it could be voided.
      return change.journal().void_it(change.sync()) ? 0 : fail(kShortWrite);
    }
  }
  drop_cached_nodes(file);
  if (!journal_restore(file.fd, image, change.sync())) return fail(kShortWrite);
  if (h.role == static_cast<uint16_t>(JournalRole::kLeader)) {
    for (const std::string& member : names) {
      if (roll_back_member(dir + member, h.group, change.sync()) < 0) return -1;
    }
  }
  if (!change.journal().void_it(change.sync())) return fail(kShortWrite);
  RECFILE_NOTE(SourceUnit::Flen, fn::kRecover, kRolledBack);
  return 0;
}

}  // namespace recfile
