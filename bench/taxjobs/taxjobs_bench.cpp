// TAX007 changing every record of a product master of 50,000 state records (its own two passes:
// the checked transactions into its work file, then each applied to the master, every record
// listed), beside SQLite writing the same 50,000 records into a table of the same records keyed
// the same way, in one transaction. Both sides hold their files alone (exclusive opens, SQLite's
// exclusive locking) and sync them once at the end (the jobs' close, SQLite's commit).
//
//   taxjobs_bench [--records=N] [Google Benchmark flags]
#include <sqlite3.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ratio_reporter.h"
#include "jobs.h"
#include "platform/window.h"
#include "taxdata/directories.h"

namespace {

// Times TAX007 rewriting a product master against SQLite updating a table from the same change
// lines, and reports the ratio of their items per second. main settles g_records and g_dir first,
// because the record builders, the input files and the database path derive from them. load_master
// writes the inputs, has TAX006 build the master once and sets a copy aside, which restore_master
// puts back before a TAX007 run. Both benchmarks take their data from changes() and do their
// preparation with the timer paused.
int g_records = 50000;
std::filesystem::path g_dir;

class Line {
 public:
  explicit Line(std::size_t width) : text_(width, ' ') {}
  // Overwrites as many characters as the field has, counting columns from 0, and returns the line
  // so that calls chain. The record keeps its width only while the field ends within it; a field
  // running past the end would lengthen the line.
  Line& at(std::size_t column, const std::string& field) {
    text_.replace(column, field.size(), field);
    return *this;
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Pads to five digits, so 42 becomes 00042, but does not cut: 100000 would give six characters and
// spill into column 6, where the state begins. The limit of 99,999 in main rules that out.
std::string code_of(int n) {
  char text[12];
  std::snprintf(text, sizeof text, "%05d", n);
  return text;
}

// A state record of TAX006's load file.
Line prodseq(int n) {
  Line l(121);
  l.at(1, code_of(n)).at(6, "05").at(8, "1").at(23, "06250").at(28, "06000");
  l.at(33, "200101").at(39, "0012345000010000010000000005000025000500000000000000");
  l.at(91, "200101").at(97, "0102").at(101, "GROCERIES").at(113, "NNNTTTT");
  return l;
}

// TAX007's change of that record: a new rate from 2024.
Line change(int n) {
  Line l(101);
  l.at(0, "C").at(1, code_of(n)).at(6, "05").at(8, "1");
  l.at(23, "07000").at(28, "240101").at(34, "0000000").at(41, "000000000").at(50, "00000").at(55, "00000");
  l.at(68, "GROCERIES").at(80, "NNNTTTT");
  return l;
}

// The hash-total record: each field's total kept to its width.
Line hash_of(const std::vector<Line>& records) {
  struct Field {
    std::size_t column, width;
  };
  const Field fields[] = {{6, 2}, {8, 1}, {23, 5}, {28, 6}, {34, 7}, {41, 9}, {50, 5}, {55, 5}, {60, 6}};
  Line h(101);
  h.at(0, "H");
  for (const Field& f : fields) {
    long long total = 0, modulus = 1;
    // Ten to the field's width, so that the remainder fits the column: in a field of width 5, 15
    // records of 07000 add up to 105000 and leave 05000.
    for (std::size_t i = 0; i < f.width; ++i) modulus *= 10;
    for (const Line& l : records) {
      const std::string field = l.str().substr(f.column, f.width);
      // A field holding anything but digits adds nothing, and the test keeps std::stoll from
      // throwing on blanks. The change lines leave columns 60 to 65 blank, so that total comes out
      // as 000000.
      if (field.find_first_not_of("0123456789") == std::string::npos) total = (total + std::stoll(field)) % modulus;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%0*lld", static_cast<int>(f.width), total);
    h.at(f.column, text);
  }
  return h;
}

void write_text(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<Line>& changes() {
  // Built on the first call and kept, so that call has to come after main has read --records.
  static std::vector<Line> lines = [] {
    std::vector<Line> out;
    for (int n = 0; n < g_records; ++n) out.push_back(change(n));
    return out;
  }();
  return lines;
}

void set_up_directory() {
  for (const char* d : {"in", "out", "temp", "work", "registry", "pipes", "pristine"}) std::filesystem::create_directories(g_dir / d);
  setenv("WINDIR", g_dir.c_str(), 1);
  setenv("REGISTRY_DIR", (g_dir / "registry").c_str(), 1);
  setenv("PIPE_DIR", (g_dir / "pipes").c_str(), 1);
  setenv("BT_PROCDIR", g_dir.c_str(), 1);
  setenv("FIXED_LOCAL_TIME", "2024-03-05 07:08:09", 1);
  write_text(g_dir / "QLTTAX.INI", "[QLTTAX]\nQLTIN=" + (g_dir / "in").string() + "\nQLTOUT=" + (g_dir / "out").string() +
                                       "\nQLTTEMP=" + (g_dir / "temp").string() + "\n");
  // Has to follow the environment and the INI file above, so that directories looked up afterwards
  // come from them.
  taxdata::reset_directory_caches();
  write_text(g_dir / "in" / "taxstapd", "05CACALIFORNIA\n");
  std::filesystem::current_path(g_dir / "work");
}

// The product master as TAX006 loads it, kept aside so that every run starts from it.
bool load_master() {
  std::string text;
  for (int n = 0; n < g_records; ++n) text += prodseq(n).str() + "\n";
  write_text(g_dir / "in" / "prodseq", text);
  write_text(g_dir / "in" / "parm006", Line(166).at(0, "TAX006ALL").str() + "\n");
  platform::RecordingWindow window;
  // The copies below are made only after TAX006 reports success with 1, and before a TAX007 run
  // can alter the files in out.
  if (qltinstl::run_tax006(&window) != 1) return false;
  for (const auto& entry : std::filesystem::directory_iterator(g_dir / "out")) {
    std::filesystem::copy_file(entry.path(), g_dir / "pristine" / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string update = Line(101).at(0, "TAX007").str() + "\n";
  for (const Line& l : changes()) update += l.str() + "\n";
  update += hash_of(changes()).str() + "\n";
  write_text(g_dir / "in" / "produpdt", update);
  write_text(g_dir / "in" / "parm007", Line(166).at(0, "TAX007ALL").str() + "\n");
  return true;
}

void restore_master() {
  for (const auto& entry : std::filesystem::directory_iterator(g_dir / "pristine")) {
    std::filesystem::copy_file(entry.path(), g_dir / "out" / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void Tax007_ChangeEveryRecord(benchmark::State& state) {
  // The library can call this function more than once, as under repetitions; the static keeps the
  // load to the first call and remembers a failure too.
  static const bool loaded = load_master();
  if (!loaded) {
    state.SkipWithError("TAX006 did not load the product master");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    restore_master();
    platform::RecordingWindow window;
    state.ResumeTiming();
    if (qltinstl::run_tax007(&window) != 1) state.SkipWithError("TAX007 failed");
  }
  state.SetItemsProcessed(state.iterations() * g_records);
}

// The same records as rows keyed by product code and state, the record itself in a blob, then the
// same 50,000 records written over them in one transaction, from the same lines.
void Sqlite_ChangeEveryRecord(benchmark::State& state) {
  const std::string path = (g_dir / "products.sqlite").string();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The closing BEGIN leaves a transaction open for the inserts; its COMMIT comes before the
    // timer resumes, so filling the table is not measured.
    sqlite3_exec(db,
                 "PRAGMA locking_mode=EXCLUSIVE;"
                 "CREATE TABLE prdstpf (code BLOB, state BLOB, record BLOB);"
                 "CREATE UNIQUE INDEX prdstpf_key ON prdstpf (code, state); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prdstpf VALUES (?, ?, ?)", -1, &insert, nullptr);
    // A change line later fills the first 101 of these 112 bytes, and the last 11 stay blank.
    char record[112];
    std::memset(record, ' ', sizeof record);
    for (int n = 0; n < g_records; ++n) {
      const std::string code = code_of(n);
      // SQLite has to copy the code, since the string ends with this pass of the loop; record
      // outlives the statement and is bound without a copy.
      sqlite3_bind_blob(insert, 1, code.data(), 5, SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 2, "05", 2, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 3, record, sizeof record, SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prdstpf SET record = ? WHERE code = ? AND state = ?", -1, &update, nullptr);
    for (const Line& l : changes()) {
      std::memcpy(record, l.str().data(), 101);
      sqlite3_bind_blob(update, 1, record, sizeof record, SQLITE_STATIC);
      sqlite3_bind_blob(update, 2, l.str().data() + 1, 5, SQLITE_STATIC);
      sqlite3_bind_blob(update, 3, l.str().data() + 6, 2, SQLITE_STATIC);
      // An UPDATE that matches no row still ends in SQLITE_DONE, so the count of changed rows is
      // what shows that the key was found.
      if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(db) != 1) state.SkipWithError("update failed");
      sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * g_records);
}

}  // namespace

// Iterations(3) and UseRealTime put /iterations:3/real_time into the benchmark's name, and main
// hands the reporter these full names, so a change here needs the same change there. Real time
// also counts waiting for the disk, which CPU time leaves out.
BENCHMARK(Tax007_ChangeEveryRecord)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_ChangeEveryRecord)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) {
      // Text that is no number reads as 0 and is raised to 1; 200000 is lowered to 99,999.
      g_records = std::max(1, std::min(99999, std::atoi(argv[i] + 10)));
    } else {
      rest.push_back(argv[i]);
    }
  }
  char dir[] = "/tmp/taxjobs_bench_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  set_up_directory();
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  bench::RatioReporter reporter({"items_per_second"}, {{"TAX007 over 50,000 records / SQLite in one transaction",
                                                        "Tax007_ChangeEveryRecord/iterations:3/real_time",
                                                        "Sqlite_ChangeEveryRecord/iterations:3/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // set_up_directory left the process inside the tree that is removed next.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(g_dir);
  return 0;
}
