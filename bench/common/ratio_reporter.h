// A console reporter that also keeps each benchmark's rate counter, the first of the names given
// that the benchmark has (the median when repetitions were asked for) and, at the end of the run, prints how each benchmark fared against its peer
// measured in the same run, so that the load of the machine weighs on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Ratio {
  std::string label;
  std::string run;   // benchmark names as reported, without the aggregate's suffix
  std::string peer;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::vector<std::string> counters, std::vector<Ratio> ratios)
      : counters_(std::move(counters)), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      auto counter = run.counters.end();
      for (const std::string& wanted : counters_) {
        counter = run.counters.find(wanted);
        if (counter != run.counters.end()) break;
      }
      if (counter == run.counters.end()) continue;
      const std::string name = run.run_name.str();
      // A median stands for all the repetitions of its name.
      if (median || medians_.count(name) == 0) rates_[name] = counter->second.value;
      if (median) medians_.insert(name);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (%s):\n", medians_.empty() ? "single runs" : "medians");
    for (const Ratio& ratio : ratios_) {
      auto run = rates_.find(ratio.run);
      auto peer = rates_.find(ratio.peer);
      if (run == rates_.end() || peer == rates_.end() || peer->second <= 0) {
        std::printf("  %-52s not measured\n", ratio.label.c_str());
        continue;
      }
      std::printf("  %-52s %5.2fx  (%.0f / %.0f per second)\n", ratio.label.c_str(), run->second / peer->second,
                  run->second, peer->second);
    }
  }

 private:
  std::vector<std::string> counters_;
  std::vector<Ratio> ratios_;
  std::map<std::string, double> rates_;
  std::set<std::string> medians_;
};

}  // namespace bench
