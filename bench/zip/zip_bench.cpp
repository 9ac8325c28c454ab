// Lookups by ZIP, by city and by ZIP and city over a zip master of 40,000 records: the engine
// (one positioned read along a key and next reads) beside SQLite (one table indexed on state, ZIP,
// geo and on state, city, ZIP, geo; prepared statements). Prints the lookups per second of both
// and their ratio.
//
//   zip_bench [--records=N] [Google Benchmark flags]
#include <sqlite3.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "zip020.h"
#include "zipio/directories.h"
#include "zipio/testing/zip_fixture.h"

namespace {

using namespace zipengine;

int g_records = 40000;
std::string g_dir;
constexpr int kZipsPerCity = 20;  // consecutive ZIPs of one city and county

// Record i: ZIP 10000 + i, geo 01, city i / 20, county by tens of cities.
std::string zip_of(int i) { return std::to_string(10000 + i); }
std::string city_of(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "CITY %05d", i / kZipsPerCity);
  return text;
}
std::string county_of(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", i / (kZipsPerCity * 10) % 1000);
  return text;
}

struct Probe {
  std::string zip, city;
};

std::vector<Probe>& probes() {
  static std::vector<Probe> list = [] {
    std::vector<Probe> p;
    std::mt19937 random(40000);
    for (int n = 0; n < 4096; ++n) {
      const int i = static_cast<int>(random() % static_cast<unsigned>(g_records));
      p.push_back({zip_of(i), city_of(i)});
    }
    return p;
  }();
  return list;
}

// --- the engine --------------------------------------------------------------------------------

Zip020Block g_block;

bool build_zip_files() {
  std::ofstream(g_dir + "/QLTZIP.INI") << "[QLTZIP]\nZIPIN=" << g_dir << "\nZIPOUT=" << g_dir << "\n";
  zipio::zipio_forget_directories();
  zipio::testing::ZipFixture f;
  f.state("36NYNEW YORK").range("361000099999");
  for (int i = 0; i < g_records; ++i) f.zip("36 " + zip_of(i) + " 01 " + county_of(i) + " " + city_of(i));
  return f.write();
}

int engine_lookup(const Probe& p, bool with_zip, bool with_city) {
  std::memset(&g_block.request, ' ', sizeof g_block.request);
  std::memcpy(g_block.request.state, "NY", 2);
  if (with_zip) std::memcpy(g_block.request.zip, p.zip.data(), 5);
  if (with_city) std::memcpy(g_block.request.city, p.city.data(), p.city.size());
  g_block.function_code = ZIP_FC_LOOKUP;
  return zip_run_block(engine(), g_block);
}

void Engine(benchmark::State& state, bool with_zip, bool with_city) {
  static const bool opened = [] {
    g_block.function_code = ZIP_FC_OPEN;
    return build_zip_files() && zip_run_block(engine(), g_block) == ZIP_RC_OK;
  }();
  if (!opened) {
    state.SkipWithError("the zip data set could not be built or opened");
    return;
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const int code = engine_lookup(probes()[n++ % probes().size()], with_zip, with_city);
    if (code != ZIP_RC_OK && code != ZIP_RC_SEVERAL_ZIPS) state.SkipWithError("lookup failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void Engine_ByZip(benchmark::State& s) { Engine(s, true, false); }
void Engine_ByCity(benchmark::State& s) { Engine(s, false, true); }
void Engine_ByZipAndCity(benchmark::State& s) { Engine(s, true, true); }

// --- SQLite ------------------------------------------------------------------------------------

sqlite3* g_db = nullptr;
sqlite3_stmt* g_by_zip = nullptr;
sqlite3_stmt* g_by_city = nullptr;
sqlite3_stmt* g_by_zip_city = nullptr;

bool build_sqlite() {
  if (sqlite3_open((g_dir + "/zip.db").c_str(), &g_db) != SQLITE_OK) return false;
  sqlite3_exec(g_db,
               "PRAGMA journal_mode=MEMORY;"
               "CREATE TABLE zip(state TEXT, zip TEXT, geo TEXT, city TEXT, county TEXT, record BLOB);"
               "CREATE UNIQUE INDEX by_zip ON zip(state, zip, geo);"
               "CREATE UNIQUE INDEX by_city ON zip(state, city, zip, geo);"
               "BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(g_db, "INSERT INTO zip VALUES(?, ?, '01', ?, ?, zeroblob(57))", -1, &insert, nullptr);
  for (int i = 0; i < g_records; ++i) {
    const std::string zip = zip_of(i), city = city_of(i), county = county_of(i);
    sqlite3_bind_text(insert, 1, "36", 2, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, zip.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, city.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, county.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) return false;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(g_db, "COMMIT;", nullptr, nullptr, nullptr);
  const char* columns = "SELECT zip, geo, city, county, record FROM zip ";
  return sqlite3_prepare_v2(g_db, (std::string(columns) + "WHERE state = ? AND zip = ? ORDER BY geo LIMIT 300").c_str(),
                            -1, &g_by_zip, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(g_db,
                            (std::string(columns) + "WHERE state = ? AND city = ? ORDER BY zip, geo LIMIT 300").c_str(),
                            -1, &g_by_city, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(
             g_db, (std::string(columns) + "WHERE state = ? AND city = ? AND zip = ? ORDER BY geo LIMIT 300").c_str(),
             -1, &g_by_zip_city, nullptr) == SQLITE_OK;
}

// Steps the statement, gathering consecutive ZIPs of one county as the engine's city search does.
int sqlite_rows(sqlite3_stmt* statement) {
  int entries = 0;
  long previous = -2;
  std::string county;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const long zip = std::atol(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const std::string this_county = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
    if (!(zip == previous + 1 && this_county == county)) ++entries;
    previous = zip;
    county = this_county;
  }
  sqlite3_reset(statement);
  return entries;
}

void Sqlite(benchmark::State& state, bool with_zip, bool with_city) {
  static const bool built = build_sqlite();
  if (!built) {
    state.SkipWithError(g_db ? sqlite3_errmsg(g_db) : "cannot open");
    return;
  }
  sqlite3_stmt* statement = with_zip && with_city ? g_by_zip_city : with_zip ? g_by_zip : g_by_city;
  std::size_t n = 0;
  for (auto _ : state) {
    const Probe& p = probes()[n++ % probes().size()];
    sqlite3_bind_text(statement, 1, "36", 2, SQLITE_STATIC);
    if (with_city) {
      sqlite3_bind_text(statement, 2, p.city.c_str(), -1, SQLITE_STATIC);
      if (with_zip) sqlite3_bind_text(statement, 3, p.zip.c_str(), -1, SQLITE_STATIC);
    } else {
      sqlite3_bind_text(statement, 2, p.zip.c_str(), -1, SQLITE_STATIC);
    }
    if (sqlite_rows(statement) == 0) state.SkipWithError("lookup found nothing");
  }
  state.SetItemsProcessed(state.iterations());
}

void Sqlite_ByZip(benchmark::State& s) { Sqlite(s, true, false); }
void Sqlite_ByCity(benchmark::State& s) { Sqlite(s, false, true); }
void Sqlite_ByZipAndCity(benchmark::State& s) { Sqlite(s, true, true); }

BENCHMARK(Engine_ByZip);
BENCHMARK(Engine_ByCity);
BENCHMARK(Engine_ByZipAndCity);
BENCHMARK(Sqlite_ByZip);
BENCHMARK(Sqlite_ByCity);
BENCHMARK(Sqlite_ByZipAndCity);

// The console report, then lookups per second of each kind on both sides and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) rates_[run.benchmark_name()] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* kind : {"ByZip", "ByCity", "ByZipAndCity"}) {
      const double engine = rates_[std::string("Engine_") + kind];
      const double sqlite = rates_[std::string("Sqlite_") + kind];
      if (engine > 0 && sqlite > 0)
        std::printf("%-13s engine %10.0f/s  SQLite %10.0f/s  engine/SQLite %.2f\n", kind, engine, sqlite,
                    engine / sqlite);
    }
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0)
      g_records = std::max(kZipsPerCity, std::atoi(argv[i] + 10));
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
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  zip_close_files(engine());
  if (g_db) sqlite3_close(g_db);
  std::filesystem::remove_all(g_dir);
  return 0;
}
