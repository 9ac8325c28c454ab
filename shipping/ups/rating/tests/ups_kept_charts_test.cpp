// Rating from charts that a thread keeps decoded: every chart stored or removed through the
// resource file (as LOAD RATE and the commits store them) prices the next lookup of every thread,
// and two files never lend each other their charts.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "rating_fixture.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/rating/ups_charges.h"
#include "ups/rating/ups_discounts.h"
#include "ups/rating/ups_rate_lookup.h"

namespace {

// Resources in memory whose every change gives a revision no other store has.
class RevisedResources : public ups_test::MemoryResources {
 public:
  RevisedResources() : revision_(foundation::res_new_revision()) {}
  bool write(int16_t id, std::span<const uint8_t> bytes) override {
    // The bytes are stored before the number changes, so whoever sees the new revision also finds
    // the new chart. With the two steps swapped, a lookup in between could keep the old bytes
    // under the new number.
    bool written = MemoryResources::write(id, bytes);
    revision_ = foundation::res_new_revision();
    return written;
  }
  bool remove(int16_t id) override {
    bool removed = MemoryResources::remove(id);
    revision_ = foundation::res_new_revision();
    return removed;
  }
  uint64_t revision() const override { return revision_.load(); }

 private:
  std::atomic<uint64_t> revision_;
};

// One thread of its own that runs each job given, in turn, and waits for it.
class ServingThread {
 public:
  ServingThread() : thread_([this] { serve(); }) {}
  // An empty job is the signal to stop. serve() still clears pending_ for it, so this run()
  // returns and the join then waits only for the loop to leave.
  ~ServingThread() {
    run(nullptr);
    thread_.join();
  }
  // Returns only when the job is done, so a job may capture the caller's locals by reference and
  // the caller may read them right afterwards. There is room for one job, so one thread at a time
  // should call this.
  void run(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    job_ = std::move(job);
    pending_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !pending_; });
  }

 private:
  void serve() {
    for (;;) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return pending_; });
      std::function<void()> job = std::move(job_);
      // The job runs with mutex_ held, so it must not call run() on the same object.
      if (job) job();
      pending_ = false;
      changed_.notify_all();
      if (!job) return;
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool pending_ = false;
  // Declared last so that the mutex, the condition and the flag exist before serve() starts to use
  // them.
  std::thread thread_;
};

// Five pounds to zone 006 costs 7.10 here, which is the 710 cents the tests expect whenever the
// standard chart is used.
constexpr const char* kStandardGround =
    "[start] gnd_com\n[name] Ground\n[date] 1/5/98\n[ratemethod] book\n[zones] 002 006\n"
    "5 4.50 7.10\n150 9.00 14.20\n[end]\n";

// The single row reaches 150 pounds, so a five-pound package pays zone_six. The method decides the
// chart's role: "book" replaces the standard chart, "discount" adds a custom price beside it.
std::string own_ground(const char* zone_six, const char* method = "book") {
  return std::string("[start] gnd_com\n[name] Own ground\n[date] 1/5/98\n[ratemethod] ") + method +
         "\n[zones] 002 006\n150 1.00 " + zone_six + "\n[end]\n";
}

class KeptCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    ups::StandardChartSink standard(resources_);
    ASSERT_EQ(compile(standard, kStandardGround), 0);
  }

  int16_t compile(ups::ChartSink& sink, const std::string& source) {
    ups::UpsChartCompiler compiler(sink, ups_test::test_services(), &na_);
    // std::ref hands over this compiler itself and not a copy, so the rows reach the sink given by
    // the caller.
    ups_test::RecordingLog log;
    return ups::rate_parse_chart_text(std::ref(compiler), source, log.writer());
  }
  // Stores a shipper's chart as LOAD RATE does, its table id kept in the shipper record.
  int16_t load(const std::string& source) {
    // The sink starts from the table id now in the record, so a second load works on the table the
    // first one left there.
    ups::ShipperChartSink sink(resources_, shipper_.chart_table, [this](int16_t id) {
      shipper_.chart_table = id;
      return true;
    });
    return compile(sink, source);
  }
  // Folds price and status into one number: cents when the lookup succeeds, the negated status
  // when it fails. The weight 5000 is five pounds in thousandths. The caller's rates are filled in
  // either case.
  int32_t five_pounds_to_zone_six(ups::RateLookup* rates = nullptr) {
    ups::RateLookup kept;
    int16_t status = ups::rate_chart_lookup(resources_, shipper_, &kept, 5000, 0, "006", 1, 1, false);
    if (rates != nullptr) *rates = kept;
    return status == 0 ? kept.standard : -status;
  }

  RevisedResources resources_;
  ups_test::FakeNameAddress na_;
  foundation::UpsShipperRecord shipper_ = ups_test::make_shipper(1);
};

TEST_F(KeptCharts, AThreadThatRatedBeforeALoadRatesFromTheLoadedChart) {
  ServingThread serving;
  int32_t charge = 0;
  auto rate = [&] { serving.run([&] { charge = five_pounds_to_zone_six(); }); };
  // Rating once before the first load gives the serving thread a standard chart to keep. Without
  // it the next lookup would prove nothing about stale charts.
  rate();
  EXPECT_EQ(charge, 710);
  ASSERT_EQ(load(own_ground("6.25")), 0);
  rate();
  EXPECT_EQ(charge, 625) << "the shipper's BOOK chart replaces the standard one";
  ASSERT_EQ(load(own_ground("5.55")), 0);
  rate();
  EXPECT_EQ(charge, 555) << "a chart loaded again replaces the one before";
  ups::StandardChartSink standard(resources_);
  ASSERT_EQ(compile(standard, kStandardGround), 0);
  // Without a table id the shipper has no charts to apply, so 710 has to come from the standard
  // chart.
  shipper_.chart_table = 0;
  rate();
  EXPECT_EQ(charge, 710);
  // 101 is the id of the standard ground chart. The serving thread has just rated from it, so a
  // kept copy would still answer 710.
  ASSERT_TRUE(resources_.remove(101));
  rate();
  EXPECT_EQ(charge, -ups::kStatusInvalidWeight) << "a removed chart is not rated from";
}

TEST_F(KeptCharts, ACustomChartLoadedLaterIsCheckedAgainstTheStandardOne) {
  ups::RateLookup rates;
  // Only the custom field matters here. The call also makes this thread look up the charts before
  // a custom one exists.
  five_pounds_to_zone_six(&rates);
  EXPECT_EQ(rates.custom, ups::kNoCustomCharge);
  ASSERT_EQ(load(own_ground("6.00", "discount")), 0);
  five_pounds_to_zone_six(&rates);
  EXPECT_EQ(rates.standard, 710);
  EXPECT_EQ(rates.custom, 600);
  // 8.00 is above the standard 7.10, so the lookup refuses the pair instead of choosing one price.
  ASSERT_EQ(load(own_ground("8.00", "discount")), 0);
  EXPECT_EQ(five_pounds_to_zone_six(), -ups::kStatusCustomAboveStandard);
}

TEST_F(KeptCharts, ChargesAndDiscountsLoadedAgainTakeEffect) {
  auto cod = [&] { return ups::ups_additional_charge(resources_, shipper_, ups::kChargeKindCod, 1); };
  ASSERT_EQ(load("[start] charges\n[cod] 4.50\n[end]\n"), 0);
  EXPECT_EQ(cod(), 450);
  ASSERT_EQ(load("[start] charges\n[cod] 5.25\n[end]\n"), 0);
  EXPECT_EQ(cod(), 525);

  ups::DiscountInput input;
  input.service = 1;
  input.zone = "006";
  input.weight = 5000;
  input.base = input.base_and_accessorial = 1000;
  auto discount = [&] { return ups::rate_discount_amount(resources_, shipper_, input, &na_, nullptr); };
  // Asked before a discount chart is loaded, so this also checks that an earlier "nothing found"
  // is not kept.
  EXPECT_EQ(discount(), 0);
  ASSERT_EQ(load("[start] discounts\n[name] Six\n[service] GND\n[zone] 006-006\n[weight]\n[discount] 1.00\n[end]\n"),
            0);
  EXPECT_EQ(discount(), 100);
  ASSERT_EQ(load("[start] discounts\n[name] Six\n[service] GND\n[zone] 006-006\n[weight]\n[discount] 2.50\n[end]\n"),
            0);
  EXPECT_EQ(discount(), 250);
}

TEST_F(KeptCharts, TwoFilesOnOneThreadEachRateFromTheirOwnChart) {
  RevisedResources other;
  ups::StandardChartSink standard(other);
  ASSERT_EQ(compile(standard, own_ground("3.00")), 0);
  ups::RateLookup rates;
  // Both files hold their ground chart under the same id, and the lookups alternate. Charts kept
  // by id alone would price one file from the other, giving 710 where 300 is due or the reverse.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(five_pounds_to_zone_six(), 710);
    ASSERT_EQ(ups::rate_chart_lookup(other, shipper_, &rates, 5000, 0, "006", 1, 1, false), 0);
    EXPECT_EQ(rates.standard, 300);
  }
}

}  // namespace
