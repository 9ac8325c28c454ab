// The counters of the summary manifest: one entry per UPS summary code, in the order they print,
// with a package count and an amount in cents. Codes 1 to 8999 are services, 9000 to 9699
// accessorials, 9700 and up billing options, negative codes international waybill packages.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pkgrecap {

struct SummaryEntry {
  const char* name;
  int16_t code;
  int32_t count = 0;
  int32_t amount = 0;
};

enum class CodeClass { kService, kAccessorial, kBillingOption, kInternational };
CodeClass summary_code_class(int16_t code);

class SummaryTable {
 public:
  // The summary codes, all counts 0.
  static SummaryTable summary_codes();
  // The driver summary's five entries, all counts 0.
  static SummaryTable driver_codes();

  // Adds to the entry of the code; a code not in the table is left alone.
  void add(int16_t code, int32_t count, int32_t amount);
  const SummaryEntry* find(int16_t code) const;
  std::span<const SummaryEntry> entries() const { return entries_; }

 private:
  explicit SummaryTable(std::vector<SummaryEntry> entries) : entries_(std::move(entries)) {}
  std::vector<SummaryEntry> entries_;
};

}  // namespace pkgrecap
