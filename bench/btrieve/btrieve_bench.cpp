// Inserts, gets by key and steps per second through WBTRV32's BTRCALL, against the same work done
// on SQLite directly: the same tables (records by position, a key table of 4-byte big-endian key
// blobs), the same statements, the same durability (a rollback journal, synchronous=FULL) and the
// same transactions (inserts committed 1000 at a time). Each runs on a file opened exclusive and on
// a file opened shared; the peer of an exclusive open keeps its file with locking_mode=EXCLUSIVE,
// that of a shared open with SQLite's normal locking (each statement a transaction of its own).
//
// Run from bin/ (WBTRV32.so is loaded from beside the program). At the end the program prints, for
// each pair, the record manager's throughput as a share of SQLite's (from the medians when run with
// --benchmark_repetitions), and a shared open's against the exclusive peer, which pays no
// transaction per read either.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "btrieve/btrieve.h"

namespace {

constexpr int kRecordLength = 622;
constexpr int kPreloaded = 10000;
constexpr int kBatch = 1000;

enum class Mode { kExclusive, kShared };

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
  explicit Btrieve(Mode mode) : dir_(scratch()), call_(bind()) {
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
    call_(btrieve::kOpOpen, block_, nullptr, &length, path.data(), 255,
          mode == Mode::kExclusive ? btrieve::kOpenExclusive : btrieve::kOpenNormal);
  }
  ~Btrieve() {
    uint32_t length = 0;
    call_(btrieve::kOpClose, block_, nullptr, &length, nullptr, 0, 0);
    std::filesystem::remove_all(dir_);
  }
  void begin() { step(btrieve::kOpBeginStep); }
  void commit() { step(btrieve::kOpEndStep); }
  int insert(uint32_t key) {
    std::string r = record_for(key);
    uint32_t length = kRecordLength;
    return call_(btrieve::kOpInsert, block_, r.data(), &length, key_, 255, 0);
  }
  int get_equal(uint32_t key) {
    std::memcpy(key_, &key, 4);
    uint32_t length = sizeof data_;
    return call_(btrieve::kOpGetEqual, block_, data_, &length, key_, 255, 0);
  }
  // The next record in physical order, from the first again after the last.
  void step_next() {
    if (step_op(btrieve::kOpStepNext) != btrieve::kOk) step_op(btrieve::kOpStepFirst);
  }

 private:
  void step(uint16_t op) {
    uint32_t length = 0;
    call_(op, nullptr, nullptr, &length, nullptr, 0, 0);
  }
  int16_t step_op(uint16_t op) {
    uint32_t length = sizeof data_;
    return call_(op, block_, data_, &length, key_, 255, 0);
  }

  std::string dir_;
  BtrcallFn call_;
  uint8_t block_[btrieve::kPositionBlockSize] = {};
  char key_[255] = {};
  uint8_t data_[65535];
};

// SQLite itself, the same tables and statements.
class Direct {
 public:
  explicit Direct(Mode mode) : dir_(scratch()) {
    sqlite3_open((dir_ + "/direct.db").c_str(), &db_);
    exec(mode == Mode::kExclusive ? "PRAGMA locking_mode = EXCLUSIVE" : "PRAGMA locking_mode = NORMAL");
    exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;"
         "CREATE TABLE records(pos INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL);"
         "CREATE TABLE key_0(k BLOB NOT NULL PRIMARY KEY, pos INTEGER NOT NULL) WITHOUT ROWID;");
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
  void begin() { exec("BEGIN"); }
  void commit() { exec("COMMIT"); }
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
  void step_next() {
    sqlite3_bind_int64(step_, 1, pos_);
    if (sqlite3_step(step_) == SQLITE_ROW) {
      pos_ = sqlite3_column_int64(step_, 0);
      std::memcpy(data_, sqlite3_column_blob(step_, 1), static_cast<size_t>(sqlite3_column_bytes(step_, 1)));
    } else {
      pos_ = 0;
    }
    sqlite3_reset(step_);
  }

 private:
  void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  void prepare(sqlite3_stmt*& s, const char* sql) { sqlite3_prepare_v2(db_, sql, -1, &s, nullptr); }
  std::string dir_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt *insert_record_, *insert_key_, *seek_, *fetch_, *step_;
  sqlite3_int64 pos_ = 0;
  uint8_t data_[65535];
};

template <typename Store>
void preload(Store& store) {
  store.begin();
  for (uint32_t k = 1; k <= kPreloaded; ++k) store.insert(k);
  store.commit();
}

template <typename Store>
void insert_bench(benchmark::State& state, Mode mode) {
  Store store(mode);
  uint32_t key = 1;
  for (auto _ : state) {
    if (key % kBatch == 1) store.begin();
    benchmark::DoNotOptimize(store.insert(key));
    if (key++ % kBatch == 0) store.commit();
  }
  store.commit();
  state.SetItemsProcessed(state.iterations());
}

template <typename Store>
void get_equal_bench(benchmark::State& state, Mode mode) {
  Store store(mode);
  preload(store);
  std::mt19937 rng(1);
  for (auto _ : state) benchmark::DoNotOptimize(store.get_equal(1 + rng() % kPreloaded));
  state.SetItemsProcessed(state.iterations());
}

template <typename Store>
void step_next_bench(benchmark::State& state, Mode mode) {
  Store store(mode);
  preload(store);
  for (auto _ : state) store.step_next();
  state.SetItemsProcessed(state.iterations());
}

// Prints what the console reporter prints, then each pair's ratio: the peer's time per operation
// over the record manager's (above 1 the record manager is faster).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate;
      if (median && run.aggregate_name != "median") continue;
      // A median replaces the single runs it summarises.
      const std::string name = run.run_name.str();
      if (median) {
        medians_.insert(name);
      } else if (medians_.count(name)) {
        continue;
      }
      times_[name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nthroughput of BTRCALL / SQLite\n");
    for (const char* op : {"Insert", "GetEqual", "StepNext"}) {
      for (const char* mode : {"exclusive", "shared"}) {
        const std::string ours = std::string(op) + "/btrcall_" + mode, peer = std::string(op) + "/sqlite_" + mode;
        if (!times_.count(ours) || !times_.count(peer)) continue;
        std::printf("%-9s %-10s %5.2fx  (%.0f ns vs %.0f ns)\n", op, mode, times_[peer] / times_[ours], times_[ours],
                    times_[peer]);
      }
      if (std::strcmp(op, "Insert") == 0) continue;
      // A shared open's reads against the peer that pays no transaction per read either.
      const std::string shared = std::string(op) + "/btrcall_shared", locked = std::string(op) + "/sqlite_exclusive";
      if (times_.count(shared) && times_.count(locked))
        std::printf("%-9s %-10s %5.2fx  (%.0f ns vs %.0f ns, SQLite exclusive)\n", op, "shared",
                    times_[locked] / times_[shared], times_[shared], times_[locked]);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

void register_all() {
  struct Pair {
    const char* op;
    void (*ours)(benchmark::State&, Mode);
    void (*peer)(benchmark::State&, Mode);
  };
  const Pair pairs[] = {
      {"Insert", insert_bench<Btrieve>, insert_bench<Direct>},
      {"GetEqual", get_equal_bench<Btrieve>, get_equal_bench<Direct>},
      {"StepNext", step_next_bench<Btrieve>, step_next_bench<Direct>},
  };
  for (const Pair& p : pairs) {
    for (Mode mode : {Mode::kExclusive, Mode::kShared}) {
      const std::string suffix = mode == Mode::kExclusive ? "exclusive" : "shared";
      benchmark::RegisterBenchmark((std::string(p.op) + "/btrcall_" + suffix).c_str(), p.ours, mode);
      benchmark::RegisterBenchmark((std::string(p.op) + "/sqlite_" + suffix).c_str(), p.peer, mode);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  register_all();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
