// Lookups by ZIP, by city and by ZIP and city over a zip master of 40,000 records: the engine
// (one positioned read along a key and next reads) beside SQLite (one table indexed on state, ZIP,
// geo and on state, city, ZIP, geo; prepared statements). Each side twice, with the same locking:
// the engine's files opened exclusively beside SQLite with locking_mode=EXCLUSIVE, then opened
// shared (BT_SHARE=Y) beside SQLite's normal locking, which takes and drops its lock per lookup.
// Prints the lookups per second of both and their ratios, of the medians under
// --benchmark_repetitions.
//
// Above 89,999 records the ZIPs of a state run out, and the records go on in the next state.
//
//   zip_bench [--records=N] [Google Benchmark flags]
#include <sqlite3.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/ratio_reporter.h"
#include "zip020.h"
#include "zipio/directories.h"
#include "zipio/testing/zip_fixture.h"

namespace {

using namespace zipengine;

// Compares lookups per second of the zip engine and of SQLite over the same generated records, by
// three kinds of key and in two locking modes. Records are computed from their index alone, so
// build_zip_files and build_sqlite store matching data and probes() can name keys that exist.
// engine_in and sqlite_in build their files on first use and reopen them only when the mode
// changes; the benchmark functions then walk the shared probe list. main must settle g_records and
// g_dir before this, and closes both sides before removing the directory.
int g_records = 40000;
std::string g_dir;
constexpr int kZipsPerCity = 20;  // consecutive ZIPs of one city and county
constexpr int kZipsPerState = 90000;

struct State {
  const char* number;
  const char* code;
  const char* line;  // of the state table
};
constexpr State kStates[] = {{"36", "NY", "36NYNEW YORK"}, {"06", "CA", "06CACALIFORNIA"}, {"48", "TX", "48TXTEXAS"},
                             {"12", "FL", "12FLFLORIDA"},  {"17", "IL", "17ILILLINOIS"},   {"42", "PA", "42PAPENNSYLVANIA"}};
// Six states of 90,000 ZIPs give 540,000 records; main keeps g_records within this, so that
// state_of stays inside the table.
constexpr int kMaxRecords = kZipsPerState * static_cast<int>(sizeof kStates / sizeof kStates[0]);

// Record i: state i / 90,000, ZIP 10000 + the rest, geo 01, city i / 20, county by tens of cities.
const State& state_of(int i) { return kStates[i / kZipsPerState]; }
// Five digits throughout: record 0 is 10000, record 89,999 is 99999, and record 90,000 is 10000
// again, in the next state.
std::string zip_of(int i) { return std::to_string(10000 + i % kZipsPerState); }
// Numbers run on across states, so record 45 lies in CITY 00002. As 90,000 is a multiple of 20, no
// city straddles two states.
std::string city_of(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "CITY %05d", i / kZipsPerCity);
  return text;
}
// A county covers 200 records, or ten cities: record 12,345 gives 12345 / 200 = 61, so 061. The
// number starts again at 000 after 200,000 records.
std::string county_of(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", i / (kZipsPerCity * 10) % 1000);
  return text;
}

struct Probe {
  std::string state, zip, city;
};

std::vector<Probe>& probes() {
  static std::vector<Probe> list = [] {
    std::vector<Probe> p;
    // The fixed seed gives the same probes in every run with the same record count, and both sides
    // walk them in the same order.
    std::mt19937 random(40000);
    for (int n = 0; n < 4096; ++n) {
      const int i = static_cast<int>(random() % static_cast<unsigned>(g_records));
      p.push_back({state_of(i).code, zip_of(i), city_of(i)});
    }
    return p;
  }();
  return list;
}

// --- the engine --------------------------------------------------------------------------------

Zip020Block g_block;

void write_ini(bool shared) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // directories are forgotten and looked up anew.
  std::ofstream(g_dir + "/QLTZIP.INI") << "[QLTZIP]\nZIPIN=" << g_dir << "\nZIPOUT=" << g_dir
                                       << "\nBT_SHARE=" << (shared ? "Y" : "N") << "\n";
  zipio::zipio_forget_directories();
}

bool build_zip_files() {
  write_ini(false);
  zipio::testing::ZipFixture f;
  // One state line and one ZIP range for each state begun: 40,000 records need one, 90,001 need
  // two. For NY the range text is 361000099999.
  for (int s = 0; s * kZipsPerState < g_records; ++s) {
    f.state(kStates[s].line).range(std::string(kStates[s].number) + "1000099999");
  }
  for (int i = 0; i < g_records; ++i) {
    f.zip(std::string(state_of(i).number) + " " + zip_of(i) + " 01 " + county_of(i) + " " + city_of(i));
  }
  return f.write();
}

int engine_lookup(const Probe& p, bool with_zip, bool with_city) {
  // Blanks the whole request first, so that no ZIP or city of the lookup before remains; a key
  // that is not asked for stays blank.
  std::memset(&g_block.request, ' ', sizeof g_block.request);
  std::memcpy(g_block.request.state, p.state.data(), 2);
  if (with_zip) std::memcpy(g_block.request.zip, p.zip.data(), 5);
  if (with_city) std::memcpy(g_block.request.city, p.city.data(), p.city.size());
  g_block.function_code = ZIP_FC_LOOKUP;
  return zip_run_block(engine(), g_block);
}

enum class Mode { kNone, kExclusive, kShared };
Mode g_engine_mode = Mode::kNone;

// The engine with its files open in the mode asked for.
bool engine_in(Mode mode) {
  // The static builds the files once per process and remembers a failure, so later calls fail at
  // once instead of building again.
  static const bool built = build_zip_files();
  if (!built) return false;
  if (g_engine_mode == mode) return true;
  // The order matters: the files are closed under the old setting, the INI file is rewritten, and
  // only then are they opened. If the open fails, the mode stays kNone and the next call tries
  // again.
  if (g_engine_mode != Mode::kNone) zip_close_files(engine());
  write_ini(mode == Mode::kShared);
  g_block.function_code = ZIP_FC_OPEN;
  g_engine_mode = zip_run_block(engine(), g_block) == ZIP_RC_OK ? mode : Mode::kNone;
  return g_engine_mode == mode;
}

void Engine(benchmark::State& state, Mode mode, bool with_zip, bool with_city) {
  if (!engine_in(mode)) {
    state.SkipWithError("the zip data set could not be built or opened");
    return;
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const int code = engine_lookup(probes()[n++ % probes().size()], with_zip, with_city);
    // Several ZIPs is a normal answer here, as a city of this data has up to 20 of them.
    if (code != ZIP_RC_OK && code != ZIP_RC_SEVERAL_ZIPS) state.SkipWithError("lookup failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// --- SQLite ------------------------------------------------------------------------------------

sqlite3* g_db = nullptr;
Mode g_db_mode = Mode::kNone;
sqlite3_stmt* g_by_zip = nullptr;
sqlite3_stmt* g_by_city = nullptr;
sqlite3_stmt* g_by_zip_city = nullptr;

std::string db_path() { return g_dir + "/zip.db"; }

bool build_sqlite() {
  sqlite3* db = nullptr;
  if (sqlite3_open(db_path().c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db,
               "CREATE TABLE zip(state TEXT, zip TEXT, geo TEXT, city TEXT, county TEXT, record BLOB);"
               "CREATE UNIQUE INDEX by_zip ON zip(state, zip, geo);"
               "CREATE UNIQUE INDEX by_city ON zip(state, city, zip, geo);"
               "BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO zip VALUES(?, ?, '01', ?, ?, zeroblob(57))", -1, &insert, nullptr);
  bool ok = true;
  for (int i = 0; ok && i < g_records; ++i) {
    const std::string zip = zip_of(i), city = city_of(i), county = county_of(i);
    // The state's code is a literal that lasts as long as the program; the strings below end with
    // this pass, so SQLite has to copy them.
    sqlite3_bind_text(insert, 1, state_of(i).code, 2, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, zip.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, city.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, county.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  // Commits only if every insert succeeded; otherwise closing the connection rolls the open
  // transaction back.
  ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

void close_sqlite() {
  // Statements go before the connection, because sqlite3_close refuses with SQLITE_BUSY while one
  // is left. Finalizing a null statement does nothing, so this can be called with nothing open.
  for (sqlite3_stmt* s : {g_by_zip, g_by_city, g_by_zip_city}) sqlite3_finalize(s);
  g_by_zip = g_by_city = g_by_zip_city = nullptr;
  if (g_db) sqlite3_close(g_db);
  g_db = nullptr;
  g_db_mode = Mode::kNone;
}

// A connection in the locking mode that matches the engine's: exclusive, or normal.
bool sqlite_in(Mode mode) {
  static const bool built = build_sqlite();
  if (!built) return false;
  if (g_db_mode == mode) return true;
  close_sqlite();
  if (sqlite3_open(db_path().c_str(), &g_db) != SQLITE_OK) return false;
  sqlite3_exec(g_db, mode == Mode::kExclusive ? "PRAGMA locking_mode=EXCLUSIVE" : "PRAGMA locking_mode=NORMAL", nullptr,
               nullptr, nullptr);
  const std::string columns = "SELECT zip, geo, city, county, record FROM zip ";
  // The columns compared and then the ORDER BY columns follow the order of by_zip here and of
  // by_city in the next two, so the rows can come from the index already sorted.
  bool ok = sqlite3_prepare_v2(g_db, (columns + "WHERE state = ? AND zip = ? ORDER BY geo LIMIT 300").c_str(), -1,
                               &g_by_zip, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(g_db, (columns + "WHERE state = ? AND city = ? ORDER BY zip, geo LIMIT 300").c_str(), -1,
                               &g_by_city, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(g_db,
                               (columns + "WHERE state = ? AND city = ? AND zip = ? ORDER BY geo LIMIT 300").c_str(),
                               -1, &g_by_zip_city, nullptr) == SQLITE_OK;
  // On failure the mode stays kNone but g_db stays open, so that Sqlite can report its message;
  // the next call closes it first.
  if (ok) g_db_mode = mode;
  return ok;
}

// Steps the statement, gathering consecutive ZIPs of one county as the engine's city search does.
int sqlite_rows(sqlite3_stmt* statement) {
  int entries = 0;
  // No ZIP equals -2 + 1, so the first row opens an entry of its own.
  long previous = -2;
  std::string county;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const long zip = std::atol(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const std::string this_county = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
    // A row adds an entry unless it continues the run: ZIPs 10000 to 10019 in county 000 make one
    // entry, while a gap or another county starts a new one.
    if (!(zip == previous + 1 && this_county == county)) ++entries;
    previous = zip;
    county = this_county;
  }
  // Needed before the next lookup, since a statement that has been stepped takes no new bindings
  // until it is reset.
  sqlite3_reset(statement);
  return entries;
}

void Sqlite(benchmark::State& state, Mode mode, bool with_zip, bool with_city) {
  if (!sqlite_in(mode)) {
    state.SkipWithError(g_db ? sqlite3_errmsg(g_db) : "cannot open");
    return;
  }
  sqlite3_stmt* statement = with_zip && with_city ? g_by_zip_city : with_zip ? g_by_zip : g_by_city;
  std::size_t n = 0;
  for (auto _ : state) {
    const Probe& p = probes()[n++ % probes().size()];
    sqlite3_bind_text(statement, 1, p.state.c_str(), 2, SQLITE_STATIC);
    if (with_city) {
      // The parameters follow the WHERE clauses: the city is second and the ZIP third when both
      // are given, while a ZIP alone is second.
      sqlite3_bind_text(statement, 2, p.city.c_str(), -1, SQLITE_STATIC);
      if (with_zip) sqlite3_bind_text(statement, 3, p.zip.c_str(), -1, SQLITE_STATIC);
    } else {
      sqlite3_bind_text(statement, 2, p.zip.c_str(), -1, SQLITE_STATIC);
    }
    // Probes are drawn from stored records, so a lookup without rows means that something failed.
    if (sqlite_rows(statement) == 0) state.SkipWithError("lookup found nothing");
  }
  state.SetItemsProcessed(state.iterations());
}

struct Kind {
  const char* name;
  bool with_zip, with_city;
};
constexpr Kind kKinds[] = {{"ByZip", true, false}, {"ByCity", false, true}, {"ByZipAndCity", true, true}};

// Each mode's engine runs, then its peer's, so that each side opens its files once per mode.
void register_benchmarks() {
  for (Mode mode : {Mode::kExclusive, Mode::kShared}) {
    const std::string engine = mode == Mode::kExclusive ? "EngineExclusive_" : "EngineShared_";
    const std::string sqlite = mode == Mode::kExclusive ? "SqliteExclusive_" : "SqliteNormal_";
    for (const Kind& k : kKinds) {
      // The lambda copies mode and k, because it runs long after these loop variables are gone.
      benchmark::RegisterBenchmark((engine + k.name).c_str(),
                                   [mode, k](benchmark::State& s) { Engine(s, mode, k.with_zip, k.with_city); });
    }
    for (const Kind& k : kKinds) {
      benchmark::RegisterBenchmark((sqlite + k.name).c_str(),
                                   [mode, k](benchmark::State& s) { Sqlite(s, mode, k.with_zip, k.with_city); });
    }
  }
}

std::vector<bench::Ratio> ratios() {
  std::vector<bench::Ratio> out;
  for (const char* mode : {"Exclusive", "Shared"}) {
    for (const Kind& k : kKinds) {
      const std::string peer = std::string(mode) == "Exclusive" ? "SqliteExclusive_" : "SqliteNormal_";
      // These names have to match the ones register_benchmarks puts together, such as
      // EngineExclusive_ByZip beside SqliteExclusive_ByZip.
      out.push_back({std::string(k.name) + ", " + (std::string(mode) == "Exclusive" ? "exclusive" : "shared") +
                         ": engine / SQLite",
                     std::string("Engine") + mode + "_" + k.name, peer + k.name});
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0)
      g_records = std::min(kMaxRecords, std::max(kZipsPerCity, std::atoi(argv[i] + 10)));
    else
      rest.push_back(argv[i]);
  }
  char dir[] = "/tmp/zip_bench_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  setenv("WINDIR", dir, 1);
  setenv("BT_PROCDIR", dir, 1);
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  register_benchmarks();
  bench::RatioReporter reporter({"items_per_second"}, ratios());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The mode is still kNone if the engine was not opened, for instance when a filter left its
  // benchmarks out.
  if (g_engine_mode != Mode::kNone) zip_close_files(engine());
  close_sqlite();
  std::filesystem::remove_all(g_dir);
  return 0;
}
