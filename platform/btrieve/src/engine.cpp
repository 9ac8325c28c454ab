// The engine's dispatcher, its files and handles, and steps. Record operations are in
// engine_records.cpp.
#include "engine.h"

#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "btrieve/btrieve.h"
#include "file_create.h"
#include "platform/os.h"

namespace btrieve {
namespace {

constexpr uint32_t kPositionBlockMagic = 0x42504257;  // "WBPB"
constexpr const char* kAnchorName = ".wbtrv32-step";
constexpr int kBusyTimeoutMs = 2000;

struct PositionBlockHead {
  uint32_t magic;
  uint32_t slot;
  uint32_t generation;
};
static_assert(sizeof(PositionBlockHead) <= kPositionBlockSize);

// The path in a key buffer: a zero-terminated text within key_length bytes.
bool path_from_key(const void* key, uint8_t key_length, std::string& path) {
  if (key == nullptr) return false;
  const char* text = static_cast<const char*>(key);
  const void* end = std::memchr(text, '\0', key_length);
  if (end == nullptr || end == text) return false;
  path.assign(text, static_cast<const char*>(end));
  return true;
}

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// An absolute path for a file that need not exist yet: its directory resolved, its name kept.
bool absolute_new_path(const std::string& path, std::string& out) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  char resolved[PATH_MAX];
  if (::realpath(dir.c_str(), resolved) == nullptr) return false;
  out = std::string(resolved) + (std::strcmp(resolved, "/") == 0 ? "" : "/") + name;
  return true;
}

}  // namespace

Engine& Engine::instance() {
  static Engine engine;
  return engine;
}

Engine::Engine() { pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child); }

void Engine::before_fork() { instance().mutex_.lock(); }

void Engine::after_fork_in_parent() { instance().mutex_.unlock(); }

void Engine::after_fork_in_child() {
  Engine& engine = instance();
  engine.lease_.forget_watchdog();
  engine.mutex_.unlock();
}

int16_t Engine::call(uint16_t op, void* position_block, void* data, uint32_t* data_length, void* key,
                     uint8_t key_length, int8_t key_number) {
  std::lock_guard<std::mutex> lock(mutex_);
  Request r{op, data, data_length, key, key_length, key_number};
  return dispatch(op, position_block, r);
}

Engine::Handle* Engine::handle_of(const void* position_block) {
  if (position_block == nullptr) return nullptr;
  PositionBlockHead head;
  std::memcpy(&head, position_block, sizeof head);
  if (head.magic != kPositionBlockMagic || head.slot >= handles_.size()) return nullptr;
  Handle& h = handles_[head.slot];
  return (h.file != nullptr && h.generation == head.generation) ? &h : nullptr;
}

int16_t Engine::dispatch(uint16_t op, void* position_block, const Request& r) {
  const bool key_only = op >= kOpGetEqual + kKeyOnlyBias && op <= kOpGetLast + kKeyOnlyBias;
  const bool reads = key_only || (op >= kOpGetEqual && op <= kOpGetLast) || op == kOpStat || op == kOpGetPosition ||
                     op == kOpGetDirect || op == kOpStepNext || op == kOpStepFirst;
  // Only reads run in the lease: a change made in it would not commit, and SQLite attaches and
  // detaches no file inside a transaction.
  if (!reads && op != kOpVersion) lease_.end();
  switch (op) {
    case kOpVersion: return version(r);
    case kOpStop: return stop();
    case kOpBeginStep: return begin_step();
    case kOpEndStep: return end_step(true);
    case kOpAbortStep: return end_step(false);
    case kOpCreate: return create(r);
    case kOpOpen: return open(position_block, r);
    default: break;
  }
  const bool known = reads || (op >= kOpClose && op <= kOpDelete) || op == kOpCreateIndex || op == kOpDropIndex;
  if (!known) return kInvalidOperation;
  Handle* h = handle_of(position_block);
  if (h == nullptr) return kFileNotOpen;
  // A step's own transaction holds what its reads need.
  if (reads && !h->file->exclusive && !step_active_ && op != kOpGetPosition) {
    if (int16_t status = lease_.hold(); status != kOk) return status;
  }
  switch (op) {
    case kOpClose: return close(position_block, *h);
    case kOpInsert: return insert(*h, r);
    case kOpUpdate: return update(*h, r);
    case kOpDelete: return remove(*h);
    case kOpStat: return stat(*h, r);
    case kOpGetPosition: return get_position(*h, r);
    case kOpGetDirect: return get_direct(*h, r);
    case kOpStepFirst: return step(*h, r, true);
    case kOpStepNext: return step(*h, r, false);
    case kOpCreateIndex: return create_index(*h, r);
    case kOpDropIndex: return drop_index(*h, r);
    default: return get(*h, r, key_only ? static_cast<uint16_t>(op - kKeyOnlyBias) : op, key_only);
  }
}

bool Engine::ensure_connection(const std::string& file_path) {
  if (db_) return true;
  if (!db_.open(directory_of(file_path) + "/" + kAnchorName)) return false;
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  return true;
}

int16_t Engine::attach(OpenFile& file) {
  const std::string schema = "f" + std::to_string(next_schema_++);
  Statement attach = db_.prepare("ATTACH DATABASE ?1 AS \"" + schema + "\"");
  if (!attach) return kIoError;
  {
    StatementUse use(attach);
    use.bind(1, file.path);
    if (int rc = use.step(); rc != SQLITE_DONE) return status_from_sqlite(rc);
  }
  // A rollback journal (not WAL) on every file: only then is a multi-file commit atomic.
  int16_t status = status_from_sqlite(
      db_.exec("PRAGMA \"" + schema + "\".journal_mode = DELETE; PRAGMA \"" + schema + "\".synchronous = FULL;"));
  if (status == kOk) status = RecordFile::load(db_, schema, file.records);
  if (status == kOk && file.exclusive) {
    // Reading the file has played back a hot journal; a cold one left by a crash goes too, which is
    // safe only while no other process can have the file open. From here on SQLite keeps the file
    // locked between transactions, so that a read neither locks the file nor checks it again; it
    // keeps its journal between them too, and deletes it at the detach.
    if (!journal_is_hot(file.path)) platform::os().unlink(journal_path(file.path).c_str());
    status = status_from_sqlite(db_.exec("PRAGMA \"" + schema + "\".locking_mode = EXCLUSIVE"));
  }
  if (status != kOk) {
    file.records.reset();
    db_.exec("DETACH DATABASE \"" + schema + "\"");
    // SQLite reports a file that is not a database at its first read.
    return status == kIoError ? kNotARecordFile : status;
  }
  return kOk;
}

bool Engine::detach(OpenFile& file) {
  const std::string schema = file.records->schema();
  file.records->release_statements();
  if (db_.exec("DETACH DATABASE \"" + schema + "\"") != SQLITE_OK) {
    reload(file);
    return false;
  }
  file.records.reset();
  file.lock.release();  // only now: closing it earlier would drop SQLite's locks on the file
  return true;
}

void Engine::detach_idle_files() {
  for (size_t i = 0; i < files_.size();) {
    if (files_[i]->handles == 0 && detach(*files_[i])) {
      files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (files_.empty() && !step_active_) db_.close();
}

int16_t Engine::reload(OpenFile& file) {
  const std::string schema = file.records->schema();
  std::vector<int64_t> ids_before;
  for (size_t i = 0; i < file.records->key_count(); ++i) ids_before.push_back(file.records->key(i).id);
  file.records->release_statements();
  int16_t status = RecordFile::load(db_, schema, file.records);
  std::vector<int64_t> ids_after;
  for (size_t i = 0; file.records && i < file.records->key_count(); ++i) ids_after.push_back(file.records->key(i).id);
  // Key numbers that no longer name the same key lose their logical currency.
  if (ids_after != ids_before) {
    for (Handle& h : handles_)
      if (h.file == &file) h.at.key = -1;
  }
  return status;
}

void Engine::reload_all() {
  for (auto& file : files_) reload(*file);
}

int16_t Engine::open(void* position_block, const Request& r) {
  if (position_block == nullptr) return kInvalidOperation;
  bool exclusive;
  if (r.key_number == kOpenNormal) {
    exclusive = false;
  } else if (r.key_number == kOpenExclusive) {
    exclusive = true;
  } else {
    return kInvalidOperation;
  }
  std::string given;
  if (!path_from_key(r.key, r.key_length, given)) return kInvalidFileName;
  char resolved[PATH_MAX];
  if (::realpath(given.c_str(), resolved) == nullptr)
    return (errno == ENOENT || errno == ENOTDIR) ? kFileNotFound : kInvalidFileName;
  struct stat st;
  if (::stat(resolved, &st) != 0) return kFileNotFound;
  if (!S_ISREG(st.st_mode)) return kInvalidFileName;

  OpenFile* file = nullptr;
  for (auto& f : files_) {
    if (f->device == st.st_dev && f->inode == st.st_ino) file = f.get();
  }
  if (file != nullptr) {
    if (file->exclusive || exclusive) return kFileInUse;
  } else {
    // SQLite attaches no database inside a transaction.
    if (step_active_) return kOperationNotAllowed;
    if (files_.size() >= kMaxOpenFiles) return kFileTableFull;
    auto fresh = std::make_unique<OpenFile>();
    fresh->path = resolved;
    fresh->device = st.st_dev;
    fresh->inode = st.st_ino;
    fresh->exclusive = exclusive;
    if (int16_t status = fresh->lock.acquire(fresh->path, exclusive); status != kOk) return status;
    if (!ensure_connection(fresh->path)) return kIoError;
    if (int16_t status = attach(*fresh); status != kOk) {
      fresh->lock.release();
      if (files_.empty()) db_.close();
      return status;
    }
    file = fresh.get();
    files_.push_back(std::move(fresh));
  }

  size_t slot = 0;
  while (slot < handles_.size() && handles_[slot].file != nullptr) ++slot;
  if (slot == handles_.size()) handles_.emplace_back();
  Handle& h = handles_[slot];
  h = Handle{file, next_generation_++, Currency{}};
  if (next_generation_ == 0) next_generation_ = 1;
  file->handles++;

  PositionBlockHead head{kPositionBlockMagic, static_cast<uint32_t>(slot), h.generation};
  std::memset(position_block, 0, kPositionBlockSize);
  std::memcpy(position_block, &head, sizeof head);
  return kOk;
}

int16_t Engine::close(void* position_block, Handle& h) {
  OpenFile* file = h.file;
  h = Handle{};
  std::memset(position_block, 0, sizeof(PositionBlockHead));
  file->handles--;
  // In a step the file stays attached until the step ends; SQLite detaches no database that a
  // transaction holds.
  if (!step_active_) detach_idle_files();
  return kOk;
}

int16_t Engine::create(const Request& r) {
  if (step_active_) return kOperationNotAllowed;
  std::string given, path;
  if (!path_from_key(r.key, r.key_length, given)) return kInvalidFileName;
  if (r.data_length == nullptr) return kDataBufferLength;
  FileDef def;
  std::vector<KeyDef> keys;
  if (int16_t status = parse_create_spec(static_cast<const uint8_t*>(r.data), *r.data_length, def, keys);
      status != kOk)
    return status;
  if (!absolute_new_path(given, path)) return kCreateIoError;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    for (auto& f : files_) {
      if (f->device == st.st_dev && f->inode == st.st_ino) return kFileInUse;
    }
  }
  return create_record_file(path, def, keys, r.key_number != kCreateNoReplace);
}

int16_t Engine::stop() {
  if (step_active_) end_step(false);
  for (Handle& h : handles_) h = Handle{};
  for (auto& file : files_) file->records->release_statements();
  // Closing the connection detaches every file; their locks go after it.
  db_.close();
  files_.clear();
  return kOk;
}

int16_t Engine::version(const Request& r) {
  if (r.data == nullptr || r.data_length == nullptr || *r.data_length < kVersionSize) return kDataBufferLength;
  auto* out = static_cast<uint8_t*>(r.data);
  spec_put16(out, 1);      // version
  spec_put16(out + 2, 0);  // revision
  out[4] = 'L';            // a local engine
  *r.data_length = kVersionSize;
  return kOk;
}

int16_t Engine::begin_step() {
  if (step_active_) return kStepActive;
  if (db_) {
    if (int rc = db_.exec("BEGIN"); rc != SQLITE_OK) return status_from_sqlite(rc);
  }
  step_active_ = true;
  step_changed_definitions_ = false;
  return kOk;
}

int16_t Engine::end_step(bool commit) {
  if (!step_active_) return kNoStep;
  int16_t status = kOk;
  bool undone = !commit;
  if (db_) {
    if (commit) {
      int rc = db_.exec("COMMIT");
      if (rc != SQLITE_OK) {
        status = status_from_sqlite(rc);
        if (!sqlite3_get_autocommit(db_.get())) db_.exec("ROLLBACK");
        undone = true;
      }
    } else {
      db_.exec("ROLLBACK");
    }
  }
  step_active_ = false;
  if (undone) {
    // What the handles stood on may be gone: each starts over as if just opened.
    for (Handle& h : handles_) h.at = Currency{};
    if (step_changed_definitions_) reload_all();
  }
  detach_idle_files();
  return status;
}

int16_t Engine::atomically(const std::function<int16_t()>& body) {
  if (int rc = db_.exec("SAVEPOINT operation"); rc != SQLITE_OK) return status_from_sqlite(rc);
  int16_t status = body();
  if (status == kOk) {
    // Outside a step this commits the operation.
    int rc = db_.exec("RELEASE operation");
    if (rc == SQLITE_OK) return kOk;
    status = status_from_sqlite(rc);
    if (!step_active_ && !sqlite3_get_autocommit(db_.get())) db_.exec("ROLLBACK");
    return status;
  }
  db_.exec("ROLLBACK TO operation");
  db_.exec("RELEASE operation");
  return status;
}

}  // namespace btrieve
