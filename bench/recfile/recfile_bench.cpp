// 1,000,000 records of 188 bytes with a unique 7-byte key and a repeating 33-byte key: random
// inserts, random reads by key, a walk along the key, random deletes; the same on SQLite (one
// table, the keys as indexed columns, prepared statements, journal in memory), once as one
// transaction committed after the timed loop and once committing every change.
//
// Then exclusive inserts as safe as the record files make them: the writer's changes reach the
// file journaled in batches, here flushed every 1,000 inserts, so that a crash loses at most the
// batch under way; beside SQLite committing every 1,000 inserts with its rollback journal on,
// synchronous=OFF and exclusive locking.
//
// Then the shared mode, where every change is its own journaled operation under the file locks:
// adds, rewrites and deletes of a smaller set, beside SQLite in its default rollback-journal mode
// committing every change, first without syncing (BT_SYNC off, synchronous=OFF), then with it
// (BT_SYNC on, synchronous=FULL).
//
//   recfile_bench [--records=N] [Google Benchmark flags]
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/ratio_reporter.h"
#include "recfile/isam.h"

namespace {

using namespace recfile;

// The benchmarks form groups that share state: a group's insert or add benchmark creates the file
// and leaves a global handle open (g_file, g_shared or g_db), later ones read, walk or rewrite
// through it, and the delete benchmark closes it. The two batched benchmarks stand apart, with
// handles of their own. All draw their record numbers from one workload, so both engines see the
// same keys in the same order. main sets the record count and the scratch directory first, then
// runs the benchmarks and has a reporter set paired rates side by side.
constexpr uint16_t kRecordLength = 188;
// Also the smallest record count main accepts, because the delete loops index the insertion order
// from 0 up to this number.
constexpr int kDeletes = 200000;
// Has to be final before the first call of workload(), which sizes its vectors from it once.
int g_records = 1000000;
std::string g_dir;

// Record n: a 7-byte key from a shuffled number, a 33-byte key shared by about 4 records.
struct Workload {
  std::vector<uint32_t> order;  // insertion order of record numbers 0..n-1
  // Record numbers to look up, drawn with repetition, so one record may be probed several times
  // and another not at all.
  std::vector<uint32_t> probes;
  explicit Workload(int n) : order(n) {
    for (int i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
    // A fixed seed gives the same insertion order and the same probes on every run of one build,
    // so rates can be compared between runs.
    std::mt19937 random(188);
    std::shuffle(order.begin(), order.end(), random);
    // The size must stay a power of two: the read benchmarks wrap their index with a mask of
    // size() - 1 instead of a division.
    probes.resize(1 << 20);
    for (uint32_t& p : probes) p = static_cast<uint32_t>(random() % n);
  }
};
// Built at the first call and kept for the whole process; a later change of g_records has no
// effect on it.
Workload& workload() {
  static Workload w(g_records);
  return w;
}

// The product wraps at 32 bits and its last seven decimal digits become the key, so neighbouring
// numbers land far apart. Record 1 gives 2654435761 and the key "4435761"; record 2 wraps to
// 1013904226 and gives "3904226". The key follows from n alone, which lets the read and delete
// loops rebuild it without storing it.
void key1(uint32_t n, char* out) {  // 7 bytes
  char text[16];
  std::snprintf(text, sizeof text, "%07u", (n * 2654435761u) % 10000000u);
  // Copies the digits without the terminating zero; out needs room for exactly 7 bytes and is not
  // a C string afterwards.
  std::memcpy(out, text, 7);
}
// The integer division comes first, so four consecutive numbers share a key: 4 to 7 all give 1 *
// 7919 and "CUSTOMER-NAME-00007919-...", while 8 moves on to 00015838. The formatted text is 35
// characters long and the copy keeps the first 33, which cuts only trailing X's.
void key2(uint32_t n, char* out) {  // 33 bytes
  char text[48];
  std::snprintf(text, sizeof text, "CUSTOMER-NAME-%08u-XXXXXXXXXXXX", n / 4 * 7919 % 1000003);
  std::memcpy(out, text, 33);
}
// Layout: bytes 0-6 the first key, 7-39 the second, 40-43 the number n in the machine's byte
// order, 44-187 filler. The fill comes first because the keys and the number are written over it.
// Every byte is set, so callers can reuse one buffer for record after record. The offsets must
// agree with the key descriptions given to isam_create and with the pieces bound to the SQLite
// columns.
void make_record(uint32_t n, uint8_t* r) {
  std::memset(r, 'p', kRecordLength);
  key1(n, reinterpret_cast<char*>(r));
  key2(n, reinterpret_cast<char*>(r) + 7);
  std::memcpy(r + 40, &n, 4);
}

// --- record files ---------------------------------------------------------------------------

IsamPtr g_file;
std::string recfile_name() { return g_dir + "/bench"; }

// Opens the file that Recfile_RandomInserts has just created; the handle stays in g_file for the
// reads, walks and deletes that follow.
void open_recfile() {
  g_file = isam_open(recfile_name().c_str(), kUpdate | kExclusive);
  isam_set_buffers(g_file.get(), -1, kCacheOwn, 65535);
}

void Recfile_RandomInserts(benchmark::State& state) {
  for (auto _ : state) {
    // Clears what an earlier pass may have left under this name before the file is created anew.
    isam_delete_files(recfile_name().c_str());
    // Each entry starts with offset and length: bytes 0-6, then bytes 7-39. Only the second, whose
    // values repeat, carries the 0x80 bit. The entry with offset -1 ends the list, since no count
    // is passed.
    const KeyDescEntry keys[] = {{0, 7, 1}, {7, 33, 0x80 | 1}, {-1, 0, 0}};
    if (isam_create(recfile_name().c_str(), kRecordLength, keys) != 0) state.SkipWithError(isam_error_text());
    open_recfile();
    uint8_t* r = isam_alloc_record(g_file.get(), 0);
    for (uint32_t n : workload().order) {
      make_record(n, r);
      // isam_add reports success by returning the record length, unlike isam_create, isam_flush
      // and isam_close, where success is 0.
      if (isam_add(*g_file, r) != kRecordLength) state.SkipWithError(isam_error_text());
    }
    isam_free_record(r);
  }
  // Counts a single pass over the workload, which is right only while the benchmark is registered
  // with Iterations(1).
  state.SetItemsProcessed(static_cast<int64_t>(g_records));
}

void Recfile_RandomReadsByKey(benchmark::State& state) {
  uint8_t* r = isam_alloc_record(g_file.get(), 0);
  isam_select_key(*g_file, 0);
  size_t i = 0;
  for (auto _ : state) {
    // With 1,048,576 probes the mask is 1,048,575, so the index after the last probe wraps to
    // probe 0 however many iterations the library chooses.
    uint32_t n = workload().probes[i++ & (workload().probes.size() - 1)];
    // Only the 7 key bytes are filled in; the read looks the record up by them and fills the rest
    // of the buffer.
    key1(n, reinterpret_cast<char*>(r));
    if (isam_read_equal(*g_file, r) != kRecordLength) state.SkipWithError("record not found");
    benchmark::DoNotOptimize(r[100]);
  }
  isam_free_record(r);
  state.SetItemsProcessed(state.iterations());
}

void Recfile_WalkAlongKey(benchmark::State& state) {
  uint8_t* r = isam_alloc_record(g_file.get(), 0);
  // The benchmark argument is the key number: 0 walks the unique key, 1 the repeating one.
  isam_select_key(*g_file, state.range(0));
  int64_t seen = 0;
  for (auto _ : state) {
    for (int got = isam_read_first(*g_file, r); got > 0; got = isam_read_next(*g_file, r)) {
      // The end status is tested before counting, so whatever the last call left in the buffer is
      // not counted as a record.
      if (isam_last_status(*g_file) == kStatusEnd) break;
      ++seen;
    }
  }
  // Each pass has to meet every inserted record once. This must therefore run before the deletes,
  // which shrink the file.
  if (seen != static_cast<int64_t>(g_records) * state.iterations()) state.SkipWithError("walk incomplete");
  isam_free_record(r);
  state.SetItemsProcessed(seen);
}

void Recfile_RandomDeletes(benchmark::State& state) {
  uint8_t* r = isam_alloc_record(g_file.get(), 0);
  isam_select_key(*g_file, 0);
  for (auto _ : state) {
    for (int i = 0; i < kDeletes; ++i) {
      make_record(workload().order[i], r);
      // isam_delete is given no record: it removes the one the preceding read found, so the read
      // has to come first and is part of the measured cost.
      if (isam_read_equal(*g_file, r) != kRecordLength || isam_delete(*g_file) != 0) {
        state.SkipWithError(isam_error_text());
      }
    }
  }
  isam_free_record(r);
  // The group's last step. Closing lies outside the timed loop, and the file is not opened again
  // until the inserts recreate it.
  isam_close(std::move(g_file));
  state.SetItemsProcessed(kDeletes);
}

// --- SQLite ---------------------------------------------------------------------------------

sqlite3* g_db = nullptr;

// Works on whatever database g_db holds, so that must be open already. If the SQL does not compile
// the result is null. The caller owns the statement and finalizes it before closing the database.
sqlite3_stmt* prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(g_db, sql, -1, &s, nullptr);
  return s;
}

void Sqlite_RandomInserts(benchmark::State& state) {
  for (auto _ : state) {
    std::string path = g_dir + "/bench.sqlite";
    std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &g_db);
    // The closing BEGIN opens one transaction that stays open through the reads and walks until
    // Sqlite_RandomDeletes commits it. A negative cache_size is in KiB, here 100,000 KiB.
    sqlite3_exec(g_db,
                 "PRAGMA journal_mode=MEMORY; PRAGMA cache_size=-100000;"
                 "CREATE TABLE rec (k1 BLOB, k2 BLOB, body BLOB);"
                 "CREATE UNIQUE INDEX rec_k1 ON rec(k1); CREATE INDEX rec_k2 ON rec(k2);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = prepare("INSERT INTO rec VALUES (?, ?, ?)");
    uint8_t r[kRecordLength];
    for (uint32_t n : workload().order) {
      make_record(n, r);
      // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so r must stay unchanged
      // until the step is done; it is refilled only after the reset.
      sqlite3_bind_blob(insert, 1, r, 7, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, r + 7, 33, SQLITE_STATIC);
      // The body is the remaining 188 - 40 = 148 bytes, starting with the record number, so the
      // three columns together hold exactly one record.
      sqlite3_bind_blob(insert, 3, r + 40, kRecordLength - 40, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(g_db));
      // Without the reset the next bind would be refused, because a stepped statement cannot take
      // new values.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  state.SetItemsProcessed(static_cast<int64_t>(g_records));
}

void Sqlite_RandomReadsByKey(benchmark::State& state) {
  sqlite3_stmt* select = prepare("SELECT k1, k2, body FROM rec WHERE k1 = ?");
  size_t i = 0;
  char k[7];
  for (auto _ : state) {
    key1(workload().probes[i++ & (workload().probes.size() - 1)], k);
    sqlite3_bind_blob(select, 1, k, 7, SQLITE_STATIC);
    if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("row not found");
    // Columns count from 0, parameters from 1, so 2 is the body. The pointer is valid only until
    // the reset below.
    benchmark::DoNotOptimize(sqlite3_column_blob(select, 2));
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  state.SetItemsProcessed(state.iterations());
}

void Sqlite_WalkAlongKey(benchmark::State& state) {
  // Each order has an index of its own, so the rows can come from a walk along that index, as on
  // the other side.
  sqlite3_stmt* walk = prepare(state.range(0) == 0 ? "SELECT k1, k2, body FROM rec ORDER BY k1"
                                                   : "SELECT k1, k2, body FROM rec ORDER BY k2");
  int64_t seen = 0;
  for (auto _ : state) {
    while (sqlite3_step(walk) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_blob(walk, 2));
      ++seen;
    }
    sqlite3_reset(walk);
  }
  sqlite3_finalize(walk);
  state.SetItemsProcessed(seen);
}

void Sqlite_RandomDeletes(benchmark::State& state) {
  sqlite3_stmt* del = prepare("DELETE FROM rec WHERE k1 = ?");
  char k[7];
  for (auto _ : state) {
    for (int i = 0; i < kDeletes; ++i) {
      key1(workload().order[i], k);
      sqlite3_bind_blob(del, 1, k, 7, SQLITE_STATIC);
      // A DELETE that matches no row also ends in SQLITE_DONE; only the change count shows that
      // exactly one record went.
      if (sqlite3_step(del) != SQLITE_DONE || sqlite3_changes(g_db) != 1) state.SkipWithError("delete failed");
      sqlite3_reset(del);
    }
  }
  sqlite3_finalize(del);
  // Ends the transaction begun by the inserts, outside the timed loop, once the statement is
  // finalized.
  sqlite3_exec(g_db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(g_db);
  // Cleared because later benchmarks reuse g_db, and SqliteRollback_Adds closes whatever it still
  // finds there.
  g_db = nullptr;
  state.SetItemsProcessed(kDeletes);
}

// Every change its own transaction: synchronous=OFF and the cache of the peer above.
void SqliteCommitEach_RandomInserts(benchmark::State& state) {
  for (auto _ : state) {
    std::string path = g_dir + "/bench-each.sqlite";
    std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &g_db);
    // No BEGIN at the end here, so SQLite commits each INSERT on its own.
    sqlite3_exec(g_db,
                 "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
                 "PRAGMA cache_size=-100000;"
                 "CREATE TABLE rec (k1 BLOB, k2 BLOB, body BLOB);"
                 "CREATE UNIQUE INDEX rec_k1 ON rec(k1); CREATE INDEX rec_k2 ON rec(k2);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = prepare("INSERT INTO rec VALUES (?, ?, ?)");
    uint8_t r[kRecordLength];
    for (uint32_t n : workload().order) {
      make_record(n, r);
      sqlite3_bind_blob(insert, 1, r, 7, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, r + 7, 33, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 3, r + 40, kRecordLength - 40, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(g_db));
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  state.SetItemsProcessed(static_cast<int64_t>(g_records));
}

// Uses the database SqliteCommitEach_RandomInserts left open. No COMMIT follows the loop, as every
// DELETE has already committed itself.
void SqliteCommitEach_RandomDeletes(benchmark::State& state) {
  sqlite3_stmt* del = prepare("DELETE FROM rec WHERE k1 = ?");
  char k[7];
  for (auto _ : state) {
    for (int i = 0; i < kDeletes; ++i) {
      key1(workload().order[i], k);
      sqlite3_bind_blob(del, 1, k, 7, SQLITE_STATIC);
      if (sqlite3_step(del) != SQLITE_DONE || sqlite3_changes(g_db) != 1) state.SkipWithError("delete failed");
      sqlite3_reset(del);
    }
  }
  sqlite3_finalize(del);
  sqlite3_close(g_db);
  g_db = nullptr;
  state.SetItemsProcessed(kDeletes);
}

// --- exclusive inserts in journaled batches ---------------------------------------------------

constexpr int kBatch = 1000;

// Complete in itself: creating, opening, flushing and closing all happen in the timed loop, so the
// cost of getting the last changes out is included.
void RecfileBatched_RandomInserts(benchmark::State& state) {
  std::string name = g_dir + "/batched";
  for (auto _ : state) {
    isam_delete_files(name.c_str());
    const KeyDescEntry keys[] = {{0, 7, 1}, {7, 33, 0x80 | 1}, {-1, 0, 0}};
    if (isam_create(name.c_str(), kRecordLength, keys) != 0) state.SkipWithError(isam_error_text());
    IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
    isam_set_buffers(file.get(), -1, kCacheOwn, 65535);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    int n = 0;
    for (uint32_t k : workload().order) {
      make_record(k, r);
      if (isam_add(*file, r) != kRecordLength) state.SkipWithError(isam_error_text());
      // The flush is reached only when the count is a multiple of the batch. With 200,500 records
      // it runs 200 times, and the last 500 are followed by the close alone.
      if (++n % kBatch == 0 && isam_flush(*file) != 0) state.SkipWithError(isam_error_text());
    }
    isam_free_record(r);
    if (isam_close(std::move(file)) != 0) state.SkipWithError(isam_error_text());
  }
  isam_delete_files(name.c_str());
  state.SetItemsProcessed(static_cast<int64_t>(g_records) * state.iterations());
}

void SqliteBatched_RandomInserts(benchmark::State& state) {
  std::string path = g_dir + "/batched.sqlite";
  for (auto _ : state) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
                 "PRAGMA cache_size=-100000;"
                 "CREATE TABLE rec (k1 BLOB, k2 BLOB, body BLOB);"
                 "CREATE UNIQUE INDEX rec_k1 ON rec(k1); CREATE INDEX rec_k2 ON rec(k2); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO rec VALUES (?, ?, ?)", -1, &insert, nullptr);
    uint8_t r[kRecordLength];
    int n = 0;
    for (uint32_t k : workload().order) {
      make_record(k, r);
      sqlite3_bind_blob(insert, 1, r, 7, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, r + 7, 33, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 3, r + 40, kRecordLength - 40, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(insert);
      // Ends one batch and opens the next, so an INSERT always runs inside a transaction and never
      // commits by itself.
      if (++n % kBatch == 0) sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    // Commits the records after the last full batch; when the count is a multiple of 1,000 this
    // transaction is simply empty.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(static_cast<int64_t>(g_records) * state.iterations());
}

// --- shared mode, every change journaled ----------------------------------------------------

// Changes per benchmark: fewer when every change is synced.
int shared_changes(const benchmark::State& state) { return state.range(0) ? 2000 : 20000; }

// Record n rewritten: another repeating key and another body, the unique key kept.
void change_record(uint32_t n, uint8_t* r) {
  make_record(n, r);
  key2(n + 1, reinterpret_cast<char*>(r) + 7);
  // Leaves the unique key and the record number at bytes 40-43 as make_record wrote them and
  // replaces the 144 filler bytes behind them.
  std::memset(r + 44, 'q', kRecordLength - 44);
}

// Opened by RecfileShared_Adds, used by the rewrites, and handed to isam_close by the deletes.
IsamPtr g_shared;

void RecfileShared_Adds(benchmark::State& state) {
  // Set before the file is opened; the last argument makes it replace the value left by a run with
  // the other setting.
  setenv("BT_SYNC", state.range(0) ? "1" : "0", 1);
  std::string name = g_dir + "/shared";
  for (auto _ : state) {
    // Creating and opening the file is kept out of the measurement, so the rate covers the changes
    // themselves.
    state.PauseTiming();
    // Lets go of a handle an earlier run may have left before its files are deleted.
    g_shared.reset();
    isam_delete_files(name.c_str());
    const KeyDescEntry keys[] = {{0, 7, 1}, {7, 33, 0x80 | 1}, {-1, 0, 0}};
    if (isam_create(name.c_str(), kRecordLength, keys) != 0) state.SkipWithError(isam_error_text());
    g_shared = isam_open(name.c_str(), kUpdate | kShared);
    if (!g_shared) state.SkipWithError(isam_error_text());
    uint8_t* r = isam_alloc_record(g_shared.get(), 0);
    state.ResumeTiming();
    for (int i = 0; i < shared_changes(state); ++i) {
      // At most 20,000 records are taken, and the workload holds at least 200,000, so the index
      // stays in range.
      make_record(workload().order[i], r);
      if (isam_add(*g_shared, r) != kRecordLength) state.SkipWithError(isam_error_text());
    }
    isam_free_record(r);
  }
  state.SetItemsProcessed(shared_changes(state));
}

void RecfileShared_Rewrites(benchmark::State& state) {
  uint8_t* r = isam_alloc_record(g_shared.get(), 0);
  for (auto _ : state) {
    // Rewrites the first half of the records added: 10,000 without syncing, 1,000 with it.
    for (int i = 0; i < shared_changes(state) / 2; ++i) {
      uint32_t n = workload().order[i];
      make_record(n, r);
      if (isam_read_equal(*g_shared, r) != kRecordLength) state.SkipWithError(isam_error_text());
      // Must follow the read, which fills the same buffer; the new contents then replace the
      // record just read.
      change_record(n, r);
      if (isam_rewrite(*g_shared, r) != kRecordLength) state.SkipWithError(isam_error_text());
    }
  }
  isam_free_record(r);
  state.SetItemsProcessed(shared_changes(state) / 2);
}

void RecfileShared_Deletes(benchmark::State& state) {
  uint8_t* r = isam_alloc_record(g_shared.get(), 0);
  for (auto _ : state) {
    // Takes the same first half that was rewritten; those records can still be found because the
    // rewrite kept their unique key. The other half stays in the file.
    for (int i = 0; i < shared_changes(state) / 2; ++i) {
      make_record(workload().order[i], r);
      if (isam_read_equal(*g_shared, r) != kRecordLength || isam_delete(*g_shared) != 0) {
        state.SkipWithError(isam_error_text());
      }
    }
  }
  isam_free_record(r);
  isam_close(std::move(g_shared));
  state.SetItemsProcessed(shared_changes(state) / 2);
}

void SqliteRollback_Adds(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string path = g_dir + "/shared.sqlite";
    // A database left open by an earlier benchmark is closed before its file is removed and g_db
    // is reused.
    if (g_db) sqlite3_close(g_db);
    std::filesystem::remove(path);
    sqlite3_open(path.c_str(), &g_db);
    // The argument selects the same choice as BT_SYNC on the other side: 1 syncs every commit, 0
    // leaves that to the operating system.
    sqlite3_exec(g_db, state.range(0) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(g_db,
                 "PRAGMA journal_mode=DELETE;"
                 "CREATE TABLE rec (k1 BLOB, k2 BLOB, body BLOB);"
                 "CREATE UNIQUE INDEX rec_k1 ON rec(k1); CREATE INDEX rec_k2 ON rec(k2);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = prepare("INSERT INTO rec VALUES (?, ?, ?)");
    uint8_t r[kRecordLength];
    state.ResumeTiming();
    for (int i = 0; i < shared_changes(state); ++i) {
      make_record(workload().order[i], r);
      sqlite3_bind_blob(insert, 1, r, 7, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, r + 7, 33, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 3, r + 40, kRecordLength - 40, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(g_db));
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  state.SetItemsProcessed(shared_changes(state));
}

void SqliteRollback_Rewrites(benchmark::State& state) {
  sqlite3_stmt* update = prepare("UPDATE rec SET k2 = ?, body = ? WHERE k1 = ?");
  uint8_t r[kRecordLength];
  for (auto _ : state) {
    for (int i = 0; i < shared_changes(state) / 2; ++i) {
      // No read comes first, unlike in the record file version: the UPDATE finds its row by the
      // unique key, which change_record leaves alone.
      change_record(workload().order[i], r);
      sqlite3_bind_blob(update, 1, r + 7, 33, SQLITE_STATIC);
      sqlite3_bind_blob(update, 2, r + 40, kRecordLength - 40, SQLITE_STATIC);
      sqlite3_bind_blob(update, 3, r, 7, SQLITE_STATIC);
      // An UPDATE that matches nothing also ends in SQLITE_DONE, hence the check for exactly one
      // changed row.
      if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(g_db) != 1) state.SkipWithError("update failed");
      sqlite3_reset(update);
    }
  }
  sqlite3_finalize(update);
  state.SetItemsProcessed(shared_changes(state) / 2);
}

void SqliteRollback_Deletes(benchmark::State& state) {
  sqlite3_stmt* del = prepare("DELETE FROM rec WHERE k1 = ?");
  char k[7];
  for (auto _ : state) {
    for (int i = 0; i < shared_changes(state) / 2; ++i) {
      key1(workload().order[i], k);
      sqlite3_bind_blob(del, 1, k, 7, SQLITE_STATIC);
      if (sqlite3_step(del) != SQLITE_DONE || sqlite3_changes(g_db) != 1) state.SkipWithError("delete failed");
      sqlite3_reset(del);
    }
  }
  sqlite3_finalize(del);
  sqlite3_close(g_db);
  // Leaves g_db empty for the next SqliteRollback_Adds, which runs again with the other sync
  // setting.
  g_db = nullptr;
  state.SetItemsProcessed(shared_changes(state) / 2);
}

}  // namespace

// Registration order is run order, and it matters: reads, walks and deletes need the handle their
// group's inserts left open, so a filter has to keep the inserts with them. The changing
// benchmarks are held to one iteration, since a second pass of deletes would find its records
// gone.
BENCHMARK(Recfile_RandomInserts)->Iterations(1)->Unit(benchmark::kMillisecond);
// The iteration count is left to the library, which may call the function several times; reading
// changes nothing, so that does no harm.
BENCHMARK(Recfile_RandomReadsByKey);
BENCHMARK(Recfile_WalkAlongKey)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Recfile_RandomDeletes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RandomInserts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RandomReadsByKey);
BENCHMARK(Sqlite_WalkAlongKey)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_RandomDeletes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteCommitEach_RandomInserts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteCommitEach_RandomDeletes)->Iterations(1)->Unit(benchmark::kMillisecond);
// UseRealTime bases the rate on elapsed time instead of CPU time, so waiting for the file system
// counts. It also adds "/real_time" to the name that main looks up.
BENCHMARK(RecfileBatched_RandomInserts)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteBatched_RandomInserts)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// Adds, rewrites and deletes are registered once per argument so that each trio runs through
// before the next begins. With both arguments on one line, the second adds would replace the file
// before the first rewrites had run.
BENCHMARK(RecfileShared_Adds)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecfileShared_Rewrites)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecfileShared_Deletes)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteRollback_Adds)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteRollback_Rewrites)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteRollback_Deletes)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
// The synced runs; the reporter's list in main has no pairs for them.
BENCHMARK(RecfileShared_Adds)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecfileShared_Rewrites)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecfileShared_Deletes)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteRollback_Adds)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteRollback_Rewrites)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteRollback_Deletes)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  std::vector<char*> rest;
  // Starts at 0 because the benchmark library expects the program name as the first argument.
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) {
      // The 10 skips "--records=". Smaller values are raised to the number of deletes:
      // --records=50000 runs with 200,000, and so does text that is not a number, which atoi turns
      // into 0.
      g_records = std::max(kDeletes, std::atoi(argv[i] + 10));
    } else {
      rest.push_back(argv[i]);
    }
  }
  // A writable array, because mkdtemp replaces the X's in place; g_dir then takes a copy of the
  // finished name.
  char dir[] = "/tmp/recfile_bench_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  setenv("BT_PROCDIR", dir, 1);
  // The library takes out the flags it recognises and lowers n accordingly, so it gets a list of
  // its own without --records.
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  // Each entry is a title and the two benchmarks to compare, by full name with argument, iteration
  // count and "/real_time" where they apply. A change to a registration above has to be repeated
  // here.
  bench::RatioReporter reporter(
      {"items_per_second"},
      {{"inserts: record files / SQLite, one transaction", "Recfile_RandomInserts/iterations:1",
        "Sqlite_RandomInserts/iterations:1"},
       {"reads by key", "Recfile_RandomReadsByKey", "Sqlite_RandomReadsByKey"},
       {"walk along the unique key", "Recfile_WalkAlongKey/0/iterations:1", "Sqlite_WalkAlongKey/0/iterations:1"},
       {"walk along the repeating key", "Recfile_WalkAlongKey/1/iterations:1", "Sqlite_WalkAlongKey/1/iterations:1"},
       {"deletes: record files / SQLite, one transaction", "Recfile_RandomDeletes/iterations:1",
        "Sqlite_RandomDeletes/iterations:1"},
       {"inserts journaled in batches of 1,000: record files / SQLite", "RecfileBatched_RandomInserts/iterations:1/real_time",
        "SqliteBatched_RandomInserts/iterations:1/real_time"},
       {"shared adds, no sync", "RecfileShared_Adds/0/iterations:1", "SqliteRollback_Adds/0/iterations:1"},
       {"shared rewrites, no sync", "RecfileShared_Rewrites/0/iterations:1", "SqliteRollback_Rewrites/0/iterations:1"},
       {"shared deletes, no sync", "RecfileShared_Deletes/0/iterations:1", "SqliteRollback_Deletes/0/iterations:1"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Also removes the SQLite files, which most of the benchmarks leave in place after closing them.
  std::filesystem::remove_all(g_dir);
  return 0;
}
