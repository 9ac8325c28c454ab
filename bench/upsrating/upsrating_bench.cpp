// Packages rated per second by the rating callback: single packages, and hundredweight bundles of
// one consignee, with the charts and shipper table in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "chart_fixture.h"
#include "foundation/ipc/token_stubs.h"
#include "memory_resources.h"
#include "rating_fixture.h"
#include "ups/rating/ups_rating.h"

namespace {

// Measures ups_rate_bundles over packages prepared in advance. The constructor builds charts, a
// shipper table and a context in memory, then stores and bundles the packages one by one;
// rate_packages builds one such setup outside the timed loop and rates the same bundles again in
// every iteration. The context points at members of its own setup, so a setup must stay where it
// was built, and the context must be filled before the first package is bundled.
struct RatingSetup {
  ups_test::MemoryResources resources;
  ups_test::FakeNameAddress name_address;
  foundation::ShipperTable shippers;
  ups::UpsRatingContext context;
  std::vector<std::unique_ptr<TransactionItem>> items;
  TrnBundleList bundles;
  // Turns false when a package is refused, since the constructor has no return value;
  // rate_packages checks it before timing.
  bool bundled = true;

  RatingSetup(int packages, bool one_consignee) {
    ups_test::ChartImage ground({"002", "003", "004", "005", "006", "007", "008"});
    for (int16_t pounds = 1; pounds <= 150; ++pounds)
      ground.weight_break(pounds, {300 + pounds, 310 + pounds, 320 + pounds, 330 + pounds, 340 + pounds, 350 + pounds,
                                   360 + pounds});
    resources.items[101] = ground.bytes();
    resources.items[105] = ups_test::ChartImage({"002", "003", "004", "005", "006", "007", "008"})
                               .tier(1, 499, {4100, 4500, 4900, 5300, 5700, 6100, 6500})
                               .tier(1, 0, {3900, 4300, 4700, 5100, 5500, 5900, 6300})
                               .bytes();
    foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);
    shipper.options = 1;
    shipper.cwt_table = 2100;
    int16_t row[3] = {1, 1, 100};
    // Stores the three 16-bit numbers as six raw bytes in the machine's own byte order.
    resources.items[2100].assign(reinterpret_cast<uint8_t*>(row), reinterpret_cast<uint8_t*>(row) + sizeof row);
    shippers = ups_test::table_of({shipper});
    context.resources = &resources;
    context.shippers = &shippers;
    context.name_address = &name_address;
    for (int i = 0; i < packages; ++i) {
      // The third argument runs from 1000 to 60000 and starts again: package 59 gets 60000,
      // package 60 gets 1000.
      UpsPackageRecord p = ups_test::make_package(1, 1, 1000 * (1 + i % 60), "005");
      if (one_consignee) ups_test::set_text(p.rcpid, "CONSIGNEE");
      auto item = std::make_unique<TransactionItem>(0, static_cast<uint16_t>(sizeof p));
      ups::ups_store_package(p, *item);
      if (ups::ups_bundle_package(*item, 0, bundles, &context) != 0) bundled = false;
      // Moving the pointer leaves the TransactionItem itself at the address ups_bundle_package was
      // given.
      items.push_back(std::move(item));
    }
  }
};

void rate_packages(benchmark::State& state, bool one_consignee) {
  if (!foundation::tok_bind()) {
    state.SkipWithError("KMRTOKEN could not be bound");
    return;
  }
  const int packages = static_cast<int>(state.range(0));
  RatingSetup setup(packages, one_consignee);
  if (!setup.bundled) {
    state.SkipWithError("a package could not be bundled");
    return;
  }
  TokenList* reply = foundation::tok_init_instance();
  for (auto _ : state) {
    foundation::tok_start_add(reply);
    uint16_t status = ups::ups_rate_bundles(reply, kTrnVerbRate, nullptr, setup.bundles, &setup.context);
    benchmark::DoNotOptimize(status);
  }
  // Counts packages rather than calls, so the rates for 1, 10 and 100 packages can be compared.
  state.SetItemsProcessed(state.iterations() * packages);
  foundation::tok_dispose_instance(reply);
}

void BM_RateSinglePackages(benchmark::State& state) { rate_packages(state, false); }
void BM_RateHundredweightBundle(benchmark::State& state) { rate_packages(state, true); }

BENCHMARK(BM_RateSinglePackages)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RateHundredweightBundle)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
