// Committing the changes of the locked files: old bytes to the journals, new bytes to the files,
// then the journals voided, the leader's first.
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "batch.h"
#include "block_cache.h"
#include "change.h"
#include "platform/os.h"

namespace recfile {
namespace {

pid_t g_pid = 0;

// getpid once per process; a forked child asks again.
pid_t this_process() {
  static const bool forgotten_at_fork = pthread_atfork(nullptr, nullptr, [] { g_pid = 0; }) == 0;
  if (g_pid == 0 || !forgotten_at_fork) g_pid = getpid();
  return g_pid;
}

// A number no other change of these files takes: the process, the moment and a count.
uint64_t new_group() {
  static uint64_t count = 0;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t x = (static_cast<uint64_t>(this_process()) << 32) ^ (++count << 52) ^ static_cast<uint64_t>(now.tv_sec) * 1000000007u ^
               static_cast<uint64_t>(now.tv_nsec);
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x == 0 ? 1 : x;
}

std::string base_name(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The journal of one file's change: the old bytes of every place it writes inside the file, each
// 312-byte header of a header area on its own, and only where they differ from the new ones.
bool build_journal(OpenFile& file, JournalRole role, uint64_t group, const std::vector<std::string>& names) {
  Change& change = *file.change;
  uint64_t size = change.file_size();
  std::vector<uint8_t>& image = change.image();
  try {
    journal_start(image, role, group, size, names);
    std::vector<uint8_t> old;
    for (Change::Place* p = change.begin_places(); p != change.end_places(); ++p) {
      if (!p->written || p->offset >= size) continue;  // beyond the old end: the cut takes it away
      size_t inside = static_cast<size_t>(std::min<uint64_t>(p->length, size - p->offset));
      const uint8_t* bytes = p->was.data();
      if (!p->known || p->was.size() < inside) {
        old.resize(inside);
        bool got = file.blocks ? file.blocks->read(file.fd, old.data(), inside, p->offset)
                               : platform::pread_all(file.fd, old.data(), inside, static_cast<off_t>(p->offset));
        if (!got) return false;
        bytes = old.data();
      }
      size_t piece = p->offset == 0 ? kHeaderSize : inside;
      for (size_t at = 0; at < inside; at += piece) {
        size_t n = std::min(piece, inside - at);
        if (std::memcmp(bytes + at, p->now.data() + at, n) != 0) journal_add(image, p->offset + at, bytes + at, n);
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  journal_seal(image);
  return true;
}

// The new bytes, the header area last, so that a reader without the lock never finds a header
// that counts units the file does not hold yet. The new change counter goes first, so that a reader
// who trusts what it read before while the counter stands still sees that a change has begun.
bool write_places(OpenFile& file) {
  Change& change = *file.change;
  const Change::Place* header = nullptr;
  std::vector<const Change::Place*> order;
  try {
    for (Change::Place* p = change.begin_places(); p != change.end_places(); ++p) {
      if (!p->written) continue;
      if (p->offset == 0) {
        header = p;
      } else {
        order.push_back(p);
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Whatever happens, the blocks held must be the file's.
  auto put = [&file](const uint8_t* bytes, size_t length, uint64_t offset) {
    if (!platform::pwrite_all(file.fd, bytes, length, static_cast<off_t>(offset))) {
      if (file.blocks) file.blocks->forget();
      return false;
    }
    if (file.blocks) file.blocks->wrote(bytes, length, offset);
    return true;
  };
  if (header && header->length >= kChangeCounterOffset + 4 &&
      !put(header->now.data() + kChangeCounterOffset, 4, kChangeCounterOffset)) {
    return false;
  }
  // Places that follow one another go out in one write.
  std::sort(order.begin(), order.end(), [](const Change::Place* a, const Change::Place* b) { return a->offset < b->offset; });
  constexpr size_t kRunLimit = size_t{1} << 20;
  std::vector<uint8_t>& run = change.run();
  for (size_t i = 0; i < order.size();) {
    size_t j = i + 1;
    uint64_t end = order[i]->offset + order[i]->length;
    size_t length = order[i]->length;
    while (j < order.size() && order[j]->offset == end && length + order[j]->length <= kRunLimit) {
      end += order[j]->length;
      length += order[j]->length;
      ++j;
    }
    if (j == i + 1) {
      if (!put(order[i]->now.data(), order[i]->length, order[i]->offset)) return false;
    } else {
      try {
        run.clear();
        for (size_t k = i; k < j; ++k) run.insert(run.end(), order[k]->now.begin(), order[k]->now.begin() + order[k]->length);
      } catch (const std::bad_alloc&) {
        return false;
      }
      if (!put(run.data(), run.size(), order[i]->offset)) return false;
    }
    i = j;
  }
  if (header && !put(header->now.data(), header->length, 0)) return false;
  file.wrote = true;
  return !change.sync() || platform::os().fsync(file.fd) == 0;
}

// Puts the files of a failed commit back from their journals. The journals are voided only when
// every file is back, the members' before the leader's; otherwise they all stay complete for
// whoever locks the files next.
void undo(OpenFile* const* files, size_t count) {
  bool all_back = true;
  for (size_t i = 0; i < count; ++i) {
    if (files[i]->blocks) files[i]->blocks->forget();
    Change& change = *files[i]->change;
    all_back = journal_restore(files[i]->fd, change.image(), change.sync()) && all_back;
  }
  if (!all_back) return;
  for (size_t i = count; i-- > 0;) {
    if (!files[i]->change->journal().void_it(files[i]->change->sync())) return;
  }
}

// The operation's change is over; an exclusive writer's next batch begins from what is now in the
// file.
void end_all(OpenFile* const* files, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    Change* change = files[i]->change.get();
    if (!change) continue;
    if (files[i]->batched()) {
      change->set_batch(true);
      change->begin(files[i]->headers.data(), files[i]->header_area_size, change->size_after());
    } else {
      change->set_batch(false);
      change->end();
    }
  }
}

// A batch whose commit failed stays held back whole, to be committed again; a shared operation's
// change is dropped with it.
void end_failed(OpenFile* const* files, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (files[i]->change && !files[i]->batched()) files[i]->change->end();
  }
}

}  // namespace

int commit_changes(OpenFile* const* files, size_t count) {
  OpenFile* changed[kMaxTreesLimit];
  size_t n = 0;
  for (size_t i = 0; i < count && n < kMaxTreesLimit; ++i) {
    Change* c = files[i]->change.get();
    if (c && c->active() && c->wrote()) changed[n++] = files[i];
  }
  if (n == 0) {
    end_all(files, count);
    return 0;
  }
  uint64_t group = new_group();
  std::vector<std::string> members;
  for (size_t i = 1; i < n; ++i) members.push_back(base_name(changed[i]->name));
  std::vector<std::string> leader{base_name(changed[0]->name)};

  // The leader's journal is complete before any member's, so that a member's journal never
  // counts while the leader's does not hold its group.
  size_t journaled = 0;
  for (; journaled < n; ++journaled) {
    OpenFile& f = *changed[journaled];
    JournalRole role = n == 1 ? JournalRole::kAlone : journaled == 0 ? JournalRole::kLeader : JournalRole::kMember;
    if (!build_journal(f, role, group, journaled == 0 ? members : leader)) break;
    JournalFile& journal = f.change->journal();
    if (!journal.open(true, f.fd, f.change->sync()) || !journal.write(f.change->image(), f.change->sync())) break;
  }
  if (journaled < n) {
    // No file was touched: the journals written describe the files as they are.
    for (size_t i = 0; i < journaled; ++i) changed[i]->change->journal().void_it(false);
    end_failed(files, count);
    return -1;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!write_places(*changed[i])) {
      undo(changed, n);
      end_failed(files, count);
      return -1;
    }
  }
  // Voiding the leader's journal completes the change; a member's journal left complete after it
  // no longer counts.
  Change& lead = *changed[0]->change;
  if (!lead.journal().void_it(lead.sync() && n > 1)) {
    undo(changed, n);
    end_failed(files, count);
    return -1;
  }
  for (size_t i = 1; i < n; ++i) changed[i]->change->journal().void_it(false);
  end_all(files, count);
  return 0;
}

void abandon_change(OpenFile& file) {
  Change* change = file.change.get();
  if (!change || !change->active()) return;
  // The caches may hold what the operation wrote.
  drop_cached_nodes(file);
  for (Change::Place* p = change->begin_places(); p != change->end_places(); ++p) {
    if (p->offset == 0 && p->known && p->was.size() == file.header_area_size) {
      std::memcpy(file.headers.data(), p->was.data(), file.header_area_size);
      break;
    }
  }
  change->end();
}

}  // namespace recfile
