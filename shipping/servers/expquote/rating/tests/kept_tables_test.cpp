// The rate and charge tables a thread keeps while the resource file stays unchanged, read again
// once a change is made through the file's access, and the reply's money texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dhl_kept_tables.h"
#include "dhl_money_text.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"
#include "memory_resources.h"

namespace {

// Resources whose revision moves with each write, as the resource library's does, and that count
// the reads made of them.
class TrackedResources : public MemoryResources {
 public:
  std::optional<std::vector<uint8_t>> read(int16_t id) override {
    ++reads;
    return MemoryResources::read(id);
  }
  bool write(int16_t id, std::span<const uint8_t> bytes) override {
    // The revision moves before the base class write and whatever its result, so a failed write
    // can cost a new read but cannot leave an old table in use.
    revision_ = foundation::res_new_revision();
    return MemoryResources::write(id, bytes);
  }
  uint64_t revision() const override { return revision_; }
  int reads = 0;

 private:
  uint64_t revision_ = foundation::res_new_revision();
};

std::vector<uint8_t> domestic_table(int32_t cents) {
  // One zone and one row, so the only value sits at row 0, column 0, where domestic_rate looks for
  // it.
  return dhl::dhl_rate_table_bytes(dhl::RateTable{{"1"}, {{100, {cents}}}});
}

int32_t domestic_rate(foundation::ResourceAccess& resources) {
  return dhl::dhl_kept_standard_rates(resources)->domestic.rows.at(0).values.at(0);
}

TEST(DhlKeptTables, AChangeMadeThroughTheFileIsReadAtTheNextRating) {
  TrackedResources resources;
  // put does not go through write and so leaves the revision alone; here it only sets up data
  // before the first read.
  resources.put(dhl::kDomesticRates, domestic_table(4500));
  resources.put(40, std::vector<uint8_t>{1, 2, 3});
  EXPECT_EQ(domestic_rate(resources), 4500);
  EXPECT_EQ(*dhl::dhl_kept_bytes(resources, 40), (std::vector<uint8_t>{1, 2, 3}));
  // The count is taken after both tables were read once, so any further read in the next two
  // checks would show.
  const int reads = resources.reads;
  EXPECT_EQ(domestic_rate(resources), 4500);
  EXPECT_EQ(*dhl::dhl_kept_bytes(resources, 40), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(resources.reads, reads) << "an unchanged file is not read again";

  ASSERT_TRUE(resources.write(dhl::kDomesticRates, domestic_table(5200)));
  EXPECT_EQ(domestic_rate(resources), 5200);
  ASSERT_TRUE(resources.write(40, std::vector<uint8_t>{9}));
  EXPECT_EQ(*dhl::dhl_kept_bytes(resources, 40), (std::vector<uint8_t>{9}));
  EXPECT_FALSE(dhl::dhl_kept_custom_rates(resources, 41)) << "no rates loaded behind an absent header";
}

TEST(DhlKeptTables, AnAccessThatTracksNoChangesIsReadEveryTime) {
  MemoryResources resources;
  resources.put(dhl::kDomesticRates, domestic_table(4500));
  EXPECT_EQ(domestic_rate(resources), 4500);
  // The same put that moves no revision must still be seen here, because this access gives no sign
  // of change to rely on.
  resources.put(dhl::kDomesticRates, domestic_table(5200));
  EXPECT_EQ(domestic_rate(resources), 5200);
}

TEST(DhlMoneyText, WrittenAsTheTokenLibrarysTwoDecimalNumbers) {
  TokenList* list = foundation::tok_init_instance();
  auto library_text = [&](int32_t cents) {
    // Started anew for each amount, since the text is fetched below as the first TOKEN_TOTAL.
    foundation::tok_start_add(list);
    foundation::tok_add_long(list, TOKEN_TOTAL, 2, cents);
    const char* text = nullptr;
    foundation::tok_get_string(list, TOKEN_TOTAL, 0, &text);
    // A std::string must not be made from a null pointer; "(none)" matches no amount, so a missing
    // token fails the comparison.
    return std::string(text != nullptr ? text : "(none)");
  };
  auto same = [&](int32_t cents) {
    char text[dhl::kMoneyTextSize];
    dhl::dhl_money_text(cents, text);
    return std::string(text) == library_text(cents);
  };
  // The edges: one and two digits, the step to a whole unit, both signs, and INT32_MIN, whose
  // positive value does not fit in 32 bits.
  for (int32_t cents : {0, 1, 9, 10, 99, 100, 101, 4700, 99999, -1, -9, -10, -99, -100, -4700, INT32_MAX, INT32_MIN,
                        INT32_MIN + 1}) {
    EXPECT_TRUE(same(cents)) << cents;
  }
  // 7 shares no factor with 100, so the steps pass through every pair of final digits on both
  // sides of zero.
  for (int32_t cents = -30000; cents <= 30000; cents += 7) ASSERT_TRUE(same(cents)) << cents;
  foundation::tok_dispose_instance(list);
}

}  // namespace
