// The blocks' empty values, and the public records' layout as a C compiler sees it.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks.h"
#include "levels.h"

extern "C" int qlttax_c_parm_size(void);
extern "C" int qlttax_c_juris_size(void);
extern "C" int qlttax_c_customer_size(void);

namespace taxengine {
namespace {

TEST(RecordLayout, CAndCppAgree) {
  EXPECT_EQ(qlttax_c_parm_size(), 1152);
  EXPECT_EQ(qlttax_c_juris_size(), 356);
  EXPECT_EQ(qlttax_c_customer_size(), 428);
}

TEST(ClearBlock, SpacesThenZerosAndDefaults) {
  alignas(8) Tax010Parm p;
  std::memset(&p, 0x5A, sizeof p);
  tax010_clear_block(p);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
  // Text stays spaces, unused bytes too.
  for (std::size_t i = 0; i < 144; ++i) EXPECT_EQ(bytes[i], ' ') << i;
  EXPECT_EQ(p.gross_amount, 0.0);
  EXPECT_EQ(p.discount_amount, 0.0);
  for (Level l : kAllLevels) {
    EXPECT_EQ(exempt_amount(p, l), 0.0);
    EXPECT_EQ(override_amount(p, l), 0.0);
    EXPECT_EQ(override_percent(p, l), 0.0f);
    EXPECT_EQ(level_tax(p, l), 0.0);
    EXPECT_EQ(level_rate(p, l), 0.0f);
    EXPECT_EQ(basis_amount(p, l), 0.0);
    EXPECT_EQ(level_code(p, l), 0);
    EXPECT_EQ(level_not_taxed(p, l), 0);
    EXPECT_EQ(level_exempt(p, l), 0);
    EXPECT_EQ(level_type(p, l), ' ');
  }
  EXPECT_EQ(p.basis_percent, 0.0f);
  EXPECT_EQ(p.item_count, 0);
  EXPECT_EQ(p.invoice_line, 0);
  EXPECT_EQ(p.return_code, 0);
  EXPECT_EQ(p.credit_flag, 0);
  EXPECT_EQ(p.no_tax_all, 0);
  EXPECT_EQ(p.exempt_all, 0);
  EXPECT_EQ(p.audit_flag, 1);
  EXPECT_EQ(p.level_code[11], 0);
  EXPECT_EQ(std::string(p.line_flags, 11), " N         ");
  EXPECT_EQ(p.unused_139[0], ' ');
  EXPECT_EQ(p.unused_892[0], ' ');
}

TEST(ClearResult, SpacesAndZeroCodes) {
  alignas(8) JurisBlock j;
  std::memset(&j, 0x5A, sizeof j);
  tax010_clear_result(j);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&j);
  for (std::size_t i = 0; i < 324; ++i) EXPECT_EQ(bytes[i], ' ') << i;
  EXPECT_EQ(j.juris_rc, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(j.point_rc[i], 0);
  EXPECT_EQ(std::string(j.tail, 8), "        ");
}

// Each accessor reaches the array position of its own order.
TEST(LevelOrders, AccessorsFollowEachArraysOrder) {
  alignas(8) Tax010Parm p;
  tax010_clear_block(p);
  set_exempt_amount(p, Level::district, 4.0);
  set_exempt_amount(p, Level::sec_state, 5.0);
  set_level_tax(p, Level::sec_county, 6.0);
  set_level_tax(p, Level::sec_state, 7.0);
  set_basis_amount(p, Level::sec_state, 8.0);
  set_override_amount(p, Level::district, 9.0);
  set_override_amount(p, Level::sec_state, 10.0);
  level_not_taxed(p, Level::sec_county) = 1;
  EXPECT_EQ(p.exempt_amount[4], 4.0);
  EXPECT_EQ(p.exempt_amount[5], 5.0);
  EXPECT_EQ(p.level_tax[4], 6.0);
  EXPECT_EQ(p.level_tax[6], 7.0);
  EXPECT_EQ(p.basis_amount[4], 8.0);
  EXPECT_EQ(p.district_override_amount, 9.0);
  EXPECT_EQ(p.override_pair[6].amount, 10.0);
  EXPECT_EQ(p.level_not_taxed[4], 1);
}

}  // namespace
}  // namespace taxengine
