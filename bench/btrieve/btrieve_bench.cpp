// Inserts, gets by key and steps per second through WBTRV32's BTRCALL, against the same work done
// on SQLite directly: the same tables (records by position, a key table of 4-byte big-endian key
// blobs), the same statements, the same transactions (inserts committed 1000 at a time).
//
// Run from bin/ (WBTRV32.so is loaded from beside the program). The ratio of each pair of lines is
// the cost of the record manager over SQLite itself.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "btrieve/btrieve.h"

namespace {

constexpr int kRecordLength = 622;
constexpr int kPreloaded = 10000;
constexpr int kBatch = 1000;

std::string scratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "btrieve_bench_XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

BtrcallFn bind() {
  static BtrcallFn entry = [] {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[n > 0 ? n : 0] = '\0';
    std::string dir(exe);
    dir.resize(dir.rfind('/') + 1);
    void* lib = dlopen((dir + "WBTRV32.so").c_str(), RTLD_NOW);
    if (!lib) {
      std::fprintf(stderr, "%s\n", dlerror());
      std::exit(1);
    }
    return reinterpret_cast<BtrcallFn>(dlsym(lib, "BTRCALL"));
  }();
  return entry;
}

std::string record_for(uint32_t key) {
  std::string r(kRecordLength, 'r');
  std::memcpy(&r[12], &key, 4);
  return r;
}

// The record manager side: a file with a unique 4-byte binary key at offset 12.
class Btrieve {
 public:
  Btrieve() : dir_(scratch()), call_(bind()) {
    std::vector<uint8_t> spec(32, 0);
    btrieve::spec_put16(&spec[0], kRecordLength);
    btrieve::spec_put16(&spec[2], 2048);
    btrieve::spec_put16(&spec[4], 1);
    btrieve::spec_put16(&spec[16], 13);
    btrieve::spec_put16(&spec[18], 4);
    btrieve::spec_put16(&spec[20], btrieve::kKeyBinary);
    std::string path = dir_ + "/TRANS.$";
    path.resize(255, '\0');
    uint32_t length = static_cast<uint32_t>(spec.size());
    call_(btrieve::kOpCreate, nullptr, spec.data(), &length, path.data(), 255, 0);
    call_(btrieve::kOpOpen, block_, nullptr, &length, path.data(), 255, btrieve::kOpenExclusive);
  }
  ~Btrieve() {
    uint32_t length = 0;
    call_(btrieve::kOpClose, block_, nullptr, &length, nullptr, 0, 0);
    std::filesystem::remove_all(dir_);
  }
  void step(uint16_t op) {
    uint32_t length = 0;
    call_(op, nullptr, nullptr, &length, nullptr, 0, 0);
  }
  int16_t insert(uint32_t key) {
    std::string r = record_for(key);
    uint32_t length = kRecordLength;
    return call_(btrieve::kOpInsert, block_, r.data(), &length, key_, 255, 0);
  }
  int16_t get_equal(uint32_t key) {
    std::memcpy(key_, &key, 4);
    uint32_t length = sizeof data_;
    return call_(btrieve::kOpGetEqual, block_, data_, &length, key_, 255, 0);
  }
  int16_t step_op(uint16_t op) {
    uint32_t length = sizeof data_;
    return call_(op, block_, data_, &length, key_, 255, 0);
  }

 private:
  std::string dir_;
  BtrcallFn call_;
  uint8_t block_[btrieve::kPositionBlockSize] = {};
  char key_[255] = {};
  uint8_t data_[65535];
};

// SQLite itself, the same tables and statements.
class Direct {
 public:
  Direct() : dir_(scratch()) {
    sqlite3_open((dir_ + "/direct.db").c_str(), &db_);
    sqlite3_exec(db_,
                 "CREATE TABLE records(pos INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL);"
                 "CREATE TABLE key_0(k BLOB NOT NULL PRIMARY KEY, pos INTEGER NOT NULL) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    prepare(insert_record_, "INSERT INTO records(data) VALUES(?1)");
    prepare(insert_key_, "INSERT INTO key_0(k, pos) VALUES(?1, ?2)");
    prepare(seek_, "SELECT k, pos FROM key_0 WHERE k >= ?1 ORDER BY k, pos LIMIT 1");
    prepare(fetch_, "SELECT data FROM records WHERE pos = ?1");
    prepare(step_, "SELECT pos, data FROM records WHERE pos > ?1 ORDER BY pos LIMIT 1");
  }
  ~Direct() {
    for (sqlite3_stmt* s : {insert_record_, insert_key_, seek_, fetch_, step_}) sqlite3_finalize(s);
    sqlite3_close(db_);
    std::filesystem::remove_all(dir_);
  }
  void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  int insert(uint32_t key) {
    std::string r = record_for(key);
    exec("SAVEPOINT operation");
    sqlite3_bind_blob(insert_record_, 1, r.data(), kRecordLength, SQLITE_TRANSIENT);
    sqlite3_step(insert_record_);
    sqlite3_reset(insert_record_);
    const uint8_t blob[4] = {static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16),
                             static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)};
    sqlite3_bind_blob(insert_key_, 1, blob, 4, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_key_, 2, sqlite3_last_insert_rowid(db_));
    int rc = sqlite3_step(insert_key_);
    sqlite3_reset(insert_key_);
    exec("RELEASE operation");
    return rc;
  }
  int get_equal(uint32_t key) {
    const uint8_t blob[4] = {static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16),
                             static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)};
    sqlite3_bind_blob(seek_, 1, blob, 4, SQLITE_TRANSIENT);
    int rc = sqlite3_step(seek_);
    sqlite3_int64 pos = sqlite3_column_int64(seek_, 1);
    sqlite3_reset(seek_);
    sqlite3_bind_int64(fetch_, 1, pos);
    rc = sqlite3_step(fetch_);
    std::memcpy(data_, sqlite3_column_blob(fetch_, 0), static_cast<size_t>(sqlite3_column_bytes(fetch_, 0)));
    sqlite3_reset(fetch_);
    return rc;
  }
  int step_after(sqlite3_int64& pos) {
    sqlite3_bind_int64(step_, 1, pos);
    int rc = sqlite3_step(step_);
    if (rc == SQLITE_ROW) {
      pos = sqlite3_column_int64(step_, 0);
      std::memcpy(data_, sqlite3_column_blob(step_, 1), static_cast<size_t>(sqlite3_column_bytes(step_, 1)));
    }
    sqlite3_reset(step_);
    return rc;
  }

 private:
  void prepare(sqlite3_stmt*& s, const char* sql) { sqlite3_prepare_v2(db_, sql, -1, &s, nullptr); }
  std::string dir_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt *insert_record_, *insert_key_, *seek_, *fetch_, *step_;
  uint8_t data_[65535];
};

template <typename Store>
void preload(Store& store, void (*begin)(Store&), void (*end)(Store&)) {
  begin(store);
  for (uint32_t k = 1; k <= kPreloaded; ++k) store.insert(k);
  end(store);
}
void bt_begin(Btrieve& b) { b.step(btrieve::kOpBeginStep); }
void bt_end(Btrieve& b) { b.step(btrieve::kOpEndStep); }
void sq_begin(Direct& d) { d.exec("BEGIN"); }
void sq_end(Direct& d) { d.exec("COMMIT"); }

void BM_InsertThroughBtrcall(benchmark::State& state) {
  Btrieve b;
  uint32_t key = 1;
  for (auto _ : state) {
    if (key % kBatch == 1) b.step(btrieve::kOpBeginStep);
    benchmark::DoNotOptimize(b.insert(key));
    if (key++ % kBatch == 0) b.step(btrieve::kOpEndStep);
  }
  b.step(btrieve::kOpEndStep);
  state.SetItemsProcessed(state.iterations());
}

void BM_InsertOnSqlite(benchmark::State& state) {
  Direct d;
  uint32_t key = 1;
  for (auto _ : state) {
    if (key % kBatch == 1) d.exec("BEGIN");
    benchmark::DoNotOptimize(d.insert(key));
    if (key++ % kBatch == 0) d.exec("COMMIT");
  }
  d.exec("COMMIT");
  state.SetItemsProcessed(state.iterations());
}

void BM_GetEqualThroughBtrcall(benchmark::State& state) {
  Btrieve b;
  preload(b, bt_begin, bt_end);
  std::mt19937 rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(b.get_equal(1 + rng() % kPreloaded));
  state.SetItemsProcessed(state.iterations());
}

void BM_GetEqualOnSqlite(benchmark::State& state) {
  Direct d;
  preload(d, sq_begin, sq_end);
  std::mt19937 rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(d.get_equal(1 + rng() % kPreloaded));
  state.SetItemsProcessed(state.iterations());
}

void BM_StepNextThroughBtrcall(benchmark::State& state) {
  Btrieve b;
  preload(b, bt_begin, bt_end);
  b.step_op(btrieve::kOpStepFirst);
  for (auto _ : state) {
    if (b.step_op(btrieve::kOpStepNext) != btrieve::kOk) b.step_op(btrieve::kOpStepFirst);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StepNextOnSqlite(benchmark::State& state) {
  Direct d;
  preload(d, sq_begin, sq_end);
  sqlite3_int64 pos = 0;
  for (auto _ : state) {
    if (d.step_after(pos) != SQLITE_ROW) pos = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_InsertThroughBtrcall);
BENCHMARK(BM_InsertOnSqlite);
BENCHMARK(BM_GetEqualThroughBtrcall);
BENCHMARK(BM_GetEqualOnSqlite);
BENCHMARK(BM_StepNextThroughBtrcall);
BENCHMARK(BM_StepNextOnSqlite);

}  // namespace

BENCHMARK_MAIN();
