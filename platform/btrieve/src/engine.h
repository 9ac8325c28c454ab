// The record manager behind BTRCALL: one per process, one SQLite connection, every open record
// file attached to it under a schema of its own, so that a step (Begin to End) that changes several
// files commits them together through SQLite's multi-file journal.
//
// The connection's main database is an empty anchor file (".wbtrv32-step") in the directory of the
// first file opened: SQLite places the super-journal of a multi-file commit beside the main
// database and makes such a commit atomic only when that database is a real file.
//
// A caller's position block holds a magic, a handle slot and the slot's generation; everything else
// about the open (the file, the currency) lives here. Calls are serialised by one mutex.
//
// Reads outside a step cost no transaction each: a file opened exclusive stays locked by SQLite
// between them (its exclusive locking mode), and consecutive reads of files opened shared share a
// read lease.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "file_lock.h"
#include "read_lease.h"
#include "record_file.h"
#include "sqlite_handle.h"

namespace btrieve {

class Engine {
 public:
  static Engine& instance();

  int16_t call(uint16_t op, void* position_block, void* data, uint32_t* data_length, void* key, uint8_t key_length,
               int8_t key_number);

 private:
  // SQLite limits the databases attached to one connection.
  static constexpr size_t kMaxOpenFiles = 10;

  struct OpenFile {
    std::string path;  // absolute, symbolic links resolved
    dev_t device = 0;
    ino_t inode = 0;
    FileLock lock;
    bool exclusive = false;
    std::unique_ptr<RecordFile> records;
    int handles = 0;  // position blocks open on it; at 0 it is detached (after the step, in one)
  };

  // Where a handle stands. Physical currency: the current record, or after a delete the place it
  // held (Step Next goes on from there). Logical currency: the key path and the entry (blob,
  // position) that Get Next and Get Previous move from.
  struct Currency {
    int64_t physical = 0;
    bool on_record = false;
    int key = -1;
    std::string blob;
    int64_t blob_pos = 0;
  };

  struct Handle {
    OpenFile* file = nullptr;
    uint32_t generation = 0;
    Currency at;
  };

  struct Request {
    uint16_t op;
    void* data;
    uint32_t* data_length;
    void* key;
    uint8_t key_length;
    int8_t key_number;
  };

  Engine();
  // A fork while the lease's watchdog holds the mutex would leave it locked in the child for good.
  static void before_fork();
  static void after_fork_in_parent();
  static void after_fork_in_child();

  int16_t dispatch(uint16_t op, void* position_block, const Request& r);
  Handle* handle_of(const void* position_block);

  // Files and handles.
  int16_t open(void* position_block, const Request& r);
  int16_t close(void* position_block, Handle& h);
  int16_t create(const Request& r);
  int16_t stop();
  int16_t version(const Request& r);
  int16_t attach(OpenFile& file);
  bool detach(OpenFile& file);
  void detach_idle_files();
  int16_t reload(OpenFile& file);
  void reload_all();
  bool ensure_connection(const std::string& file_path);

  // Steps.
  int16_t begin_step();
  int16_t end_step(bool commit);

  // Records (engine_records.cpp).
  int16_t get(Handle& h, const Request& r, uint16_t get_op, bool key_only);
  int16_t insert(Handle& h, const Request& r);
  int16_t update(Handle& h, const Request& r);
  int16_t remove(Handle& h);
  int16_t step(Handle& h, const Request& r, bool first);
  int16_t get_position(Handle& h, const Request& r);
  int16_t get_direct(Handle& h, const Request& r);
  int16_t stat(Handle& h, const Request& r);
  int16_t create_index(Handle& h, const Request& r);
  int16_t drop_index(Handle& h, const Request& r);

  // Runs body in a savepoint: all of it is kept, or none of it when it fails.
  int16_t atomically(const std::function<int16_t()>& body);
  int16_t key_number_for(const Handle& h, const Request& r, bool allow_none) const;
  static int16_t copy_record(const std::string& record, const Request& r);
  static int16_t put_key(const KeyDef& key, std::string_view blob, const Request& r);

  std::mutex mutex_;
  Connection db_;
  std::vector<std::unique_ptr<OpenFile>> files_;
  std::vector<Handle> handles_;  // by slot; a slot with no file is free
  uint32_t next_generation_ = 1;
  uint64_t next_schema_ = 1;
  bool step_active_ = false;
  bool step_changed_definitions_ = false;
  ReadLease lease_{mutex_, db_};  // last: its watchdog stops before the rest goes
};

}  // namespace btrieve
