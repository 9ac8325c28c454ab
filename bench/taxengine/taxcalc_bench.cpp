// Sale lines per second through QLTTAXCALC of the loaded QLTTAX.so, over 50 states of ten places
// each (a local and a county record per place), with the audit record on and off, on one thread
// and on eight. The engine serialises its callers, so eight threads measure the lock as well.
// Beside them, the audit record's own peer: an append of as many bytes to a file in the same
// directory and its fsync. At the end the audited line is taken apart: the peer's append, the
// unaudited line, and what is left, as a share of the unaudited line.
//
//   taxcalc_bench [Google Benchmark flags]
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/module.h"
#include "engine/qlttax.h"
#include "sample_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStates = 50;
constexpr int kPlaces = 10;

struct Engine {
  platform::Module& module = *new platform::Module;  // loaded for the life of the process
  decltype(QLTTAXOPEN)* open = nullptr;
  decltype(QLTTAXCLOSE)* close = nullptr;
  decltype(QLTTAXCALC)* calc = nullptr;
};
Engine g_engine;
std::string g_root;

std::string zip_of(int state, int place) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", state * 1000 + place);
  return text;
}

std::vector<taxengine::sample::SampleState> fifty_states() {
  std::vector<taxengine::sample::SampleState> states;
  for (int n = 1; n <= kStates; ++n) {
    taxengine::sample::SampleState s;
    s.number = n;
    s.code = std::string(1, static_cast<char>('A' + n / 26)) + static_cast<char>('A' + n % 26);
    s.zip_from = zip_of(n, 0);
    s.zip_to = zip_of(n, 999);
    s.state_rate = 0.04f + 0.0005f * static_cast<float>(n % 7);
    s.max_rate = 0.5f;
    for (int k = 0; k < kPlaces; ++k) {
      char county[8];
      std::snprintf(county, sizeof county, "%03d", k + 1);
      s.places.push_back({zip_of(n, k), "CITY " + std::to_string(k), county, "COUNTY " + std::to_string(k),
                          0.01f, 0.005f + 0.001f * static_cast<float>(k)});
    }
    states.push_back(s);
  }
  return states;
}

template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

struct Line {
  CalcAddressRec address;
  ShortAmountsRec amounts = {};
  CalcProductRec product;
  CalcCustomerRec customer;
  ShortCodesRec codes = {};
  ShortTaxesRec taxes = {};
  ShortRatesRec rates = {};

  Line(int n, bool audit) {
    const int state = 1 + n % kStates;
    const int place = (n / kStates) % kPlaces;
    std::memset(&address, ' ', sizeof address);
    put(address.state_code, zip_of(state, 0).substr(0, 2));
    put(address.zip_code, zip_of(state, place));
    std::memset(&product, ' ', sizeof product);
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    std::memset(&customer, ' ', sizeof customer);
    put(customer.invoice_date, "20240115");
    customer.audit_flag = audit ? 'Y' : 'N';
    amounts.gross_amount = 100.0 + n % 97;
  }
  uint8_t run() {
    return g_engine.calc(&address, &amounts, &product, nullptr, &customer, &codes, &taxes, &rates);
  }
};

void BM_TaxLine(benchmark::State& state) {
  const bool audit = state.range(0) != 0;
  if (state.thread_index() == 0) fs::remove(fs::path(g_root) / "audit" / "taxaudit");
  std::vector<Line> lines;
  for (int n = 0; n < kStates * kPlaces; ++n) lines.emplace_back(n + state.thread_index() * 7, audit);
  std::size_t next = 0;
  for (auto _ : state) {
    Line& line = lines[next];
    next = next + 1 == lines.size() ? 0 : next + 1;
    if (line.run() != 1) {
      state.SkipWithError("calculation failed");
      break;
    }
    benchmark::DoNotOptimize(line.taxes.total);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) state.SetLabel(audit ? "audit on" : "audit off");
}
BENCHMARK(BM_TaxLine)->Arg(0)->Threads(1)->Threads(8)->UseRealTime();
// Audit records grow the file by 1369 bytes a line: a fixed number of lines keeps it small.
BENCHMARK(BM_TaxLine)->Arg(1)->Threads(1)->Threads(8)->Iterations(20000)->UseRealTime();

// What a durable audit record costs at the least: the record's bytes appended and synced.
void BM_AppendAndSync(benchmark::State& state) {
  const std::string path = (fs::path(g_root) / "audit" / "peer").string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0660);
  const std::vector<char> record(1369, 'a');
  for (auto _ : state) {
    if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("append failed");
      break;
    }
  }
  ::close(fd);
  fs::remove(path);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendAndSync)->Iterations(20000)->UseRealTime();

// Keeps each run's time per item (the median of repetitions) and takes the audited line apart.
class AuditReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) continue;
      auto rate = run.counters.find("items_per_second");
      if (rate == run.counters.end() || rate->second.value <= 0) continue;
      const std::string name = run.run_name.str();
      if (median || medians_.count(name) == 0) us_[name] = 1e6 / rate->second.value;
      if (median) medians_[name] = true;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* audited = "BM_TaxLine/1/iterations:20000/real_time/threads:1";
    const char* plain = "BM_TaxLine/0/real_time/threads:1";
    const char* append = "BM_AppendAndSync/iterations:20000/real_time";
    if (!us_.count(audited) || !us_.count(plain) || !us_.count(append)) return;
    const double rest = us_[audited] - us_[plain] - us_[append];
    std::printf("\nAudited line (one thread): %.1f us = append and fsync %.1f us + unaudited line %.1f us + %.1f us"
                " (%.0f%% of the unaudited line)\n",
                us_[audited], us_[append], us_[plain], rest, 100 * rest / us_[plain]);
  }

 private:
  std::map<std::string, double> us_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/taxcalc-bench-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) return 1;
  g_root = dir;
  setenv("WINDIR", dir, 1);
  setenv("BT_PROCDIR", dir, 1);
  std::string error;
  if (!taxengine::sample::write_sample_data(g_root, g_root, fifty_states(), error)) {
    std::fprintf(stderr, "taxcalc_bench: %s\n", error.c_str());
    return 1;
  }
  const char* bin = std::getenv("BIN_DIR");
  if (!g_engine.module.load(bin != nullptr ? std::string(bin) + "/QLTTAX.so" : "QLTTAX.so")) {
    std::fprintf(stderr, "taxcalc_bench: %s\n", platform::module_error().c_str());
    return 1;
  }
  g_engine.open = g_engine.module.function<decltype(QLTTAXOPEN)>("QLTTAXOPEN");
  g_engine.close = g_engine.module.function<decltype(QLTTAXCLOSE)>("QLTTAXCLOSE");
  g_engine.calc = g_engine.module.function<decltype(QLTTAXCALC)>("QLTTAXCALC");
  if (g_engine.open == nullptr || g_engine.close == nullptr || g_engine.calc == nullptr || g_engine.open() != 1) {
    std::fprintf(stderr, "taxcalc_bench: the engine does not open\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  AuditReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_engine.close();
  fs::remove_all(g_root);
  return 0;
}
