// 200,000 audit lines in the engine's layout: TAX030's tmpdb030 built from them and walked in key
// order, beside SQLite doing the same with the 280-byte records (the key as an indexed column, one
// transaction, then a walk in key order); and TAX032's sorted run, whose temporary file is flushed
// after every add, beside the same run in file order, and the adds alone with and without the
// flush.
//
//   auditreports_bench [--records=N] [Google Benchmark flags]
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
#include "audit_fields.h"
#include "platform/window.h"
#include "report_jobs.h"
#include "tax030_card.h"
#include "tax030_lists.h"
#include "tax030_temp.h"
#include "taxdata/audit_files.h"
#include "taxdata/directories.h"
#include "temp_record_file.h"

namespace {

// Writes a scratch set of audit and settings files once, then times the report jobs and their
// temporary files over it. main sets g_records and g_dir before set_up_directory runs, and the
// data generator, the card files and the SQLite path depend on both. The whole-job runs read the
// audit file from disk; the others take their records from memory, made before their timed loops
// start. Rates are items per second, which the reporter pairs by benchmark name.
int g_records = 200000;
std::filesystem::path g_dir;

// Fields are fixed width, blank padded and without a terminating NUL; text longer than n is cut to
// its first n bytes.
void put(char* field, std::size_t n, const std::string& text) {
  std::memset(field, ' ', n);
  std::memcpy(field, text.data(), text.size() < n ? text.size() : n);
}
template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  put(field, N, text);
}
// Writes 13 digits with leading zeros and no NUL, so 625 becomes 0000000000625. The field must
// hold at least 13 bytes; bytes beyond them keep what they had.
template <std::size_t N>
void amount(char (&field)[N], long long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%013lld", cents);
  std::memcpy(field, text, 13);
}

// Audit line n: ten divisions, three states, forty counties and cities, a company in ten.
TaxAuditRec audit_line(int n) {
  TaxAuditRec a;
  std::memset(&a, ' ', sizeof a);
  reinterpret_cast<char*>(&a)[sizeof a - 1] = '\n';
  put(a.company_id, n % 10 == 0 ? "ACME" : "OTHER");
  // 7 shares no factor with 10, so ten lines in a row give divisions 0, 7, 4, 1, 8, 5, 2, 9, 6, 3:
  // every division turns up, but not in key order.
  put(a.division, "DIV" + std::to_string((n * 7) % 10));
  put(a.invoice_number, "INV" + std::to_string((n * 7919) % 100003));
  put(a.invoice_line, "00001");
  put(a.invoice_date, "20240301");
  put(a.state_number, n % 3 == 0 ? "06" : "05");
  put(a.county_name, "COUNTY " + std::to_string((n * 13) % 40));
  put(a.city_name, "CITY " + std::to_string((n * 17) % 40));
  put(a.processing_date, "20240305");
  put(a.fiscal_date, "20240331");
  put(a.customer_number, "CUST" + std::to_string(n % 500));
  put(a.basis_percent, "100000");
  a.tax_type[1] = 'S';
  // Amounts that are not used must still hold digits, not the blanks of the memset. The loop has
  // to come before the amounts set in slots 1 and 2 below, or it would zero them.
  for (int i = 0; i < 8; ++i) {
    amount(a.tax_amount[i], 0);
    amount(a.exempt_amount[i], 0);
    amount(a.taxable_amount[i], 0);
  }
  amount(a.gross_amount, 10000 + n % 1000);
  amount(a.freight_amount, 0);
  amount(a.contract_amount, 0);
  amount(a.installation_amount, 0);
  amount(a.discount_amount, 0);
  amount(a.taxable_amount[1], 10000 + n % 1000);
  amount(a.tax_amount[1], 625);
  amount(a.tax_amount[2], 100);
  return a;
}

void write_text(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void set_up_directory() {
  for (const char* d : {"in", "out", "temp", "work", "registry", "pipes"}) std::filesystem::create_directories(g_dir / d);
  setenv("WINDIR", g_dir.c_str(), 1);
  setenv("REGISTRY_DIR", (g_dir / "registry").c_str(), 1);
  setenv("PIPE_DIR", (g_dir / "pipes").c_str(), 1);
  setenv("BT_PROCDIR", g_dir.c_str(), 1);
  write_text(g_dir / "QLTTAX.INI", "[QLTTAX]\nQLTIN=" + (g_dir / "in").string() + "\nQLTOUT=" + (g_dir / "out").string() +
                                       "\nQLTTEMP=" + (g_dir / "temp").string() + "\n");
  // Done once the environment and QLTTAX.INI are in place, and before any job looks up a
  // directory.
  taxdata::reset_directory_caches();
  // Lists both state codes that audit_line hands out, 05 and 06.
  write_text(g_dir / "in" / "taxstapd", "05CACALIFORNIA\n06COCOLORADO\n");
  std::ofstream audit(g_dir / "out" / "taxaudit", std::ios::binary);
  for (int n = 0; n < g_records; ++n) {
    TaxAuditRec a = audit_line(n);
    std::string text(reinterpret_cast<const char*>(&a), sizeof a);
    // The record's own last byte is the newline, so the carriage return goes in just before it and
    // each line in the file is one byte longer than TaxAuditRec.
    text.insert(text.size() - 1, "\r");
    audit << text;
  }
  std::filesystem::current_path(g_dir / "work");
}

qltreprt::Tax030Card division_card() {
  qltreprt::Tax030Card card;
  std::string text(qltreprt::kTax030CardWidth, ' ');
  text.replace(0, 6, "TAX030");
  text[24] = 'Y';
  text[25] = 'D';
  qltreprt::check_tax030_card(text, card);
  return card;
}

// The temporary records TAX030 makes of the audit lines, built once.
std::vector<qltreprt::Tax030TempRec>& temp_records() {
  // Filled on the first call and kept for the process. A failure on the way leaves it empty for
  // later callers too.
  static std::vector<qltreprt::Tax030TempRec> records = [] {
    std::vector<qltreprt::Tax030TempRec> out;
    qltreprt::Tax030Card card = division_card();
    std::vector<qltreprt::CodeName> states;
    if (!qltreprt::load_selected_states("", states)) return out;
    qltreprt::Tax030TempFile temp;
    std::string message;
    if (!qltreprt::build_tax030_temp(card, states, temp, message) || !temp.open('r')) return out;
    qltreprt::Tax030TempRec r;
    bool end = false;
    for (bool got = temp.first(&r, end); got; got = temp.next(&r, end)) out.push_back(r);
    temp.remove();
    return out;
  }();
  return records;
}

void Tax030_BuildFromAuditAndWalk(benchmark::State& state) {
  // The card and the states are prepared outside the timed loop; building, walking and removing
  // the file are inside it.
  const qltreprt::Tax030Card card = division_card();
  std::vector<qltreprt::CodeName> states;
  if (!qltreprt::load_selected_states("", states)) {
    state.SkipWithError("the states could not be loaded");
    return;
  }
  long walked = 0;
  for (auto _ : state) {
    qltreprt::Tax030TempFile temp;
    std::string message;
    if (!qltreprt::build_tax030_temp(card, states, temp, message) || !temp.open('r')) {
      state.SkipWithError(message.c_str());
      return;
    }
    qltreprt::Tax030TempRec r;
    bool end = false;
    for (bool got = temp.first(&r, end); got; got = temp.next(&r, end)) ++walked;
    temp.remove();
  }
  state.SetItemsProcessed(walked);
}

void Recfile_TempAddAndWalk(benchmark::State& state) {
  // Fetched before the loop, so that the first call's building of the records is not timed.
  const auto& records = temp_records();
  long done = 0;
  for (auto _ : state) {
    qltreprt::Tax030TempFile temp;
    if (!temp.create() || !temp.open('u')) {
      state.SkipWithError("tmpdb030 not created");
      return;
    }
    bool added = true;
    // add stands before && so that it is still called for the remaining records after one has
    // failed.
    for (const auto& r : records) added = temp.add(&r) && added;
    // Closed after the adds and opened again for reading, so the walk starts from a fresh open.
    temp.close();
    if (!added || !temp.open('r')) {
      temp.remove();
      state.SkipWithError("tmpdb030 not written");
      return;
    }
    qltreprt::Tax030TempRec r;
    bool end = false;
    for (bool got = temp.first(&r, end); got; got = temp.next(&r, end)) ++done;
    temp.remove();
  }
  state.SetItemsProcessed(done);
}

void Sqlite_TempAddAndWalk(benchmark::State& state) {
  const auto& records = temp_records();
  long done = 0;
  const std::string path = (g_dir / "temp" / "tmpdb030.sqlite").string();
  for (auto _ : state) {
    // Each pass needs a new database, as CREATE TABLE would fail on one left from the pass before.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE t (k BLOB, r BLOB); CREATE INDEX tk ON t (k);", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &insert, nullptr);
    for (const auto& r : records) {
      // The key is the 72 bytes that start at division and run on through the fields after it.
      // SQLITE_STATIC makes no copy, which holds because the records outlive the step.
      sqlite3_bind_blob(insert, 1, r.division, 72, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, &r, sizeof r, SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* walk = nullptr;
    // rowid puts records with equal keys in the order they were inserted.
    sqlite3_prepare_v2(db, "SELECT r FROM t ORDER BY k, rowid", -1, &walk, nullptr);
    qltreprt::Tax030TempRec r;
    while (sqlite3_step(walk) == SQLITE_ROW) {
      // Copied at once, since the column's pointer is good only until the next step.
      std::memcpy(&r, sqlite3_column_blob(walk, 0), sizeof r);
      ++done;
    }
    sqlite3_finalize(walk);
    sqlite3_close(db);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(done);
}

// TAX032 over the whole audit file, selecting one company in ten, sorted (arg 1) or not.
void Tax032_Run(benchmark::State& state) {
  std::string card(268, ' ');
  card.replace(0, 6, "TAX032");
  card.replace(36, 4, "ACME");
  // This one position is all that differs between the sorted run and the run in file order.
  if (state.range(0) == 1) card[23] = 'Y';
  write_text(g_dir / "in" / "parm032", card + "\n");
  platform::RecordingWindow window;
  for (auto _ : state)
    if (qltreprt::run_tax032(&window) != 1) state.SkipWithError("TAX032 failed");
  // Counts the audit lines in the file, not the one in ten selected, so both arguments are rated
  // on the same number of items.
  state.SetItemsProcessed(state.iterations() * g_records);
}

// The temporary file of TAX032 taking every audit line, flushed after each add (arg 1) or not.
void Tax032_Adds(benchmark::State& state) {
  // The parts adjoin, 0 + 20, 20 + 20, 40 + 20 and 60 + 5, and so cover the first 65 bytes of the
  // record; the row with -1 closes the list.
  const recfile::KeyDescEntry key[] = {{0, 20, 129}, {20, 20, 32}, {40, 20, 32}, {60, 5, 32}, {-1, 0, 0}};
  std::vector<TaxAuditRec> lines;
  for (int n = 0; n < g_records; ++n) lines.push_back(audit_line(n));
  long done = 0;
  for (auto _ : state) {
    qltreprt::TempRecordFile sorted(taxdata::Structure::AuditTmpRc, "Audit", sizeof(TaxAuditRec), key);
    if (!sorted.create() || !sorted.open('u')) {
      state.SkipWithError("Audit not created");
      return;
    }
    // Only adds that succeed are counted.
    for (const TaxAuditRec& a : lines) done += sorted.add(&a, state.range(0) == 1) ? 1 : 0;
    sorted.remove();
  }
  state.SetItemsProcessed(done);
}

}  // namespace

// A single iteration, as one pass already handles the whole data set. It also puts /iterations:1
// in the reported name, which the ratios in main must match.
BENCHMARK(Tax030_BuildFromAuditAndWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Recfile_TempAddAndWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Sqlite_TempAddAndWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Tax032_Run)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Tax032_Adds)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // Taken out here so that the library sees only its own flags. Text that is not a number reads
    // as 0 and is raised to 1.
    if (std::strncmp(argv[i], "--records=", 10) == 0) g_records = std::max(1, std::atoi(argv[i] + 10));
    else rest.push_back(argv[i]);
  }
  // A writable array, because mkdtemp puts the real name over the X characters.
  char dir[] = "/tmp/auditreports_bench_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  set_up_directory();
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  // A pair whose names do not match the reported ones exactly, arguments included, prints as not
  // measured.
  bench::RatioReporter reporter({"items_per_second"},
                                {{"tmpdb030 add and walk: record files / SQLite", "Recfile_TempAddAndWalk/iterations:1",
                                  "Sqlite_TempAddAndWalk/iterations:1"},
                                 {"TAX032 sorted / in file order", "Tax032_Run/1/iterations:1", "Tax032_Run/0/iterations:1"},
                                 {"Audit adds flushed / not flushed", "Tax032_Adds/1/iterations:1", "Tax032_Adds/0/iterations:1"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // set_up_directory moved the process into the work directory, so it steps out before the tree is
  // deleted.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(g_dir);
  return 0;
}
