/*
 * Gives rating its decoded tables from a per-thread store, reading the resource file only on the
 * first request under a revision. The three public functions ask kept_for for the store and fall
 * back to a direct read when it returns null. Results are shared pointers to const data, so a
 * caller's copy stays valid after the store is dropped.
 */
#include "dhl_kept_tables.h"

#include <unordered_map>

namespace dhl {
namespace {

struct Kept {
  uint64_t revision = 0;
  std::shared_ptr<const StandardRates> standard;
  std::unordered_map<int16_t, std::shared_ptr<const std::vector<uint8_t>>> bytes;
  std::unordered_map<int16_t, std::shared_ptr<const CustomRates>> custom;
};

// The thread's kept tables for the file as it stands; null when the file tracks no revision.
Kept* kept_for(foundation::ResourceAccess& resources) {
  thread_local Kept kept;
  const uint64_t revision = resources.revision();
  // Revision 0 means untracked, which is also the value a fresh Kept starts with; returning here
  // keeps the two from being mistaken for a match.
  if (revision == 0) return nullptr;
  if (kept.revision != revision) {
    // Everything goes at once, since one revision covers the whole file and does not tell which
    // resource changed.
    kept = Kept{};
    kept.revision = revision;
  }
  return &kept;
}

std::shared_ptr<const StandardRates> read_standard_rates(foundation::ResourceAccess& resources) {
  auto rates = std::make_shared<StandardRates>();
  const std::pair<int16_t, RateTable*> tables[] = {
      {kDomesticRates, &rates->domestic}, {kHeavyRates, &rates->heavy}, {kInternationalRates, &rates->international}};
  for (const auto& [id, table] : tables) {
    std::optional<std::vector<uint8_t>> bytes = resources.read(id);
    if (!bytes) continue;
    // A table that does not parse leaves the others unaffected.
    if (std::optional<RateTable> parsed = dhl_parse_rate_table(*bytes)) *table = std::move(*parsed);
  }
  return rates;
}

std::shared_ptr<const std::vector<uint8_t>> read_bytes(foundation::ResourceAccess& resources, int16_t id) {
  return std::make_shared<const std::vector<uint8_t>>(resources.read(id).value_or(std::vector<uint8_t>{}));
}

std::shared_ptr<const CustomRates> read_custom_rates(foundation::ResourceAccess& resources, int16_t header_id) {
  std::optional<CustomRates> rates = dhl_read_custom_rates(resources, header_id);
  return rates ? std::make_shared<const CustomRates>(std::move(*rates)) : nullptr;
}

template <typename Decoded, typename Read>
std::shared_ptr<const Decoded> kept_or_read(std::unordered_map<int16_t, std::shared_ptr<const Decoded>>& kept,
                                            int16_t id, Read read) {
  // The test is whether the id was new, not whether the pointer is null: a null for custom rates
  // that are not loaded is also a kept answer and is not looked up again until the revision
  // changes.
  auto [slot, added] = kept.try_emplace(id);
  if (added) slot->second = read();
  return slot->second;
}

}  // namespace

std::shared_ptr<const StandardRates> dhl_kept_standard_rates(foundation::ResourceAccess& resources) {
  Kept* kept = kept_for(resources);
  if (kept == nullptr) return read_standard_rates(resources);
  if (!kept->standard) kept->standard = read_standard_rates(resources);
  return kept->standard;
}

std::shared_ptr<const std::vector<uint8_t>> dhl_kept_bytes(foundation::ResourceAccess& resources, int16_t id) {
  Kept* kept = kept_for(resources);
  if (kept == nullptr) return read_bytes(resources, id);
  return kept_or_read(kept->bytes, id, [&] { return read_bytes(resources, id); });
}

std::shared_ptr<const CustomRates> dhl_kept_custom_rates(foundation::ResourceAccess& resources, int16_t header_id) {
  Kept* kept = kept_for(resources);
  if (kept == nullptr) return read_custom_rates(resources, header_id);
  return kept_or_read(kept->custom, header_id, [&] { return read_custom_rates(resources, header_id); });
}

}  // namespace dhl
